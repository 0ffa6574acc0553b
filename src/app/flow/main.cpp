// The desktop program: it starts on the splash screen (or, given a data file, on the open-file
// screen with that file loaded), and the screen flow carries every intent of a screen from
// there. It ends on "Exit" or when its last window is closed.
#include <QApplication>

#include "app/flow/AppState.h"
#include "app/shell/AppSettings.h"
#include "app/shell/QtDesktop.h"
#include "app/shell/QtStartup.h"

int main(int argc, char** argv) {
    strativa::PrepareQtStartup();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Strativa"));
    strativa::AppSettings::useUserSettings();

    strativa::QtDesktop desktop;
    strativa::AppState state(desktop);
    state.flow.start(QApplication::arguments().mid(1));
    return QApplication::exec();
}
