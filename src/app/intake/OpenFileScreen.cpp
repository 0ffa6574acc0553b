// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/intake/OpenFileScreen.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/intake/LongSoundingDialog.h"
#include "app/shell/AppSettings.h"
#include "app/shell/Resizer.h"
#include "app/widgets/Toolbar.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {

namespace {

// Design client area in twips; the resizer scales every control from it. The resizer's two
// settings stay those of the layout before the loaded-file panel was added below the frames.
constexpr int kDesignWidth = 7600;
constexpr int kDesignHeight = 8460;
constexpr int kResizerMinimumHeight = 6000;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter on a focused button presses it, so the screen can be worked from the keyboard.
    button->setAutoDefault(true);
    return button;
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& label) {
    auto* frame = new QGroupBox(label, parent);
    frame->setObjectName(name);
    // The resizer scales the frame; its layout keeps the options spread over it.
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(twipsToPixels(240), twipsToPixels(120), twipsToPixels(120),
                               twipsToPixels(120));
    return frame;
}

QRadioButton* addOption(QGroupBox* frame, const QString& name, const QString& caption) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    frame->layout()->addWidget(option);
    return option;
}

// Every pattern of the format table in one entry, then each row's entries in the order lists
// show the formats (the plain format's three "ASCII Files" entries first), then all files. The
// pattern of each entry is read from its parentheses.
QString soundingFileFilter() {
    QStringList every;
    QStringList entries;
    for (const FormatRow* row : ListedFormats()) {
        for (const DialogEntry& entry : row->dialog) {
            QStringList patterns;
            for (const std::string& pattern : entry.patterns) {
                patterns << QString::fromStdString(pattern);
            }
            every << patterns;
            entries << QString::fromStdString(entry.title) + " (" + patterns.join(' ') + ")";
        }
    }
    return "Sounding Files (" + every.join(' ') + ");;" + entries.join(";;") + ";;All Files (*)";
}

}  // namespace

const QString OpenFileScreen::kFileFilter = soundingFileFilter();

OpenFileScreen::OpenFileScreen(AppContext& context) : context_(context) {
    setObjectName("Frm_OpenFile");
    setWindowTitle("Open Cone Data File");
    buildControls();

    resizer_ = new Resizer(this, QSize(twipsToPixels(kDesignWidth), twipsToPixels(kDesignHeight)));
    resizer_->setObjectName("ReSize1");
    resize(twipsToPixels(kDesignWidth), twipsToPixels(kDesignHeight));
    resizer_->capture();
    resizer_->setMinimumWidthTwips(7600);
    resizer_->setMinimumHeightTwips(kResizerMinimumHeight);
    // Below the resizer's floor the controls would be clipped; the toolbar needs its buttons.
    setMinimumSize(QSize(twipsToPixels(kDesignWidth), twipsToPixels(kDesignHeight))
                       .expandedTo(QSize(toolbar_->sizeHint().width() + 8, 0)));

    // Three quarters of the display in each direction; the position is the platform's.
    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        const QSize size = display->geometry().size();
        resize(size.width() * 3 / 4, size.height() * 3 / 4);
    }

    Workspace& ws = context_.ws;
    ws.NumTitleLines = 10;
    ChooseFileUnits(ws, Units::English);
    // The graph-units options start on English, so the units start there as well: a value
    // left from an earlier screen would otherwise disagree with the option shown.
    ShowUnits(ws, Units::English);
    restoreSettings();
    setAcceptDrops(true);
}

// The units and title lines chosen last time, through the options themselves, so that the
// codes always follow what the screen shows.
void OpenFileScreen::restoreSettings() {
    if (const std::optional<Units> units = AppSettings::fileUnits()) {
        fileUnitsOption(*units)->setChecked(true);
    }
    if (const std::optional<Units> units = AppSettings::graphUnits()) {
        chartUnitsOption(*units)->setChecked(true);
    }
    if (const std::optional<int> lines = AppSettings::titleLines()) {
        titleLinesBox_->setCurrentIndex(*lines);
        context_.ws.NumTitleLines = static_cast<std::int16_t>(*lines);
    }
    if (const std::optional<int> column = AppSettings::u2Column()) {
        showU2Column(*column);
    }
}

