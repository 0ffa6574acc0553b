// The desktop program: it starts on the splash screen (or, given a data file, on the open-file
// screen with that file loaded), and everything after that happens in the screens' own event
// handlers. It ends on "Exit" or when its last window is closed.
#include <QApplication>

#include "app/shell/AppContext.h"
#include "app/shell/AppSettings.h"
#include "app/shell/QtDesktop.h"
#include "app/shell/QtStartup.h"
#include "app/shell/Startup.h"

int main(int argc, char** argv) {
    strativa::PrepareQtStartup();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Strativa"));
    strativa::AppSettings::useUserSettings();

    strativa::QtDesktop desktop;
    strativa::AppState state(desktop);
    strativa::StartProgram(state.context, QApplication::arguments().mid(1));
    return QApplication::exec();
}
