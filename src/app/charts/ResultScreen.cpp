/*
 * Classifies the sounding for a screen that is loading. On failure the pointer is restored before
 * the message appears, so that the user does not answer it under an hourglass.
 */
#include "app/charts/ResultScreen.h"

#include "app/charts/ProfileScreen.h"
#include "engine/classification/Classification.h"

namespace strativa {

bool ClassifyForScreen(AppContext& context) {
    const ClassifyOutcome outcome = Classify(context.ws, context.grid);
    if (outcome.ok()) {
        return true;
    }
    context.desktop.restoreCursor();
    context.desktop.showMessage(context.screens.find<ProfileScreen>(), Message::Icon::Critical,
                                Desktop::applicationTitle(),
                                QString::fromStdString(outcome.message));
    return false;
}

}  // namespace strativa