void OpenFileScreen::fillRecentMenu() {
    QMenu* menu = recentButton_->menu();
    menu->clear();
    const QStringList files = AppSettings::recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // "&" in a path is the character itself, not a mnemonic mark.
        QAction* action = menu->addAction(QString(files[i]).replace('&', "&&"));
        action->setObjectName(QStringLiteral("Recent_%1").arg(i));
        const QString path = files[i];
        connect(action, &QAction::triggered, this, [this, path] { loadRecentFile(path); });
    }
    if (files.isEmpty()) {
        menu->addAction(QStringLiteral("(no recent files)"))->setEnabled(false);
    }
}

// A recent file is read as it was loaded last: its units, title lines, format and location.
void OpenFileScreen::loadRecentFile(const QString& path) {
    if (const std::optional<AppSettings::LoadChoices> choices = AppSettings::recentChoices(path)) {
        fileUnitsOption(choices->fileUnits)->setChecked(true);
        titleLinesBox_->setCurrentIndex(choices->titleLines);
        context_.ws.NumTitleLines = static_cast<std::int16_t>(choices->titleLines);
        showU2Column(choices->u2Column);
        preset_ = LoadOptions{};
        preset_->format = FormatFromKey(choices->format.toStdString()).value_or(FileFormat::Auto);
        preset_->location = choices->location.toStdString();
    }
    loadChosenFile(path);
}

void OpenFileScreen::loadChosenFile(const QString& path) {
    fileAction_ = FileAction::Load;
    openChosen(path);
}

void OpenFileScreen::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void OpenFileScreen::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
        loadChosenFile(urls.front().toLocalFile());
    }
}

