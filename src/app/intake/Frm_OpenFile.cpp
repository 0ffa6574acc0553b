#include "app/intake/Frm_OpenFile.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/charts/Frm_CPTData.h"
#include "engine/reading/DataFileReader.h"
#include "app/intake/Frm_Titles.h"
#include "app/intake/Frm_ViewFile.h"
#include "app/shell/Frm_About.h"
#include "app/shell/Frm_HelpInfo.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"

namespace strativa {

namespace {

// Design client area in twips; the resizer scales every control from it.
constexpr int kDesignWidth = 7600;
constexpr int kDesignHeight = 6000;

QRect twips(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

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

}  // namespace

// The three entries of "ASCII Files (*.txt)|*.txt|ASCII Files (*.dat)| *.dat|ASCII Files
// (*.prn)| *.prn" in Qt's notation: the pattern is read from the parentheses of each entry.
const QString Frm_OpenFile::kFileFilter =
    QStringLiteral("ASCII Files (*.txt);;ASCII Files (*.dat);;ASCII Files (*.prn)");

Frm_OpenFile::Frm_OpenFile(AppContext& context) : context_(context) {
    setObjectName("Frm_OpenFile");
    setWindowTitle("Open Cone Data File");
    buildControls();

    ReSize1 = new Resizer(this, QSize(twipsToPixels(kDesignWidth), twipsToPixels(kDesignHeight)));
    ReSize1->setObjectName("ReSize1");
    resize(twipsToPixels(kDesignWidth), twipsToPixels(kDesignHeight));
    ReSize1->capture();
    ReSize1->setSetting3(7600);
    ReSize1->setSetting4(6000);

    // Three quarters of the display in each direction; the position is the platform's.
    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        const QSize size = display->geometry().size();
        resize(size.width() * 3 / 4, size.height() * 3 / 4);
    }

    Workspace& ws = context_.ws;
    ws.NumTitleLines = 10;
    ws.FileUnits = kFileUnitsEnglish;
    // The graph-units options start on English, so the code starts there as well: a value
    // left from an earlier screen would otherwise disagree with the option shown.
    ws.GraphUnits = kGraphUnitsEnglish;
}

void Frm_OpenFile::buildControls() {
    Toolbar1 =
        new Toolbar(this, {{"Exit", "Exit", "Exit the Program", ":/icons/exit.svg", {}},
                           {"  About", "About", "About the Program", ":/icons/about.svg", {}},
                           {"Help", "Help", "", ":/icons/help.svg", {}}});
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setGeometry(twips(0, 0, kDesignWidth, 600));
    connect(Toolbar1, &Toolbar::buttonClicked, this, &Frm_OpenFile::onToolbarClick);

    LblProgram = new QLabel("Quorvia-CPT*  ", this);
    LblProgram->setObjectName("LblProgram");
    QFont titleFont = LblProgram->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    LblProgram->setFont(titleFont);
    LblProgram->setGeometry(twips(480, 720, 4200, 540));

    LblVersion = new QLabel("Version 3.0", this);
    LblVersion->setObjectName("LblVersion");
    QFont versionFont = LblVersion->font();
    versionFont.setBold(true);
    LblVersion->setFont(versionFont);
    LblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblVersion->setGeometry(twips(4680, 720, 2400, 540));

    CmdViewFile = makeButton(this, "CmdViewFile", "View Data File");
    CmdViewFile->setGeometry(twips(480, 1440, 3000, 480));
    CmdOpenFile = makeButton(this, "CmdOpenFile", "Load Data File");
    CmdOpenFile->setGeometry(twips(4080, 1440, 3000, 480));

    Frm_Units = makeFrame(this, "Frm_Units", "Units in Data File:");
    Frm_Units->setGeometry(twips(480, 2160, 3000, 1620));
    Opt_Units[0] = addOption(Frm_Units, "Opt_Units_0", "m-MilliVolts");
    Opt_Units[1] = addOption(Frm_Units, "Opt_Units_1", "English Units ");
    Opt_Units[2] = addOption(Frm_Units, "Opt_Units_2", "SI Units ");
    Opt_Units[1]->setChecked(true);

    Frm_GraphUnits = makeFrame(this, "Frm_GraphUnits", "Graph Units");
    Frm_GraphUnits->setGeometry(twips(4080, 2160, 3000, 1620));
    Opt_GraphUnits[0] = addOption(Frm_GraphUnits, "Opt_GraphUnits_0", "English Units");
    Opt_GraphUnits[1] = addOption(Frm_GraphUnits, "Opt_GraphUnits_1", "SI Units");
    Opt_GraphUnits[0]->setChecked(true);

    Frm_TitleLines = makeFrame(this, "Frm_TitleLines", "Num. of Title lines");
    Frm_TitleLines->setGeometry(twips(480, 3960, 3000, 900));
    CombTitleLines = new QComboBox(Frm_TitleLines);
    CombTitleLines->setObjectName("CombTitleLines");
    for (int i = 0; i <= 15; ++i) {
        CombTitleLines->addItem(QString::number(i));
    }
    CombTitleLines->setCurrentText("10");
    Frm_TitleLines->layout()->addWidget(CombTitleLines);

    CmdPlot = makeButton(this, "CmdPlot", "Plot Cone Data");
    CmdPlot->setGeometry(twips(4080, 4200, 3000, 480));
    CmdPlot->setEnabled(false);

    LblReference = new QLabel(
        "* Zhang, Z. and Tumay, M.T. (1999). Statistical to fuzzy approach toward CPT soil "
        "classification. Journal of Geotechnical and Geoenvironmental Engineering, ASCE, "
        "125(3), March 1999, 179-186.",
        this);
    LblReference->setObjectName("LblReference");
    LblReference->setWordWrap(true);
    LblReference->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblReference->setGeometry(twips(480, 5040, 6600, 840));

    for (QRadioButton* option : Opt_Units) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                onUnitsClick();
            }
        });
    }
    for (QRadioButton* option : Opt_GraphUnits) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                onGraphUnitsClick();
            }
        });
    }
    connect(CombTitleLines, &QComboBox::activated, this, [this](int index) {
        context_.ws.NumTitleLines =
            static_cast<std::int16_t>(CombTitleLines->itemText(index).toInt());
    });
    connect(CmdViewFile, &QPushButton::clicked, this, [this] {
        FileAction = kActionView;
        OpenFileMenu();
    });
    connect(CmdOpenFile, &QPushButton::clicked, this, [this] {
        FileAction = kActionLoad;
        OpenFileMenu();
    });
    connect(CmdPlot, &QPushButton::clicked, this, [this] { context_.screens.show<Frm_Titles>(); });

    // The load button comes first, so it has the focus when the screen opens.
    setTabOrder(CmdOpenFile, CmdViewFile);
    setTabOrder(CmdViewFile, Opt_Units[1]);
    setTabOrder(Opt_Units[1], Opt_GraphUnits[0]);
    setTabOrder(Opt_GraphUnits[0], CombTitleLines);
    setTabOrder(CombTitleLines, CmdPlot);
    CmdOpenFile->setFocus();
}

