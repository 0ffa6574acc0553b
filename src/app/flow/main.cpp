// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: it starts on the splash screen (or, given a data file, on the open-file
// screen with that file loaded), and the screen flow carries every intent of a screen from
// there. It ends on "Exit" or when its last window is closed.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "app/flow/AppState.h"
#include "app/shell/AppSettings.h"
#include "app/shell/QtDesktop.h"
#include "app/shell/QtStartup.h"

namespace {

constexpr const char* kUsage =
    "usage: strativa [--] [FILE]     the desktop program; given a FILE, it starts on the\n"
    "                                open-file screen with that data file loaded\n"
    "       strativa --help          this text\n"
    "       strativa --version       the program's name and version\n"
    "  --    ends the options: the argument after it is the FILE, also when it begins with -\n"
    "The options of Qt programs (such as -platform NAME) are taken too.\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that they need no display.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("strativa " STRATIVA_VERSION);
            return 0;
        }
    }
    strativa::PrepareQtStartup();
    QApplication app(argc, argv);
    strativa::FinishQtStartup();
    QApplication::setApplicationName(QStringLiteral("Strativa"));
    // The installed desktop entry and icon: the desktop shows them with the program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.strativa.Strativa"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.strativa.Strativa")));
    strativa::AppSettings::useUserSettings();

    strativa::QtDesktop desktop;
    strativa::AppState state(desktop);
    state.flow.start(QApplication::arguments().mid(1));
    return QApplication::exec();
}
