// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "engine/reading/LoadSounding.h"

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace strativa {

class Resizer;
class Toolbar;

// The open-file screen ("Open Cone Data File"), the main screen of data intake: the user
// declares the units of the file and of the charts and the number of title lines, views or
// loads the data file and goes on to the project information.
class OpenFileScreen : public QWidget {
    Q_OBJECT

  public:
    explicit OpenFileScreen(AppContext& context);

    // What chooseFile does with the chosen file.
    enum class FileAction { View, Load };

    // The file-type filter of the open dialog, from the format table: every sounding file
    // first, then the three "ASCII Files" entries, the other formats' entries and all files.
    static const QString kFileFilter;

    // Asks for an existing data file and views or loads it, as `action` says. Cancel in the
    // dialog ends it without changing anything.
    void chooseFile(FileAction action);

    // Loads `path` as if it had been chosen in the file dialog of "Load Data File": a file
    // named on the command line, dropped on the screen or taken from the recent files.
    void loadChosenFile(const QString& path);
    // The same for a file of the recent files, with the choices it was loaded with last.
    void loadRecentFile(const QString& path);

    // Loads a sounding of a site: the file, then a NUL and the AGS4 location (empty for the
    // other formats), as if it had been chosen in the file dialog.
    void take(const std::string& sounding);

  signals:
    // Next (Plot Cone Data), View (a file chosen to view), Exit, About, Help, OpenSite (the
    // files or folder chosen for Open Site).
    void intent(strativa::Intent what);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void restoreSettings();
    void fillRecentMenu();
    void openChosen(const QString& path);
    void openSite(bool folder);
    void buildControls();
    void onUnitsClick();
    void onGraphUnitsClick();
    QRadioButton* fileUnitsOption(Units units) const;
    QRadioButton* chartUnitsOption(Units units) const;
    void onToolbarClick(const QString& key);
    bool loadFile();
    bool finishLoad(const LoadOutcome& outcome, const LoadOptions& options);
    // The column of a plain file that holds u2 as the screen shows it: 0 (none), 4 or 5.
    int u2Column() const;
    void showU2Column(int column);
    void onPlot();
    void showLoaded(const LoadOutcome& outcome);

    AppContext& context_;
    FileAction fileAction_ = FileAction::Load;

    Toolbar* toolbar_ = nullptr;
    QPushButton* viewButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QGroupBox* fileUnitsFrame_ = nullptr;
    std::array<QRadioButton*, 3> fileUnitOptions_{};
    QGroupBox* chartUnitsFrame_ = nullptr;
    std::array<QRadioButton*, 2> chartUnitOptions_{};
    QGroupBox* titleLinesFrame_ = nullptr;
    QComboBox* titleLinesBox_ = nullptr;
    QGroupBox* porePressureFrame_ = nullptr;
    QComboBox* porePressureBox_ = nullptr;
    QPushButton* plotButton_ = nullptr;
    QToolButton* recentButton_ = nullptr;
    QLabel* programLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* referenceLabel_ = nullptr;
    QGroupBox* loadedFrame_ = nullptr;
    QLabel* loadedLabel_ = nullptr;
    QPlainTextEdit* warningsBox_ = nullptr;
    Resizer* resizer_ = nullptr;

    // The last successful load on this screen: the file, and how it was read.
    struct Loaded {
        std::string path;
        LoadOptions options;  // title lines, file units and u2 column as chosen, format, location
        bool selfDescribing = false;
    };
    std::optional<Loaded> loaded_;
    // How the next load reads its file (format, location), when it repeats an earlier one.
    std::optional<LoadOptions> preset_;
};

}  // namespace strativa
