/*
 * Picks the first screen from the command line and shows it through the context's screens.
 */
#include "app/shell/Startup.h"

#include "app/intake/OpenFileScreen.h"
#include "app/shell/SplashScreen.h"

namespace strativa {

QWidget& StartProgram(AppContext& context, QStringList arguments) {
    if (!arguments.isEmpty() && arguments.front() == QLatin1String("--")) {
        arguments.removeFirst();
    }
    // An empty name counts as no file, so `strativa ""` opens the splash.
    if (arguments.isEmpty() || arguments.front().isEmpty()) {
        return context.screens.show<SplashScreen>();
    }
    OpenFileScreen& screen = context.screens.show<OpenFileScreen>();
    screen.loadChosenFile(arguments.front());
    return screen;
}

}  // namespace strativa
