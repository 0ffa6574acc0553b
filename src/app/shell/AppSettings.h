// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "engine/workspace/Units.h"

namespace strativa {

// What the program remembers between runs: the folder of the last file dialog, the file and
// chart units, the title lines and the u2 column chosen on the open-file screen, the chart toggles,
// the sizes the user gave the windows and the recent files. The desktop program keeps them in the
// user's settings (QSettings); tests point them at a file of their own. Until one of the two is
// chosen nothing is read or written, so the command-line tool and tests that do not ask for
// settings always start from the documented defaults.
class AppSettings {
  public:
    static void useUserSettings();
    static void useFile(const QString& path);
    static void useNone();
    static bool inUse();

    // How many recent files are kept.
    static constexpr int kRecentFiles = 6;

    static QString lastFolder();
    static void setLastFolder(const QString& folder);

    // Each read gives nullopt when nothing valid is stored.
    // The units are stored as their documented codes (FileUnits 0 to 2, GraphUnits 0 and 1).
    static std::optional<Units> fileUnits();
    static void setFileUnits(Units units);
    static std::optional<Units> graphUnits();  // English or SI
    static void setGraphUnits(Units units);
    static std::optional<int> titleLines();  // 0 to 15
    static void setTitleLines(int lines);
    static std::optional<int> u2Column();  // 0 (none), 4 or 5
    static void setU2Column(int column);

    // A chart toggle by name ("noMarkers", "stacked").
    static std::optional<bool> toggle(const QString& name);
    static void setToggle(const QString& name, bool on);

    // The size the user gave a window, by the window's objectName.
    static std::optional<QSize> windowSize(const QString& window);
    static void setWindowSize(const QString& window, QSize size);

    // Most recent first, without repeats.
    static QStringList recentFiles();
    static void addRecentFile(const QString& path);

    // How a recent file was loaded, so that it is read the same way again.
    struct LoadChoices {
        Units fileUnits = Units::English;  // as chosen on the screen
        int titleLines = 10;
        QString format;    // the format key the file was read as ("gef", "plain", ...)
        QString location;  // the AGS4 location loaded; empty for one location or another format
        int u2Column = 0;  // plain files: the column of u2 (4 or 5); 0 none
    };
    static void addRecentFile(const QString& path, const LoadChoices& choices);
    static std::optional<LoadChoices> recentChoices(const QString& path);
};

}  // namespace strativa