void OpenFileScreen::buildControls() {
    toolbar_ =
        new Toolbar(this, {{"Exit", "Exit", "Exit the Program", ":/icons/exit.svg", {}},
                           {"  About", "About", "About the Program", ":/icons/about.svg", {}},
                           {"Help", "Help", "", ":/icons/help.svg", {}}});
    recentButton_ = toolbar_->addButton(
        {"Recent Files", "Recent", "Load one of the files loaded lately", ":/icons/open.svg", {}});
    recentButton_->setMenu(new QMenu(recentButton_));
    recentButton_->setPopupMode(QToolButton::InstantPopup);
    connect(recentButton_->menu(), &QMenu::aboutToShow, this, &OpenFileScreen::fillRecentMenu);
    toolbar_->addButton({"Open Site",
                         "OpenSite",
                         "Open the soundings of a site together: several files, or a folder",
                         ":/icons/open.svg",
                         {{"Files...", "OpenSite"}, {"Folder...", "OpenSiteFolder"}}});
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setGeometry(twipsRect(0, 0, kDesignWidth, 600));
    connect(toolbar_, &Toolbar::buttonClicked, this, &OpenFileScreen::onToolbarClick);

    programLabel_ = new QLabel("Quorvia-CPT*  ", this);
    programLabel_->setObjectName("LblProgram");
    QFont titleFont = programLabel_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    programLabel_->setFont(titleFont);
    programLabel_->setGeometry(twipsRect(480, 720, 4200, 540));

    versionLabel_ = new QLabel("Version 3.0", this);
    versionLabel_->setObjectName("LblVersion");
    QFont versionFont = versionLabel_->font();
    versionFont.setBold(true);
    versionLabel_->setFont(versionFont);
    versionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    versionLabel_->setGeometry(twipsRect(4680, 720, 2400, 540));

    viewButton_ = makeButton(this, "CmdViewFile", "View Data File");
    viewButton_->setGeometry(twipsRect(480, 1440, 3000, 480));
    loadButton_ = makeButton(this, "CmdOpenFile", "Load Data File");
    loadButton_->setGeometry(twipsRect(4080, 1440, 3000, 480));

    fileUnitsFrame_ = makeFrame(this, "Frm_Units", "Units in Data File:");
    fileUnitsFrame_->setGeometry(twipsRect(480, 2160, 3000, 1620));
    fileUnitOptions_[0] = addOption(fileUnitsFrame_, "Opt_Units_0", "m-MilliVolts");
    fileUnitOptions_[1] = addOption(fileUnitsFrame_, "Opt_Units_1", "English Units ");
    fileUnitOptions_[2] = addOption(fileUnitsFrame_, "Opt_Units_2", "SI Units ");
    fileUnitOptions_[1]->setChecked(true);

    chartUnitsFrame_ = makeFrame(this, "Frm_GraphUnits", "Graph Units");
    chartUnitsFrame_->setGeometry(twipsRect(4080, 2160, 3000, 1620));
    chartUnitOptions_[0] = addOption(chartUnitsFrame_, "Opt_GraphUnits_0", "English Units");
    chartUnitOptions_[1] = addOption(chartUnitsFrame_, "Opt_GraphUnits_1", "SI Units");
    chartUnitOptions_[0]->setChecked(true);

    titleLinesFrame_ = makeFrame(this, "Frm_TitleLines", "Num. of Title lines");
    titleLinesFrame_->setGeometry(twipsRect(480, 3960, 3000, 900));
    titleLinesBox_ = new QComboBox(titleLinesFrame_);
    titleLinesBox_->setObjectName("CombTitleLines");
    for (int i = 0; i <= 15; ++i) {
        titleLinesBox_->addItem(QString::number(i));
    }
    titleLinesBox_->setCurrentText("10");
    titleLinesFrame_->layout()->addWidget(titleLinesBox_);

    // Plain files only: the column that holds u2, in the units of qc. Files of millivolts are
    // converted by the cone's two factors, which have none for a pore pressure.
    porePressureFrame_ = makeFrame(this, "Frm_PorePressure", "Pore pressure:");
    porePressureFrame_->setGeometry(twipsRect(4080, 3960, 3000, 900));
    porePressureFrame_->setToolTip(
        QStringLiteral("Plain files: the column that holds the pore pressure u2, in the units "
                       "of qc (not for millivolts)"));
    porePressureBox_ = new QComboBox(porePressureFrame_);
    porePressureBox_->setObjectName("CombPorePressure");
    porePressureBox_->addItems(
        {QStringLiteral("none"), QStringLiteral("column 4"), QStringLiteral("column 5")});
    porePressureFrame_->layout()->addWidget(porePressureBox_);

    plotButton_ = makeButton(this, "CmdPlot", "Plot Cone Data");
    plotButton_->setGeometry(twipsRect(4080, 5040, 3000, 480));
    plotButton_->setEnabled(false);

    referenceLabel_ = new QLabel(
        "* Zhang, Z. and Tumay, M.T. (1999). Statistical to fuzzy approach toward CPT soil "
        "classification. Journal of Geotechnical and Geoenvironmental Engineering, ASCE, "
        "125(3), March 1999, 179-186.",
        this);
    referenceLabel_->setObjectName("LblReference");
    referenceLabel_->setWordWrap(true);
    referenceLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    referenceLabel_->setGeometry(twipsRect(480, 7500, 6600, 840));

    // What the last load came to, kept in view until the next one: the file, its counts and
    // what was taken on the left, the reader's warnings on the right.
    loadedFrame_ = new QGroupBox(QStringLiteral("Loaded File"), this);
    loadedFrame_->setObjectName("Frm_Loaded");
    loadedFrame_->setGeometry(twipsRect(480, 5700, 6600, 1620));
    auto* loadedLayout = new QHBoxLayout(loadedFrame_);
    loadedLayout->setContentsMargins(twipsToPixels(120), twipsToPixels(60), twipsToPixels(120),
                                     twipsToPixels(90));
    loadedLabel_ = new QLabel(QStringLiteral("No file loaded yet."), loadedFrame_);
    loadedLabel_->setObjectName("LblLoadedFile");
    loadedLabel_->setWordWrap(true);
    loadedLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    loadedLabel_->setTextFormat(Qt::PlainText);
    loadedLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warningsBox_ = new QPlainTextEdit(loadedFrame_);
    warningsBox_->setObjectName("TxtLoadWarnings");
    warningsBox_->setReadOnly(true);
    warningsBox_->setFocusPolicy(Qt::ClickFocus);
    warningsBox_->setPlaceholderText(QStringLiteral("No warnings."));
    loadedLayout->addWidget(loadedLabel_, 2);
    loadedLayout->addWidget(warningsBox_, 3);

    for (QRadioButton* option : fileUnitOptions_) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                onUnitsClick();
            }
        });
    }
    for (QRadioButton* option : chartUnitOptions_) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                onGraphUnitsClick();
            }
        });
    }
    connect(titleLinesBox_, &QComboBox::activated, this, [this](int index) {
        context_.ws.NumTitleLines =
            static_cast<std::int16_t>(titleLinesBox_->itemText(index).toInt());
        AppSettings::setTitleLines(context_.ws.NumTitleLines);
    });
    connect(porePressureBox_, &QComboBox::activated, this,
            [this] { AppSettings::setU2Column(u2Column()); });
    connect(viewButton_, &QPushButton::clicked, this, [this] { chooseFile(FileAction::View); });
    connect(loadButton_, &QPushButton::clicked, this, [this] { chooseFile(FileAction::Load); });
    connect(plotButton_, &QPushButton::clicked, this, &OpenFileScreen::onPlot);

    // The load button comes first, so it has the focus when the screen opens.
    setTabOrder(loadButton_, viewButton_);
    setTabOrder(viewButton_, fileUnitOptions_[1]);
    setTabOrder(fileUnitOptions_[1], chartUnitOptions_[0]);
    setTabOrder(chartUnitOptions_[0], titleLinesBox_);
    setTabOrder(titleLinesBox_, porePressureBox_);
    setTabOrder(porePressureBox_, plotButton_);
    loadButton_->setFocus();

    auto* loadKey = new QShortcut(QKeySequence::Open, this);
    loadKey->setObjectName(QStringLiteral("LoadShortcut"));
    connect(loadKey, &QShortcut::activated, loadButton_, &QPushButton::click);
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setObjectName(QStringLiteral("HelpShortcut"));
    connect(helpKey, &QShortcut::activated, this,
            [this] { onToolbarClick(QStringLiteral("Help")); });
}

