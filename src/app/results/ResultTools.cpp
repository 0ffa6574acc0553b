// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/ResultTools.h"

#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

#include "app/shell/AppSettings.h"
#include "app/shell/Resizer.h"
#include "app/shell/WindowSizing.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartNavigator.h"
#include "app/widgets/DataTableDialog.h"
#include "app/widgets/Toolbar.h"
#include "engine/classification/methods/ZhangTumayMethod.h"
#include "engine/output/CsvTables.h"

namespace strativa {

// Gives a result screen its extra toolbar buttons, keyboard shortcuts, line and stacking toggles
// and data table. The constructor adds the buttons, applies the opening look to the charts and
// then fits the window, which needs the width of the finished toolbar. Toolbar clicks reach
// onToolbar, which changes the charts or opens the table and ignores keys it does not know,
// leaving them to the screen. The toggles' setters keep look_ in step with the charts, and look()
// hands that state to the screen for printing.
const QString ResultTools::kTableKey = QStringLiteral("Table");
const QString ResultTools::kReportKey = QStringLiteral("Report");
const QString ResultTools::kLinesKey = QStringLiteral("LinesOnly");
const QString ResultTools::kStackedKey = QStringLiteral("Stacked");

namespace {

// Result screens open at this share of the available screen.
constexpr double kOpeningShare = 0.8;

// An empty file name gives "sounding". Just the last suffix is dropped, so "site.a.cpt" gives
// "site.a".
QString loadedBaseName(const Workspace& ws) {
    const QString loaded = QFile::decodeName(QByteArray::fromStdString(ws.LoadedFileName));
    return loaded.isEmpty() ? QStringLiteral("sounding") : QFileInfo(loaded).completeBaseName();
}

}  // namespace

// The charts argument is moved from, so navigator_ and the body use charts_, which must be
// initialised before navigator_. The object is a child of the screen, and results must stay valid
// as long as a table can be opened.
ResultTools::ResultTools(QWidget& screen, AppContext& context, Toolbar& toolbar,
                         std::vector<ChartControl*> charts, Table table, ChartControl* stackable,
                         int points, const MethodResults* results)
    : QObject(&screen),
      screen_(screen),
      context_(context),
      toolbar_(toolbar),
      charts_(std::move(charts)),
      tableKind_(table),
      results_(results),
      stackable_(stackable),
      navigator_(new ChartNavigator(screen, charts_)) {
    setObjectName(QStringLiteral("ResultTools"));
    if (table != Table::None) {
        toolbar.addButton({QStringLiteral("Table"),
                           kTableKey,
                           table == Table::Layers ? QStringLiteral("Show the layers as a table")
                                                  : QStringLiteral("Show the readings as a table"),
                           QStringLiteral(":/icons/table.svg"),
                           {}});
    }
    // onToolbar has no branch for this key; the screen turns it into the SaveReport intent.
    toolbar.addButton({QStringLiteral("Save Report"),
                       kReportKey,
                       QStringLiteral("Save the three pages (profile, classification, U and V) "
                                      "as one PDF file"),
                       QStringLiteral(":/icons/report.svg"),
                       {}});
    linesButton_ = toolbar.addButton({QStringLiteral("Lines only"),
                                      kLinesKey,
                                      QStringLiteral("Draw the lines without markers"),
                                      QStringLiteral(":/icons/lines.svg"),
                                      {}},
                                     true);
    // Without a stackable chart there is no such button, so later uses of stackedButton_ need a
    // null test or the guard in setStacked.
    if (stackable_ != nullptr) {
        stackedButton_ = toolbar.addButton(
            {QStringLiteral("Stacked"),
             kStackedKey,
             QStringLiteral("Show sand, silt and clay stacked to 100 % along depth"),
             QStringLiteral(":/icons/stacked.svg"),
             {}},
            true);
    }
    // The two toggles show their icons only (their names are in the tooltips), so that the
    // toolbar fits a screen 1024 pixels wide.
    for (QToolButton* toggle : {linesButton_, stackedButton_}) {
        if (toggle != nullptr) {
            toggle->setToolButtonStyle(Qt::ToolButtonIconOnly);
            toggle->setAccessibleName(toggle->text());
            // The name goes in front of the existing tip, giving "Lines only: Draw the lines
            // without markers".
            toggle->setToolTip(toggle->text() + QStringLiteral(": ") + toggle->toolTip());
        }
    }
    connect(&toolbar, &Toolbar::buttonClicked, this, &ResultTools::onToolbar);

    // The look is applied after the buttons exist, because the setters also check them. The
    // setters do not write the settings; onToolbar does that when the user clicks.
    look_ = OpeningLook(context_.ws, points);
    setLinesOnly(!look_.markers);
    setStacked(look_.stacked);
    for (ChartControl* chart : charts_) {
        chart->setWaterTable(look_.waterTable);
    }

    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), "PrintShortcut", QStringLiteral("Print"));
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "PdfShortcut", QStringLiteral("Pdf"));
    shortcut(QKeySequence(Qt::Key_Escape), "BackShortcut", QStringLiteral("Back"));
    // Help has no toolbar key to go through, so it emits its intent directly.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &screen);
    help->setObjectName(QStringLiteral("HelpShortcut"));
    connect(help, &QShortcut::activated, this, [this] { emit intent(Intent::Help); });

    // The controls are scaled down to 0.8 of the design and no further (the resizer's floor);
    // the toolbar needs the width of all its buttons.
    const QSize design = screen.size();
    // The toolbar's size hint is read after the last button is added. With a design of 1000 by 700
    // pixels and a hint of 900, the minimum is max(800, 908) = 908 by 560.
    const QSize minimum(std::max(qRound(0.8 * design.width()), toolbar.sizeHint().width() + 8),
                        qRound(0.8 * design.height()));
    FitWindow(screen, minimum, kOpeningShare);
}

