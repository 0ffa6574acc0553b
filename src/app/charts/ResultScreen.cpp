#include "app/charts/ResultScreen.h"

#include "app/charts/ProfileScreen.h"
#include "engine/classification/Classification.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

std::optional<QString> ClassifySounding(const Workspace& ws, DepthGrid& grid) {
    try {
        const ClassifyOutcome outcome = RunClassification(ws, grid);
        if (outcome.ok()) {
            return std::nullopt;
        }
        return QString::fromStdString(outcome.message);
    } catch (const RuntimeError& error) {
        return QStringLiteral("The sounding cannot be classified: ") +
               QString::fromStdString(error.what());
    }
}

bool ClassifyForScreen(AppContext& context) {
    const auto failure = ClassifySounding(context.ws, context.grid);
    if (!failure) {
        return true;
    }
    context.desktop.restoreCursor();
    context.desktop.showMessage(context.screens.find<ProfileScreen>(), Message::Icon::Critical,
                                Desktop::applicationTitle(), *failure);
    return false;
}

}  // namespace strativa