// The options of the control arrays Opt_Units and Opt_GraphUnits: each option's index is the
// documented code of its units.
QRadioButton* OpenFileScreen::fileUnitsOption(Units units) const {
    return fileUnitOptions_[static_cast<std::size_t>(FileUnitsCode(units))];
}

QRadioButton* OpenFileScreen::chartUnitsOption(Units units) const {
    return chartUnitOptions_[static_cast<std::size_t>(GraphUnitsCode(units))];
}

// The three options are examined in order; English or SI file units also choose the same
// chart units, millivolts leave the chart units as the user set them and offer no u2.
void OpenFileScreen::onUnitsClick() {
    Workspace& ws = context_.ws;
    porePressureFrame_->setEnabled(!fileUnitsOption(Units::Millivolts)->isChecked());
    if (fileUnitsOption(Units::Millivolts)->isChecked()) {
        ChooseFileUnits(ws, Units::Millivolts);
        porePressureBox_->setCurrentIndex(0);
    } else if (fileUnitsOption(Units::English)->isChecked()) {
        ChooseFileUnits(ws, Units::English);
        chartUnitsOption(Units::English)->setChecked(true);
    } else if (fileUnitsOption(Units::SI)->isChecked()) {
        ChooseFileUnits(ws, Units::SI);
        chartUnitsOption(Units::SI)->setChecked(true);
    }
    AppSettings::setFileUnits(ChosenFileUnits(ws));
}

int OpenFileScreen::u2Column() const {
    if (!porePressureFrame_->isEnabled()) {
        return 0;
    }
    constexpr std::array<int, 3> kColumns{0, 4, 5};
    return kColumns.at(static_cast<std::size_t>(std::max(porePressureBox_->currentIndex(), 0)));
}

void OpenFileScreen::showU2Column(int column) {
    if (porePressureFrame_->isEnabled()) {
        porePressureBox_->setCurrentIndex(column == 4 ? 1 : column == 5 ? 2 : 0);
    }
}

void OpenFileScreen::onGraphUnitsClick() {
    if (chartUnitsOption(Units::English)->isChecked()) {
        ShowUnits(context_.ws, Units::English);
    } else if (chartUnitsOption(Units::SI)->isChecked()) {
        ShowUnits(context_.ws, Units::SI);
    }
    AppSettings::setGraphUnits(ShownUnits(context_.ws));
}

void OpenFileScreen::onToolbarClick(const QString& key) {
    if (key == "Exit") {
        emit intent(Intent::Exit);
    } else if (key == "About") {
        emit intent(Intent::About);
    } else if (key == "Help") {
        emit intent(Intent::Help);
    } else if (key == "OpenSite" || key == "OpenSiteFolder") {
        openSite(key == "OpenSiteFolder");
    }
}

