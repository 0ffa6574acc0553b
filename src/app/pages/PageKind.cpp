// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/PageKind.h"

#include "engine/classification/methods/ClassificationMethod.h"

#include "app/pages/ClassificationPage.h"
#include "app/pages/ProfilePage.h"
#include "app/pages/SbtPage.h"
#include "app/pages/UVPage.h"

namespace strativa {

// Lists the kinds of result page in one table, built on the first call and unchanged afterwards,
// so pointers to its rows stay valid. A caller finds a row by key and calls its builder; the
// profile's builder ignores the results.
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
        // Compares the characters, not the pointers, and case counts.
        if (key == kind.key) {
            return &kind;
        }
    }
    return nullptr;
}

QString PageMethodName(const PageKind& kind, const MethodResults& results) {
    if (!kind.classified) {
        return {};
    }
    // A method the table does not know is named by its own key.
    const ClassificationMethod* method = FindMethod(results.method);
    const std::string_view name = method != nullptr ? method->displayName : results.method;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace strativa
