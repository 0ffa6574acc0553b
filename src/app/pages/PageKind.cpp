#include "app/pages/PageKind.h"

#include "app/pages/ClassificationPage.h"
#include "app/pages/ProfilePage.h"
#include "app/pages/SbtPage.h"
#include "app/pages/UVPage.h"

namespace strativa {

const std::vector<PageKind>& PageKinds() {
    static const std::vector<PageKind> kinds = {
        {"profile", false,
         [](const Workspace& ws, const MethodResults&) { return ProfilePage(ws); }},
        {"classification", true, ClassificationPage},
        {"uv", true, UVPage},
        {"sbt", true, SbtPage, "robertson"},
    };
    return kinds;
}

const PageKind* FindPageKind(std::string_view key) {
    for (const PageKind& kind : PageKinds()) {
        if (key == kind.key) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace strativa