void OpenFileScreen::openSite(bool folder) {
    // The choice goes to the site screen as "files" or "folder", then the paths, each after a
    // NUL, which no path holds.
    std::string chosen;
    if (folder) {
        const std::optional<QString> path =
            context_.desktop.chooseFolder(this, QStringLiteral("Open Site: a folder"));
        if (!path) {
            return;
        }
        chosen = "folder";
        chosen += '\0';
        chosen += QFile::encodeName(*path).toStdString();
    } else {
        const std::optional<QStringList> paths =
            context_.desktop.chooseOpenFiles(this, kFileFilter);
        if (!paths || paths->isEmpty()) {
            return;
        }
        chosen = "files";
        for (const QString& path : *paths) {
            chosen += '\0';
            chosen += QFile::encodeName(path).toStdString();
        }
    }
    emit intent(Intent(Intent::OpenSite, chosen));
}

void OpenFileScreen::take(const std::string& sounding) {
    const std::size_t split = sounding.find('\0');
    preset_ = LoadOptionsOf(context_.ws);
    preset_->format = FileFormat::Auto;
    preset_->location = split == std::string::npos ? std::string() : sounding.substr(split + 1);
    loadChosenFile(QFile::decodeName(QByteArray::fromStdString(sounding.substr(0, split))));
}

void OpenFileScreen::chooseFile(FileAction action) {
    fileAction_ = action;
    const std::optional<QString> chosen = context_.desktop.chooseOpenFile(this, kFileFilter);
    if (!chosen) {
        return;
    }
    openChosen(*chosen);
}

void OpenFileScreen::openChosen(const QString& path) {
    Workspace& ws = context_.ws;
    ws.DataFileName = path.toStdString();
    // Every reader opens and closes the file by itself, so no channel is ever held between
    // two uses and the lowest one is always free.
    ws.DataFileNum = 1;
    if (fileAction_ == FileAction::View) {
        emit intent(Intent::View);
    } else {
        loadFile();
    }
}

// Reads the chosen file in whatever format it has. Before anything is loaded the user picks
// one AGS4 location when the file holds several, and, for a sounding longer than the
// capacity, may take every n-th reading of it on purpose.
// Plot goes on with the sounding as the screen now describes it: when the title lines, the u2
// column or the file units were changed since the load (and matter to the file), it is read
// again first.
void OpenFileScreen::onPlot() {
    Workspace& ws = context_.ws;
    if (loaded_) {
        const bool plain = loaded_->options.format == FileFormat::Plain;
        const bool layout = plain && (ws.NumTitleLines != loaded_->options.titleLines ||
                                      u2Column() != loaded_->options.u2Column);
        const bool units =
            !loaded_->selfDescribing && ChosenFileUnits(ws) != loaded_->options.fileUnits;
        if (layout || units) {
            ws.DataFileName = loaded_->path;
            preset_ = loaded_->options;
            preset_->titleLines = ws.NumTitleLines;
            preset_->fileUnits = ChosenFileUnits(ws);
            preset_->location = loaded_->options.location;
            if (!loadFile()) {
                return;
            }
        }
    }
    emit intent(Intent::Next);
}

bool OpenFileScreen::loadFile() {
    Desktop& desktop = context_.desktop;
    Workspace& ws = context_.ws;
    LoadOptions options = LoadOptionsOf(ws);
    options.u2Column = u2Column();
    if (preset_) {
        options.format = preset_->format;
        options.location = preset_->location;
        options.longSounding = preset_->longSounding;
        preset_.reset();
    }
    const std::string path = ws.DataFileName;

    desktop.setWaitCursor();
    const LoadOutcome first = ReadSounding(path, options, nullptr);
    if (first.succeeded() && first.locations.size() > 1 && options.location.empty()) {
        desktop.restoreCursor();
        QStringList items;
        for (const std::string& id : first.locations) {
            items << QString::fromStdString(id);
        }
        const std::optional<int> chosen =
            desktop.chooseItem(this, QStringLiteral("AGS4 Location"),
                               QStringLiteral("The file holds cone readings of %1 locations. "
                                              "Load the location:")
                                   .arg(items.size()),
                               items, 0);
        if (!chosen) {
            return false;
        }
        options.location = first.locations[static_cast<std::size_t>(*chosen)];
        desktop.setWaitCursor();
    } else if (!first.succeeded() && first.readingsInFile > kMaxReadings) {
        // The refusal first, under the hourglass as every read failure; then the offer.
        desktop.show(this, *first.message);
        showLoaded(first);
        ws.FileStatus = -1;
        desktop.restoreCursor();
        std::optional<LongSoundingChoice> previous;
        for (;;) {
            LongSoundingDialog offer(this, first, previous);
            desktop.runModal(offer);
            if (offer.result() != QDialog::Accepted) {
                return false;
            }
            options.longSounding = offer.choice();
            desktop.setWaitCursor();
            const LoadOutcome outcome = LoadSounding(ws, path, options);
            if (outcome.succeeded() || outcome.readingsInFile <= kMaxReadings) {
                return finishLoad(outcome, options);
            }
            // Still too long, or nothing left in the window: say so and offer again, from
            // the choice just made.
            desktop.show(this, *outcome.message);
            showLoaded(outcome);
            desktop.restoreCursor();
            previous = options.longSounding;
        }
    }

    return finishLoad(LoadSounding(ws, path, options), options);
}

