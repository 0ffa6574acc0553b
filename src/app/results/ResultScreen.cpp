#include "app/results/ResultScreen.h"

#include "app/results/ProjectStrip.h"
#include "engine/classification/Classification.h"

namespace strativa {

Resizer* BeginResultLoad(QWidget& screen, ProjectStrip& strip, const Workspace& ws,
                         const QString& caption) {
    Resizer* resizer = AttachResizer(screen);
    screen.setWindowTitle(caption + QString::fromStdString(ws.LoadedFileName));
    strip.show(ws);
    return resizer;
}

std::optional<QString> ClassifyForScreen(AppContext& context) {
    const ClassifyOutcome outcome = Classify(context.ws, context.grid);
    if (outcome.ok()) {
        return std::nullopt;
    }
    context.desktop.restoreCursor();
    return QString::fromStdString(outcome.message);
}

std::optional<Intent> ResultToolbarIntent(const QString& key) {
    static const std::pair<const char*, Intent> kKeys[] = {
        {"Back", Intent::Back},   {"Next", Intent::Next}, {"Next2", Intent::NextUV},
        {"Print", Intent::Print}, {"Pdf", Intent::Pdf},   {"Report", Intent::SaveReport},
        {"Exit", Intent::Exit},
    };
    for (const auto& [name, intent] : kKeys) {
        if (key == QLatin1String(name)) {
            return intent;
        }
    }
    return std::nullopt;
}

}  // namespace strativa