// Goes through the toolbar so that a shortcut and its button share one path. The lambda copies
// toolbarKey, since the reference would be dead when the shortcut fires.
void ResultTools::shortcut(const QKeySequence& keys, const char* name, const QString& toolbarKey) {
    auto* shortcut = new QShortcut(keys, &screen_);
    shortcut->setObjectName(QString::fromLatin1(name));
    connect(shortcut, &QShortcut::activated, this,
            [this, toolbarKey] { toolbar_.click(toolbarKey); });
}

void ResultTools::onToolbar(const QString& key) {
    if (key == kTableKey) {
        openTable();
    } else if (key == kLinesKey) {
        setLinesOnly(linesButton_->isChecked());
        // The choice is stored here and not in setLinesOnly, so that applying the opening look
        // writes no setting.
        AppSettings::setToggle(kLinesSetting, linesButton_->isChecked());
    } else if (key == kStackedKey && stackedButton_ != nullptr) {
        setStacked(stackedButton_->isChecked());
        AppSettings::setToggle(kStackedSetting, stackedButton_->isChecked());
    }
}

ChartLook ResultTools::look() const {
    return look_;
}

// "Lines only" is the opposite of showing markers, hence the negations. The look, the button and
// the charts change together, so that look() matches what is drawn.
void ResultTools::setLinesOnly(bool on) {
    look_.markers = !on;
    linesButton_->setChecked(on);
    for (ChartControl* chart : charts_) {
        chart->setMarkers(!on);
    }
}

void ResultTools::setStacked(bool on) {
    // This also guards stackedButton_, which exists just when there is a stackable chart.
    if (stackable_ == nullptr) {
        return;
    }
    look_.stacked = on;
    stackedButton_->setChecked(on);
    stackable_->setStacked(on);
}

void ResultTools::openTable() {
    // An open table is brought to the front with the rows it has; the screen closes it after a new
    // classification so that old rows do not stay.
    if (table_ != nullptr) {
        table_->show();
        table_->raise();
        table_->activateWindow();
        return;
    }
    const Workspace& ws = context_.ws;
    const QString base = loadedBaseName(ws);
    // The units of the columns, as the command-line tool writes them.
    const QString units =
        ShownUnits(ws) == Units::English
            ? QStringLiteral(" (ft, ton/ft") + QChar(0x00B2) + QStringLiteral(", ratio in %)")
            : QStringLiteral(" (m, MPa, ratio in %)");
    std::string csv;
    QString title;
    QString suffix;
    switch (tableKind_) {
        case Table::Readings:
            csv = ReadingsCsv(ws);
            title = QStringLiteral("Readings - ") + base + units;
            suffix = QStringLiteral("-readings.csv");
            break;
        // This case reads through results_, so a screen asking for this table must have passed a
        // non-null pointer.
        case Table::Method:
            // Every reading's row, byte for byte what `classify --method` writes.
            csv = ResultsCsv(*results_, ColumnScope::Reading);
            title = QStringLiteral("Soil Behaviour Type - ") + base + units;
            suffix = QStringLiteral("-sbt.csv");
            break;
        // The layers come from the grid in the shared context, not from results_, so they are
        // those last stored there. None shares the branch to complete the switch; without a Table
        // button it is not reached from the toolbar.
        case Table::Layers:
        case Table::None:
            // The layers are the Zhang & Tumay method's declared columns, as `classify` writes
            // them.
            csv = ResultsCsv(ZhangTumayResults(context_.grid, ShownUnits(ws)), ColumnScope::Layer);
            title = QStringLiteral("Layers - ") + base + units;
            suffix = QStringLiteral("-layers.csv");
            break;
    }
    // The csv text is moved as this is its last use. For a loaded "site7.cpt" the layers table
    // gets the file name "site7-layers.csv".
    table_ = new DataTableDialog(&screen_, context_.desktop, title, std::move(csv), base + suffix,
                                 ws.LoadedFileName, ShownUnits(ws));
    // The dialog deletes itself when closed, and the null test at the top counts on table_ being
    // cleared then.
    table_->setAttribute(Qt::WA_DeleteOnClose);
    table_->show();
}

}  // namespace strativa