// Reports a load that ran under the hourglass and, when it succeeded, makes it the screen's.
bool OpenFileScreen::finishLoad(const LoadOutcome& outcome, const LoadOptions& options) {
    Desktop& desktop = context_.desktop;
    Workspace& ws = context_.ws;
    // The hourglass goes before the success message but stays up over a failure message.
    if (outcome.succeeded()) {
        desktop.restoreCursor();
    }
    if (outcome.message) {
        desktop.show(this, *outcome.message);
    }
    showLoaded(outcome);
    if (!outcome.succeeded()) {
        desktop.restoreCursor();
        return false;
    }
    // What was loaded and how, for Plot and the recent files.
    LoadOptions taken = options;
    taken.location = outcome.location;
    taken.format = outcome.format;
    loaded_ = Loaded{ws.DataFileName, taken, outcome.selfDescribing};
    // A file that gave its units was loaded in m and MPa: the options show so, and the
    // charts follow in SI as they do when the user picks SI file units.
    if (outcome.fileUnits == Units::SI && ws.unitsRead == Units::SI &&
        !fileUnitsOption(Units::SI)->isChecked() && outcome.format != FileFormat::Plain) {
        fileUnitsOption(Units::SI)->setChecked(true);
    }
    plotButton_->setEnabled(true);
    plotButton_->setFocus();
    AppSettings::addRecentFile(
        QString::fromStdString(ws.DataFileName),
        {options.fileUnits, options.titleLines, QString::fromLatin1(outcome.format.key),
         QString::fromStdString(outcome.location), options.u2Column});
    // The windows of the sounding loaded before close: they would show its texts.
    emit intent(Intent::Loaded);
    return true;
}

// The loaded-file panel after a load of the chosen file: its name, the records taken and how,
// and its warnings; after a failure, why, and which sounding is still the loaded one.
void OpenFileScreen::showLoaded(const LoadOutcome& outcome) {
    const Workspace& ws = context_.ws;
    const auto nameOf = [](const std::string& path) {
        return QFileInfo(QString::fromStdString(path)).fileName();
    };
    const QString chosen = nameOf(ws.DataFileName);
    QStringList warnings;
    QString text;
    if (outcome.succeeded()) {
        text = QStringLiteral("%1\n%2 readings loaded\n\n%3")
                   .arg(chosen)
                   .arg(outcome.count)
                   .arg(QString::fromStdString(outcome.summary));
        if (!outcome.gaps.empty()) {
            text += QStringLiteral("\n\n%1: the layers inside are left empty")
                        .arg(QString::fromStdString(outcome.gaps));
        }
        for (const std::string& warning : outcome.warnings) {
            warnings << QStringLiteral("Warning: ") + QString::fromStdString(warning);
        }
    } else {
        text = QStringLiteral("%1\nnot loaded: %2")
                   .arg(chosen, QString::fromStdString(outcome.detail));
        if (ws.FileStatus == -1 && ws.NumPoints > 0 && !ws.LoadedFileName.empty() &&
            plotButton_->isEnabled()) {
            text += QStringLiteral("\n\nStill loaded: %1, %2 readings")
                        .arg(nameOf(ws.LoadedFileName))
                        .arg(ws.NumPoints);
        }
    }
    loadedLabel_->setText(text);
    loadedLabel_->setToolTip(QString::fromStdString(ws.DataFileName));
    warningsBox_->setPlainText(warnings.join(QStringLiteral("\n\n")));
}

}  // namespace strativa
