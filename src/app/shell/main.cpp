// The desktop program: it starts on the splash screen, and everything after that happens in
// the screens' own event handlers. It ends on "Exit" or when its last window is closed.
#include <QApplication>

#include "app/shell/AppContext.h"
#include "app/shell/QtDesktop.h"
#include "app/shell/QtStartup.h"
#include "app/shell/SplashScreen.h"

int main(int argc, char** argv) {
    strativa::PrepareQtStartup();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Strativa"));

    strativa::QtDesktop desktop;
    strativa::AppState state(desktop);
    state.screens.show<strativa::SplashScreen>();
    return QApplication::exec();
}