// The three options are examined in order; English or SI file units also choose the same
// chart units, millivolts leave the chart units as the user set them.
void Frm_OpenFile::onUnitsClick() {
    Workspace& ws = context_.ws;
    if (Opt_Units[0]->isChecked()) {
        ws.FileUnits = kFileUnitsMillivolts;
    } else if (Opt_Units[1]->isChecked()) {
        ws.FileUnits = kFileUnitsEnglish;
        Opt_GraphUnits[0]->setChecked(true);
    } else if (Opt_Units[2]->isChecked()) {
        ws.FileUnits = kFileUnitsSI;
        Opt_GraphUnits[1]->setChecked(true);
    }
}

void Frm_OpenFile::onGraphUnitsClick() {
    if (Opt_GraphUnits[0]->isChecked()) {
        context_.ws.GraphUnits = kGraphUnitsEnglish;
    } else if (Opt_GraphUnits[1]->isChecked()) {
        context_.ws.GraphUnits = kGraphUnitsSI;
    }
}

void Frm_OpenFile::onToolbarClick(const QString& key) {
    if (key == "Exit") {
        context_.screens.destroy<Frm_OpenFile>();
        context_.desktop.quit();
    } else if (key == "About") {
        context_.desktop.runModal(context_.screens.get<Frm_About>());
    } else if (key == "Help") {
        context_.desktop.runModal(context_.screens.get<Frm_HelpInfo>());
    }
}

void Frm_OpenFile::OpenFileMenu() {
    const std::optional<QString> chosen = context_.desktop.chooseOpenFile(this, kFileFilter);
    if (!chosen) {
        return;
    }
    Workspace& ws = context_.ws;
    ws.DataFileName = chosen->toStdString();
    // Every reader opens and closes the file by itself, so no channel is ever held between
    // two uses and the lowest one is always free.
    ws.DataFileNum = 1;
    if (FileAction == kActionView) {
        viewFile();
    } else {
        loadFile();
    }
}

void Frm_OpenFile::viewFile() {
    context_.screens.destroy<Frm_ViewFile>();
    // The viewer reads the file as it is created; when it could not, it has told the user
    // and is dropped again.
    if (context_.screens.get<Frm_ViewFile>().hasFile()) {
        context_.screens.show<Frm_ViewFile>();
    } else {
        context_.screens.destroy<Frm_ViewFile>();
    }
}

void Frm_OpenFile::loadFile() {
    Desktop& desktop = context_.desktop;
    desktop.setWaitCursor();
    const ReadOutcome outcome = LoadDataFile(context_.ws);
    // The hourglass goes before the success message but stays up over a failure message.
    if (outcome.succeeded()) {
        desktop.restoreCursor();
    }
    if (outcome.message) {
        desktop.show(this, *outcome.message);
    }
    if (!outcome.succeeded()) {
        desktop.restoreCursor();
        return;
    }
    CmdPlot->setEnabled(true);
    CmdPlot->setFocus();
}

}  // namespace strativa
