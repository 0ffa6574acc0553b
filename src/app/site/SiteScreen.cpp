// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/site/SiteScreen.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "app/pages/SitePageContent.h"
#include "app/site/SectionChart.h"
#include "app/site/SiteMap.h"
#include "app/widgets/Toolbar.h"
#include "engine/output/OutputFiles.h"
#include "engine/output/SourceDate.h"
#include "engine/reading/SoundingFolder.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

// The columns of the site table, in the order of `strativa-cli site --list`.
const QStringList kSoundingColumns{QStringLiteral("name"),
                                   QStringLiteral("file"),
                                   QStringLiteral("format"),
                                   QStringLiteral("x"),
                                   QStringLiteral("y"),
                                   QStringLiteral("crs"),
                                   QStringLiteral("surface level"),
                                   QStringLiteral("depth from"),
                                   QStringLiteral("depth to"),
                                   QStringLiteral("readings"),
                                   QStringLiteral("u2"),
                                   QStringLiteral("warnings")};

// The values are the column numbers of the Positions table, so their order has to match the header
// labels that buildControls gives it. onPositionEdited compares them with the column number the
// table reports.
enum PositionColumn { kName, kX, kY, kLevel, kPositionSource, kLevelSource };

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// A coordinate or level as the file gives it: the shortest text that reads back the same.
QString numberText(const std::optional<double>& value) {
    // A missing value gives an empty text, so that the cell is blank and is not taken for a level
    // or coordinate of 0.
    if (!value) {
        return {};
    }
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest digits that read back to the
    // same double (0.1 gives "0.1"), which fits well within 64 characters. It writes no
    // terminating zero, so the length is taken from the returned end pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(written.ptr - buffer));
}

// A cell that sorts by `key` (a number sorts as one) and shows `shown`.
QStandardItem* cell(const QString& shown, const QVariant& key) {
    auto* item = new QStandardItem(shown);
    // The proxy model of the Soundings table sorts by this role, while its filter looks at the
    // text shown. With numeric keys 9 comes before 10; sorted as text, "10" would come first.
    item->setData(key, Qt::UserRole);
    item->setEditable(false);
    return item;
}

// A missing value gets an invalid key rather than 0, so that it is not sorted in among the real
// numbers.
QStandardItem* numberCell(const std::optional<double>& value) {
    return cell(numberText(value), value ? QVariant(*value) : QVariant());
}

QString joined(const std::vector<std::string>& parts) {
    QStringList list;
    for (const std::string& part : parts) {
        list << text(part);
    }
    return list.join(QStringLiteral("; "));
}

// The cell's text as a number of the program's syntax; nullopt for an empty cell. Throws
// std::invalid_argument for another text.
std::optional<double> cellNumber(const QTableWidgetItem* item) {
    // A cell that was never given an item is a null pointer in a QTableWidget; it counts as empty,
    // just like a cell holding only spaces.
    const QString given = item != nullptr ? item->text().trimmed() : QString();
    if (given.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> value = ParseDouble(given.toStdString());
    // Infinity and NaN are refused along with unreadable text, since neither can be a place or a
    // level. The exception carries the trimmed text itself, which onPositionEdited quotes in its
    // message.
    if (!value || !std::isfinite(*value)) {
        throw std::invalid_argument(given.toStdString());
    }
    return value;
}

}  // namespace

SiteScreen::SiteScreen(AppContext& context) : context_(context) {
    // Closing the window also deletes this object, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Site"));
    buildControls();
    resize(1100, 720);
}

// Called once, from the constructor. It builds the toolbar, the summary and the five tabs, and
// connects their signals to the methods below. The widgets are filled later, from the loaded site,
// by fillSoundings, fillPositions, project and fillSectionTable.
void SiteScreen::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    toolbar_ = new Toolbar(this, {{QStringLiteral("Print All"),
                                   QStringLiteral("Print"),
                                   QStringLiteral("Print the page of the site"),
                                   QStringLiteral(":/icons/print.svg"),
                                   {}},
                                  {QStringLiteral("Save PDF"),
                                   QStringLiteral("Pdf"),
                                   QStringLiteral("Save the page of the site as a PDF file"),
                                   QStringLiteral(":/icons/pdf.svg"),
                                   {}},
                                  {QStringLiteral("Help"),
                                   QStringLiteral("Help"),
                                   QString(),
                                   QStringLiteral(":/icons/help.svg"),
                                   {}},
                                  {QStringLiteral("Close"),
                                   QStringLiteral("Close"),
                                   QStringLiteral("Close the site"),
                                   QStringLiteral(":/icons/exit.svg"),
                                   {}}});
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    // The click arrives with a key, which onToolbarClick compares with the second text of each
    // button above ("Print", "Pdf", "Help", "Close"). Changing one of them means changing the
    // comparison too.
    connect(toolbar_, &Toolbar::buttonClicked, this, &SiteScreen::onToolbarClick);
    layout->addWidget(toolbar_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("SiteSummary"));
    summary_->setContentsMargins(8, 0, 8, 0);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SiteTabs"));
    layout->addWidget(tabs_, 1);

    // The soundings.
    auto* table = new QWidget(tabs_);
    auto* tableLayout = new QVBoxLayout(table);
    filter_ = new QLineEdit(table);
    filter_->setObjectName(QStringLiteral("SiteFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter: any part of a name, file, format, ..."));
    filter_->setClearButtonEnabled(true);
    tableLayout->addWidget(filter_);
    soundingsModel_ = new QStandardItemModel(0, kSoundingColumns.size(), table);
    soundingsModel_->setHorizontalHeaderLabels(kSoundingColumns);
    soundingsProxy_ = new QSortFilterProxyModel(table);
    soundingsProxy_->setSourceModel(soundingsModel_);
    // Has to be the role under which `cell` stores its key; with the default role, numbers would
    // be sorted by their text.
    soundingsProxy_->setSortRole(Qt::UserRole);
    // Column -1 makes the filter look in all columns, so a row stays when any of its cells holds
    // the text typed.
    soundingsProxy_->setFilterKeyColumn(-1);
    soundingsProxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The fixed-string slot takes the text literally, so a dot or a bracket in a file name needs
    // no escaping in the filter.
    connect(filter_, &QLineEdit::textChanged, soundingsProxy_,
            &QSortFilterProxyModel::setFilterFixedString);
    soundings_ = new QTableView(table);
    soundings_->setObjectName(QStringLiteral("SiteTable"));
    soundings_->setModel(soundingsProxy_);
    soundings_->setSortingEnabled(true);
    // Enabling sorting sorts the table at once by the header's current column. Column -1 takes
    // that back, so the rows start in the order of the site until the user clicks a header.
    soundings_->sortByColumn(-1, Qt::AscendingOrder);
    soundings_->setSelectionBehavior(QAbstractItemView::SelectRows);
    soundings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    soundings_->horizontalHeader()->setStretchLastSection(true);
    soundings_->verticalHeader()->hide();
    soundings_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(soundings_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view may be sorted or filtered, so its row number has to be mapped back to the
        // model's before it can index the soundings. fillSoundings adds the soundings first and
        // the failed files after them: with 5 soundings and 2 failures, rows 5 and 6 pass the end
        // of the soundings, and a double click there does nothing.
        const int row = soundingsProxy_->mapToSource(index).row();
        if (row >= 0 && static_cast<std::size_t>(row) < site_.soundings.size()) {
            const SiteSounding& s = site_.soundings[static_cast<std::size_t>(row)];
            // The intent carries one string: the file, a zero character and the location within
            // it. A path cannot hold a zero character, so the receiver can split the two without
            // ambiguity.
            std::string payload = s.file;
            payload += '\0';
            payload += s.location;
            emit intent(Intent(Intent::OpenSounding, payload));
        }
    });
    tableLayout->addWidget(soundings_);
    tabs_->addTab(table, QStringLiteral("Soundings"));

    // The positions, where the user places a sounding the file gives no place for.
    auto* placing = new QWidget(tabs_);
    auto* placingLayout = new QVBoxLayout(placing);
    auto* hint = new QLabel(
        QStringLiteral("A sounding without coordinates, or with coordinates in another system, "
                       "is placed where you give x and y here (in the site's system, in m)."),
        placing);
    hint->setWordWrap(true);
    placingLayout->addWidget(hint);
    // Six columns, one for each value of PositionColumn. Sorting stays off here, because the row
    // number is used directly as the index of the sounding.
    positions_ = new QTableWidget(0, 6, placing);
    positions_->setObjectName(QStringLiteral("PositionTable"));
    positions_->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("x"),
                                           QStringLiteral("y"), QStringLiteral("surface level"),
                                           QStringLiteral("source of x, y"),
                                           QStringLiteral("source of the level")});
    positions_->horizontalHeader()->setStretchLastSection(true);
    positions_->verticalHeader()->hide();
    positions_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The signal also comes when the program itself fills the cells, so fillPositions sets
    // `filling_` meanwhile and onPositionEdited returns at once when it is set.
    connect(positions_, &QTableWidget::cellChanged, this, &SiteScreen::onPositionEdited);
    placingLayout->addWidget(positions_);
    tabs_->addTab(placing, QStringLiteral("Positions"));

    // The map, with the line and the band.
    auto* mapPage = new QWidget(tabs_);
    auto* mapLayout = new QVBoxLayout(mapPage);
    auto* mapTools = new QHBoxLayout();
    drawButton_ = new QPushButton(QStringLiteral("Draw Line"), mapPage);
    drawButton_->setObjectName(QStringLiteral("DrawLine"));
    drawButton_->setCheckable(true);
    drawButton_->setToolTip(QStringLiteral(
        "Click the points of the section line on the map, from its start; click Draw Line "
        "again when done"));
    connect(drawButton_, &QPushButton::toggled, this, &SiteScreen::onDrawToggled);
    resetButton_ = new QPushButton(QStringLiteral("Least-Squares Line"), mapPage);
    resetButton_->setObjectName(QStringLiteral("ResetLine"));
    resetButton_->setToolTip(QStringLiteral("The line through the placed soundings again"));
    connect(resetButton_, &QPushButton::clicked, this, &SiteScreen::resetLine);
    auto* bandLabel = new QLabel(QStringLiteral("Band width (m):"), mapPage);
    bandBox_ = new QDoubleSpinBox(mapPage);
    bandBox_->setObjectName(QStringLiteral("BandWidth"));
    // The lower end, 0, doubles as "no band": the box shows its special text there, and project
    // turns 0 into nullopt. With one decimal the narrowest real band is 0.1 m.
    bandBox_->setRange(0.0, 1e6);
    bandBox_->setDecimals(1);
    bandBox_->setSpecialValueText(QStringLiteral("every sounding"));
    bandBox_->setToolTip(
        QStringLiteral("The soundings within half of it either side of the line are projected "
                       "onto it; 0 takes every placed sounding"));
    bandLabel->setBuddy(bandBox_);
    // The value also changes when openFiles sets the box back to 0 for a new site. `filling_`
    // holds off the projection then, as showSite does it once everything is reset.
    connect(bandBox_, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!filling_) {
            project();
        }
    });
    lineLabel_ = new QLabel(mapPage);
    lineLabel_->setObjectName(QStringLiteral("LineLabel"));
    mapTools->addWidget(drawButton_);
    mapTools->addWidget(resetButton_);
    mapTools->addSpacing(16);
    mapTools->addWidget(bandLabel);
    mapTools->addWidget(bandBox_);
    mapTools->addSpacing(16);
    mapTools->addWidget(lineLabel_, 1);
    mapLayout->addLayout(mapTools);
    map_ = new SiteMap(mapPage);
    connect(map_, &SiteMap::clicked, this, &SiteScreen::onMapClicked);
    mapLayout->addWidget(map_, 1);
    tabs_->addTab(mapPage, QStringLiteral("Map"));

    // The section.
    auto* sectionPage = new QWidget(tabs_);
    auto* sectionLayout = new QVBoxLayout(sectionPage);
    auto* sectionTools = new QHBoxLayout();
    auto* methodLabel = new QLabel(QStringLiteral("Method:"), sectionPage);
    methodBox_ = new QComboBox(sectionPage);
    methodBox_->setObjectName(QStringLiteral("SectionMethod"));
    for (const ClassificationMethod& method : ClassificationMethods()) {
        // The name shown and the key are kept apart: onMethodChosen reads the key from the item's
        // data and works with that. Both are passed with their sizes, so the conversion does not
        // depend on a terminating zero.
        methodBox_->addItem(
            QString::fromUtf8(method.displayName.data(),
                              static_cast<qsizetype>(method.displayName.size())),
            QString::fromLatin1(method.key.data(), static_cast<qsizetype>(method.key.size())));
    }
    // The first item added to an empty combo box becomes its current one, so the first method is
    // also the one the box shows at the start. The list of methods must not be empty, or front()
    // has nothing to refer to.
    method_ = std::string(ClassificationMethods().front().key);
    methodLabel->setBuddy(methodBox_);
    // `activated` comes from a choice by the user and not from setCurrentIndex. onMethodChosen can
    // therefore put the box back after a cancelled run without calling itself.
    connect(methodBox_, &QComboBox::activated, this, &SiteScreen::onMethodChosen);
    waterLabel_ = new QLabel(QStringLiteral("Water depth (m):"), sectionPage);
    waterBox_ = new QLineEdit(sectionPage);
    waterBox_->setObjectName(QStringLiteral("SectionWaterDepth"));
    waterBox_->setPlaceholderText(QStringLiteral("from each file"));
    waterBox_->setToolTip(
        QStringLiteral("The depth of the water table below the surface (negative: above it) "
                       "that the soil behaviour type works with; empty: each file's stated one"));
    waterBox_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("from each file")) +
                               24);
    waterLabel_->setBuddy(waterBox_);
    // editingFinished comes on Return and also when the box loses the focus, so the handler has to
    // expect calls with nothing changed.
    connect(waterBox_, &QLineEdit::editingFinished, this, &SiteScreen::onWaterDepthEdited);
    verticalLabel_ = new QLabel(sectionPage);
    verticalLabel_->setObjectName(QStringLiteral("SectionVertical"));
    verticalLabel_->setWordWrap(true);
    sectionTools->addWidget(methodLabel);
    sectionTools->addWidget(methodBox_);
    sectionTools->addSpacing(16);
    sectionTools->addWidget(waterLabel_);
    sectionTools->addWidget(waterBox_);
    sectionTools->addSpacing(16);
    sectionTools->addWidget(verticalLabel_, 1);
    sectionLayout->addLayout(sectionTools);
    chart_ = new SectionChart(sectionPage);
    sectionLayout->addWidget(chart_, 1);
    tabs_->addTab(sectionPage, QStringLiteral("Section"));

    // The section's data.
    auto* dataPage = new QWidget(tabs_);
    auto* dataLayout = new QVBoxLayout(dataPage);
    // The header labels are set in fillSectionTable, since two of them depend on whether the
    // section is drawn by elevation or by depth.
    sectionTable_ = new QTableWidget(0, 6, dataPage);
    sectionTable_->setObjectName(QStringLiteral("SectionTable"));
    sectionTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sectionTable_->verticalHeader()->hide();
    sectionTable_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    sectionTable_->horizontalHeader()->setStretchLastSection(true);
    dataLayout->addWidget(sectionTable_, 1);
    saveCsvButton_ = new QPushButton(QStringLiteral("Save CSV"), dataPage);
    saveCsvButton_->setObjectName(QStringLiteral("SaveCsv"));
    connect(saveCsvButton_, &QPushButton::clicked, this, &SiteScreen::saveCsv);
    auto* dataTools = new QHBoxLayout();
    dataTools->addStretch(1);
    dataTools->addWidget(saveCsvButton_);
    dataLayout->addLayout(dataTools);
    tabs_->addTab(dataPage, QStringLiteral("Section Data"));
}

void SiteScreen::onToolbarClick(const QString& key) {
    if (key == QLatin1String("Print")) {
        printPage();
    } else if (key == QLatin1String("Pdf")) {
        savePdf();
    } else if (key == QLatin1String("Help")) {
        emit intent(Intent::Help);
    } else if (key == QLatin1String("Close")) {
        emit intent(Intent::Closed);
    }
}

// Takes a choice packed into one string: a kind, then its arguments, with a zero character between
// them. "files", "a" and "b" joined that way open the two files a and b, while "folder" uses its
// first argument and ignores the rest. Any other kind does nothing.
void SiteScreen::take(const std::string& chosen) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is `<=` so that at least one part, perhaps an empty one, is stored even for an
    // empty string; parts.front() below relies on that.
    while (start <= chosen.size()) {
        // After the last separator find returns npos, which min brings down to the size of the
        // string. The part then runs to the end, and `start` becomes size + 1, which ends the
        // loop.
        const std::size_t end = std::min(chosen.find('\0', start), chosen.size());
        parts.push_back(chosen.substr(start, end - start));
        start = end + 1;
    }
    const std::string kind = parts.front();
    parts.erase(parts.begin());
    if (kind == "folder" && !parts.empty()) {
        openFolder(QFile::decodeName(QByteArray::fromStdString(parts.front())));
    } else if (kind == "files") {
        openFiles(parts);
    }
}

// Lists the folder and hands its files to openFiles. An unreadable folder and one without sounding
// files each get their own message, and both return before anything of the site shown is touched.
void SiteScreen::openFolder(const QString& folder) {
    const SoundingFolder listed = ListSoundingFolder(QFile::encodeName(folder).toStdString());
    if (!listed.failure.empty()) {
        context_.desktop.showMessage(this, Message::Icon::Critical, Desktop::applicationTitle(),
                                     QStringLiteral("The folder could not be read:\n%1\n\n%2")
                                         .arg(folder, text(listed.failure)));
        return;
    }
    if (listed.files.empty()) {
        context_.desktop.showMessage(
            this, Message::Icon::Critical, Desktop::applicationTitle(),
            QStringLiteral("The folder holds no sounding file:\n%1").arg(folder));
        return;
    }
    openFiles(listed.files);
}

// Loads and classifies into local variables and moves them into the members only when that has
// succeeded. A cancelled run, or one in which no sounding could be loaded, therefore leaves the
// former site, its columns and its section as they were. The method and the water depth chosen
// carry over to the new site; the line and the band do not.
void SiteScreen::openFiles(const std::vector<std::string>& files) {
    if (files.empty()) {
        return;
    }
    // Read as the open-file screen reads a file.
    const LoadOptions options = LoadOptionsOf(context_.ws);
    // Read before the background run starts, so that the work there uses this copy and not the
    // workspace.
    const Units units = ShownUnits(context_.ws);
    Desktop::Progress progress;
    Site site;
    std::vector<SiteColumn> columns;
    bool cancelled = false;
    // The work refers to the local variables here, and they are read right after the call. This
    // relies on runInBackground returning only when the work has ended.
    context_.desktop.runInBackground(
        this, QStringLiteral("Loading and classifying %1 files...").arg(files.size()), progress,
        [&] {
            // The first half of the bar is the loading, the second the classification.
            progress.total = 2 * files.size();
            SiteRunControl control;
            control.cancel = &progress.cancel;
            control.progress = [&](std::size_t done, std::size_t) { progress.done = done; };
            site = LoadSite(files, options, control);
            // When the loading was cancelled, the `||` skips the classification. Otherwise
            // classify starts at files.size() and spreads its soundings over as many steps again,
            // up to the total of twice the files.
            cancelled = site.cancelled || !classify(site, method_, water_, units, columns, progress,
                                                    files.size(), files.size());
        });
    // A Cancel pressed while the last files were finishing still cancels: the user asked for
    // no site.
    if (cancelled || progress.cancel) {
        context_.desktop.showMessage(
            this, Message::Icon::Information, Desktop::applicationTitle(),
            loaded()
                ? QStringLiteral("Loading the site was cancelled; the site shown before stays.")
                : QStringLiteral("Loading the site was cancelled."));
        return;
    }
    if (site.soundings.empty()) {
        QString reasons;
        // At most ten reasons are listed, so that a folder of hundreds of unreadable files does
        // not give a message taller than the screen.
        for (std::size_t i = 0; i < site.failures.size() && i < 10; ++i) {
            reasons += QStringLiteral("\n%1: %2")
                           .arg(text(site.failures[i].file), text(site.failures[i].reason));
        }
        context_.desktop.showMessage(
            this, Message::Icon::Critical, Desktop::applicationTitle(),
            QStringLiteral("No sounding of the site could be loaded.") + reasons);
        return;
    }
    // The site and its columns are replaced together, because columns_[i] belongs to
    // site_.soundings[i]. The units are kept with them, so that reclassify later works in those
    // this site was classified in, even if the choice has changed since.
    site_ = std::move(site);
    columns_ = std::move(columns);
    units_ = units;
    // A file that gives its units is worked in SI, the others in the chart units chosen.
    const auto inFeet = std::count_if(
        site_.soundings.begin(), site_.soundings.end(),
        [&](const SiteSounding& s) { return units == Units::English && s.fileUnits != Units::SI; });
    // Counts soundings, not files. Of 5 soundings, 0 in feet gives "m", 5 give "ft", and 2 give
    // the mixed text. With chart units other than English the count is 0.
    depthUnit_ = inFeet == 0 ? QStringLiteral("m")
                 : static_cast<std::size_t>(inFeet) == site_.soundings.size()
                     ? QStringLiteral("ft")
                     : QStringLiteral("m, ft in files of English units");
    waterLabel_->setText(QStringLiteral("Water depth (%1):").arg(depthUnit_));
    files_ = files.size();
    line_.reset();
    // Has to come before the Draw Line button is released below: onDrawToggled takes two or more
    // points still in `drawing_` as the section line, and these would belong to the former site.
    drawing_.clear();
    // Both setters below can send signals that lead to project. The flag holds those calls back,
    // so that the new site is projected once, by showSite.
    filling_ = true;
    bandBox_->setValue(0.0);
    drawButton_->setChecked(false);
    filling_ = false;
    showSite();
    if (!site_.failures.empty()) {
        context_.desktop.showMessage(
            this, Message::Icon::Information, Desktop::applicationTitle(),
            QStringLiteral("%1 of the files could not be loaded; the table lists each with the "
                           "reason.")
                .arg(site_.failures.size()));
    }
}

// Runs on the background thread: only the engine and the progress are touched.
bool SiteScreen::classify(const Site& site, const std::string& method, std::optional<double> water,
                          Units units, std::vector<SiteColumn>& columns,
                          Desktop::Progress& progress, std::size_t done, std::size_t total) {
    // Classified as `strativa-cli site --pdf` classifies, in the chart units chosen on the
    // open-file screen (SI for a file that gives its units), so that the page is the same.
    SiteClassifyOptions options;
    options.method = method;
    options.graphUnits = units;
    options.choices.waterDepth = water;
    // The source is set only together with a depth. Without one, both are left at their defaults,
    // and the depth each file states is used.
    if (water) {
        options.choices.waterDepthSource = "given";
    }
    // All soundings are classified, not just those on the current section. project can then pick
    // columns by sounding number whenever the line or the band changes, without classifying again.
    std::vector<std::size_t> every(site.soundings.size());
    for (std::size_t i = 0; i < every.size(); ++i) {
        every[i] = i;
    }
    SiteRunControl control;
    control.cancel = &progress.cancel;
    control.progress = [&](std::size_t finished, std::size_t soundings) {
        // Scales the soundings finished to the `total` steps that follow `done`. Loading 10 files
        // with 25 soundings in them, after 5 soundings the bar stands at 10 + 5 * 10 / 25 = 12 of
        // 20. The max keeps a count of 0 from dividing by zero.
        progress.done = done + finished * total / std::max<std::size_t>(soundings, 1);
    };
    bool cancelled = false;
    columns = ClassifySiteSoundings(site, every, options, control, &cancelled);
    return !cancelled;
}

// Classifies the loaded site again with another method or water depth. The two settings and the
// columns are stored together, and only after a complete run, so that they always describe the
// same classification. False means that nothing has changed, and the caller then has to put its
// control back.
bool SiteScreen::reclassify(const std::string& method, std::optional<double> water) {
    Desktop::Progress progress;
    progress.total = site_.soundings.size();
    std::vector<SiteColumn> columns;
    bool whole = false;
    context_.desktop.runInBackground(
        this, QStringLiteral("Classifying %1 soundings...").arg(site_.soundings.size()), progress,
        [&] {
            // Starting at 0 with the number of soundings as the total, the scaling in classify
            // comes to one step for each sounding. `site_` is read on the background thread here,
            // so it must not be changed while this runs.
            whole = classify(site_, method, water, units_, columns, progress, 0,
                             site_.soundings.size());
        });
    // A Cancel that comes too late to stop the classification still counts, as it does in
    // openFiles.
    if (!whole || progress.cancel) {
        return false;
    }
    method_ = method;
    water_ = water;
    columns_ = std::move(columns);
    project();
    return true;
}

void SiteScreen::onMethodChosen(int index) {
    const std::string method = methodBox_->itemData(index).toString().toStdString();
    if (method != method_ && loaded() && !reclassify(method, water_)) {
        // The section stays as it was, by the method it was drawn by.
        methodBox_->setCurrentIndex(methodBox_->findData(QString::fromStdString(method_)));
    }
}

// Turns the text of the box into a depth, with an empty box meaning nullopt. Text that is no
// number and a cancelled classification both end with the box showing the depth still in use, so
// that box and section agree.
void SiteScreen::onWaterDepthEdited() {
    const QString given = waterBox_->text().trimmed();
    std::optional<double> water;
    if (!given.isEmpty()) {
        water = ParseNumberText(given.toStdString());
        if (!water) {
            context_.desktop.showMessage(
                this, Message::Icon::Critical, Desktop::applicationTitle(),
                QStringLiteral("'%1' is not a depth: give the depth of the water table below "
                               "the surface as a number, or leave it empty for each file's.")
                    .arg(given));
            waterBox_->setText(water_ ? numberText(water_) : QString());
            return;
        }
    }
    // Two empty optionals compare equal as well, so leaving the box without a change starts no
    // classification.
    if (water == water_) {
        return;
    }
    if (!loaded()) {
        // With no site yet there is nothing to classify; openFiles uses the depth when it loads
        // one.
        water_ = water;
    } else if (!reclassify(method_, water)) {
        waterBox_->setText(water_ ? numberText(water_) : QString());
    }
}

// Refills all tabs from `site_`, after a load and after a position was given. Either can move the
// soundings on the map, so the map shows the whole site again instead of keeping its view.
void SiteScreen::showSite() {
    fillSoundings();
    fillPositions();
    project(false);
}

void SiteScreen::fillSoundings() {
    // Removing the rows keeps the column headers, which clear() would remove as well.
    soundingsModel_->removeRows(0, soundingsModel_->rowCount());
    for (const SiteSounding& s : site_.soundings) {
        // A copy, so that the reason for not being placed can be put first in the cell without
        // being added to the site's own warnings.
        std::vector<std::string> warnings = s.warnings;
        if (!s.placed) {
            warnings.insert(warnings.begin(), "unplaced: " + s.unplaced);
        }
        const QString crs = text(s.system);
        // The cells have to follow the order of kSoundingColumns. Depths and counts show a text
        // but sort by their number, and u2 sorts by 1 or 0.
        soundingsModel_->appendRow(
            {cell(text(s.name), text(s.name)), cell(text(s.file), text(s.file)),
             cell(text(s.format), text(s.format)), numberCell(s.header.x), numberCell(s.header.y),
             cell(crs, crs), numberCell(s.header.surfaceLevel),
             cell(text(MetreText(s.depthFrom)), s.depthFrom),
             cell(text(MetreText(s.depthTo)), s.depthTo),
             cell(QString::number(s.readings.size()), static_cast<qulonglong>(s.readings.size())),
             cell(s.header.hasU2 ? QStringLiteral("yes") : QStringLiteral("no"),
                  s.header.hasU2 ? 1 : 0),
             cell(joined(warnings), joined(warnings))});
    }
    // A file that could not be loaded keeps its row, empty but for its name and the reason.
    for (const SiteFailure& f : site_.failures) {
        const QString name =
            f.location.empty() ? QFileInfo(text(f.file)).fileName() : text(f.location);
        QList<QStandardItem*> row{cell(name, name), cell(text(f.file), text(f.file))};
        // Blank cells for the columns between the file and the warnings: with 12 columns, c runs
        // from 2 to 10, which makes 9 blanks, and with the two cells before and the reason after
        // them the row is full.
        for (int c = 2; c < kSoundingColumns.size() - 1; ++c) {
            row << cell(QString(), QVariant());
        }
        const QString reason = QStringLiteral("not loaded: ") + text(f.reason);
        row << cell(reason, reason);
        soundingsModel_->appendRow(row);
    }
    soundings_->resizeColumnsToContents();
    std::size_t placed = 0;
    for (const SiteSounding& s : site_.soundings) {
        placed += s.placed ? 1 : 0;
    }
    // `files_` is the number of files handed to openFiles, including those that failed. Placed and
    // unplaced add up to the soundings; the files not loaded are counted apart from them.
    summary_->setText(
        QStringLiteral("%1 soundings from %2 files: %3 placed (%4), %5 unplaced, %6 not loaded")
            .arg(site_.soundings.size())
            .arg(files_)
            .arg(placed)
            .arg(site_.system.empty() ? QStringLiteral("no named system") : text(site_.system))
            .arg(site_.soundings.size() - placed)
            .arg(site_.failures.size()));
    setWindowTitle(QStringLiteral("Site: %1 soundings").arg(site_.soundings.size()));
}

void SiteScreen::fillPositions() {
    // Each setItem below sends cellChanged. Without the flag, onPositionEdited would take the
    // filling for input by the user, give positions and fill the table again from within this
    // loop.
    filling_ = true;
    positions_->setRowCount(static_cast<int>(site_.soundings.size()));
    for (int row = 0; row < positions_->rowCount(); ++row) {
        const SiteSounding& s = site_.soundings[static_cast<std::size_t>(row)];
        const auto item = [&](int column, const QString& shown, bool editable) {
            auto* it = new QTableWidgetItem(shown);
            if (!editable) {
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            }
            positions_->setItem(row, column, it);
        };
        item(kName, text(s.name), false);
        // Coordinates in another system are not the site's: they are offered empty.
        const bool own = s.placed || !s.header.x || !s.header.y;
        // The coordinates are left out only when both are there and the sounding is still
        // unplaced. If the file gives just x, that x is shown and the user has only y to add.
        item(kX, own ? numberText(s.header.x) : QString(), true);
        item(kY, own ? numberText(s.header.y) : QString(), true);
        item(kLevel, numberText(s.header.surfaceLevel), true);
        item(kPositionSource,
             s.placed ? text(s.positionSource) : QStringLiteral("none: ") + text(s.unplaced),
             false);
        item(kLevelSource, s.levelSource.empty() ? QStringLiteral("none") : text(s.levelSource),
             false);
    }
    positions_->resizeColumnsToContents();
    filling_ = false;
}

// Passes on what the user typed, once it is complete. x and y count only as a pair: after typing x
// = 100 beside an empty y nothing happens yet, and typing y = 200 then places the sounding at
// (100, 200). A surface level stands alone, and the parts not edited stay nullopt in `given`.
void SiteScreen::onPositionEdited(int row, int column) {
    if (filling_ || row < 0 || static_cast<std::size_t>(row) >= site_.soundings.size()) {
        return;
    }
    GivenPosition given;
    try {
        if (column == kX || column == kY) {
            given.x = cellNumber(positions_->item(row, kX));
            given.y = cellNumber(positions_->item(row, kY));
            if (!given.x || !given.y) {
                return;  // placed once both are given
            }
        } else if (column == kLevel) {
            given.surfaceLevel = cellNumber(positions_->item(row, kLevel));
            if (!given.surfaceLevel) {
                return;
            }
        } else {
            return;
        }
    } catch (const std::invalid_argument& error) {
        context_.desktop.showMessage(
            this, Message::Icon::Critical, Desktop::applicationTitle(),
            QStringLiteral("'%1' is not a number in m.").arg(QString::fromStdString(error.what())));
        // Fills the table from the site again, which replaces the unreadable text with the value
        // in use.
        fillPositions();
        return;
    }
    // Only the site is changed here and `columns_` is kept, so the soundings must keep their
    // number and order: project finds the column of a sounding by its index.
    GivePosition(site_, static_cast<std::size_t>(row), given);
    showSite();
}

// Works out everything that depends on the line, the band, the positions or the classification:
// the section, the page, the map, the chart, the labels and the data table. It classifies nothing
// itself and relies on `columns_` holding an entry for each sounding of `site_`. Printing and
// saving later use the `section_` and `page_` it leaves behind.
void SiteScreen::project(bool keepView) {
    const std::optional<double> band =
        bandBox_->value() > 0.0 ? std::optional<double>(bandBox_->value()) : std::nullopt;
    QString problem;
    try {
        section_ = ProjectSite(site_, line_, band);
    } catch (const std::invalid_argument& error) {
        // Without a usable line the section is emptied and the method runs on. The chart and the
        // table then show nothing from the former section, while the map still shows the points,
        // and the labels give the problem.
        section_ = SiteSection{};
        section_.band = band;
        problem = line_ ? QStringLiteral("The line drawn is too short: ") + error.what()
                        : QStringLiteral(
                              "No line: fewer than two placed soundings at distinct "
                              "places. Draw one on the map or place them.");
    }
    // The columns of the section by reference: they are every sounding's, classified once.
    std::vector<const SiteColumn*> columns;
    columns.reserve(section_.columns.size());
    for (const SectionColumn& c : section_.columns) {
        // `sounding` is an index into both site_.soundings and `columns_`. columns[i] here belongs
        // to section_.columns[i], which the list of reasons below relies on. The pointers are
        // valid until `columns_` is replaced, so they are collected anew on each call.
        columns.push_back(&columns_[c.sounding]);
    }
    page_ = SitePageDataOf(site_, section_, columns, method_, line_.has_value(), files_);
    if (water_) {
        NoteGivenWaterDepth(page_, *water_, depthUnit_);
    }
    std::vector<SitePagePoint> points = page_.points;
    std::vector<std::pair<double, double>> line = page_.line;
    // While drawing, the map shows the points clicked so far instead of the section's line. That
    // way a first point is visible at once, although `line_` does not change before the second.
    if (drawButton_->isChecked()) {
        line.clear();
        for (const MapPoint& p : drawing_) {
            line.emplace_back(p.x, p.y);
        }
    }
    map_->setContent(points, line, section_.band, text(site_.system), keepView);
    lineLabel_->setText(
        problem.isEmpty()
            ? QStringLiteral("%1 line, %2 m long: %3 soundings on the section")
                  .arg(line_ ? QStringLiteral("Drawn") : QStringLiteral("Least-squares"))
                  .arg(section_.length, 0, 'f', 1)
                  .arg(section_.columns.size())
            : problem);
    chart_->setSection(page_);
    std::size_t failed = 0;
    std::size_t withoutBands = 0;
    for (const SiteColumn* c : columns) {
        failed += c->failure ? 1 : 0;
        // A sounding that failed is not counted again as one without bands, so the two numbers in
        // the text do not overlap.
        withoutBands += !c->failure && c->withoutBands ? 1 : 0;
    }
    QString vertical = section_.byElevation
                           ? QStringLiteral(
                                 "By elevation (m): every sounding on the section has "
                                 "a surface level.")
                           : QStringLiteral(
                                 "By depth (m): not every sounding on the section has "
                                 "a surface level.");
    if (failed > 0) {
        vertical += QStringLiteral(" %1 could not be classified and are left off.").arg(failed);
    }
    if (withoutBands > 0) {
        // Each reason once, with the soundings it holds for.
        std::vector<std::pair<std::string, QStringList>> reasons;
        // Collects the names under their reason, in the order in which the reasons first appear.
        // If A and C lack bands for one reason and B for another, the text reads "A, C: first
        // reason. B: second reason."
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i]->failure || !columns[i]->withoutBands) {
                continue;
            }
            auto same = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) {
                return r.first == *columns[i]->withoutBands;
            });
            if (same == reasons.end()) {
                // insert returns the position of the new entry. The old iterator could not be used
                // here, as it pointed to the end and growing the vector may move its contents.
                same = reasons.insert(reasons.end(), {*columns[i]->withoutBands, {}});
            }
            same->second << text(site_.soundings[section_.columns[i].sounding].name);
        }
        vertical += QStringLiteral(" %1 are drawn without bands:").arg(withoutBands);
        for (const auto& [reason, names] : reasons) {
            // A few names: the Soundings tab is where a long list belongs.
            QString shown = names.mid(0, 6).join(QStringLiteral(", "));
            // With 9 names, six are shown, followed by "and 3 more".
            if (names.size() > 6) {
                shown += QStringLiteral(" and %1 more").arg(names.size() - 6);
            }
            vertical += QStringLiteral(" %1: %2.").arg(shown, text(reason));
        }
    }
    verticalLabel_->setText(problem.isEmpty() ? page_.details + QStringLiteral(". ") + vertical
                                              : problem);
    // Comes after `section_` has been settled, since the table and the state of the Save CSV
    // button are taken from it.
    fillSectionTable();
}

void SiteScreen::fillSectionTable() {
    const QString vertical =
        section_.byElevation ? QStringLiteral("elevation") : QStringLiteral("depth");
    sectionTable_->setHorizontalHeaderLabels(
        {QStringLiteral("sounding"), QStringLiteral("file"), QStringLiteral("distance (m)"),
         QStringLiteral("offset (m)"), QStringLiteral("top %1 (m)").arg(vertical),
         QStringLiteral("bottom %1 (m)").arg(vertical)});
    // A shorter section drops the surplus rows. In the rows that stay, setItem deletes the old
    // item and takes ownership of the new one.
    sectionTable_->setRowCount(static_cast<int>(section_.columns.size()));
    for (int row = 0; row < sectionTable_->rowCount(); ++row) {
        const SectionColumn& c = section_.columns[static_cast<std::size_t>(row)];
        const SiteSounding& s = site_.soundings[c.sounding];
        const QStringList cells{text(s.name),
                                text(s.file),
                                text(MetreText(c.distance)),
                                text(MetreText(c.offset)),
                                text(MetreText(c.top)),
                                text(MetreText(c.bottom))};
        for (int column = 0; column < cells.size(); ++column) {
            sectionTable_->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    sectionTable_->resizeColumnsToContents();
    // An empty section, as project leaves when there is no usable line, has nothing to save.
    saveCsvButton_->setEnabled(!section_.columns.empty());
}

// Pressing the button starts with no points but leaves `line_` alone, so the section stays on its
// former line until two points have been clicked. Releasing it ends the drawing.
void SiteScreen::onDrawToggled(bool drawing) {
    map_->setDrawing(drawing);
    if (drawing) {
        drawing_.clear();
        lineLabel_->setText(QStringLiteral(
            "Click the points of the line from its start; click Draw Line again when done."));
        project();
        return;
    }
    // A line needs two points. With none or one clicked, the line in use before the drawing is
    // kept.
    if (drawing_.size() >= 2) {
        line_ = drawing_;
    }
    drawing_.clear();
    // openFiles and resetLine release the button with `filling_` set, because they have more to
    // reset first and project afterwards themselves.
    if (!filling_) {
        project();
    }
}

// Adds one point to the line being drawn. The first click just appears on the map, the second
// makes a line that the section is projected onto, and each further click extends it.
void SiteScreen::onMapClicked(double x, double y) {
    drawing_.push_back({x, y});
    if (drawing_.size() >= 2) {
        // The section follows the line as it is drawn.
        line_ = drawing_;
    }
    project();
}

void SiteScreen::resetLine() {
    filling_ = true;
    // Releasing the button can make onDrawToggled store the points drawn so far as `line_`. That
    // is why the line is reset after this step and not before it; the other way round, the drawn
    // line would come back.
    drawButton_->setChecked(false);
    filling_ = false;
    // With no line set, ProjectSite is given an empty optional, and the section goes back to the
    // least-squares line.
    line_.reset();
    drawing_.clear();
    project();
}

void SiteScreen::printPage() {
    std::unique_ptr<QPrinter> printer = context_.desktop.defaultPrinter();
    // Declared after the printer and so destroyed before it: the painter must not outlive the
    // device it paints on.
    QPainter painter;
    // The tests run in this order on purpose: the orientation has to be set before begin starts
    // the first page. If one of them fails, control falls through to the error message at the end.
    if (printer && printer->isValid() && printer->setPageOrientation(QPageLayout::Landscape) &&
        painter.begin(printer.get())) {
        // The pages the PDF has, one after the other.
        const QRectF page(0, 0, printer->width(), printer->height());
        // The division into pages depends on the printer's page size and resolution, so it is
        // worked out here for this printer. Both must be the same in the painting below.
        const auto pages = SiteSectionPages(page_, page, printer->resolution());
        bool taken = true;
        for (std::size_t number = 0; number < pages.size() && taken; ++number) {
            // begin has already opened the first page, so newPage is called only from the second
            // on: twice for three pages. If it fails, the loop stops.
            taken = number == 0 || printer->newPage();
            if (taken) {
                PaintSitePage(painter, page, printer->resolution(), page_, pages, number);
            }
        }
        // end comes first in the condition so that the painting is finished in any case, and the
        // printer's state is read after that.
        if (painter.end() && taken && printer->printerState() != QPrinter::Error) {
            return;
        }
    }
    context_.desktop.showMessage(this, Message::Icon::Critical, Desktop::applicationTitle(),
                                 QStringLiteral(" A Printing Error ...."));
}

void SiteScreen::savePdf() {
    const std::optional<QString> chosen = context_.desktop.chooseSaveFile(
        this, QStringLiteral("Save PDF"), QStringLiteral("PDF Files (*.pdf)"),
        QStringLiteral("site.pdf"));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    QString path = *chosen;
    // A name without a suffix gets one, so "site" becomes "site.pdf". A name like "site.v2"
    // already has the suffix "v2" and stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    const std::string target = QFile::encodeName(path).toStdString();
    std::vector<std::string> inputs;
    for (const SiteSounding& s : site_.soundings) {
        inputs.push_back(s.file);
    }
    // A page saved over a sounding of the site would lose the sounding.
    WriteOutcome outcome = CheckOutputTargets({target}, inputs);
    // `outcome` first holds the result of the check and then that of the writing, so one message
    // below serves for both. When the check fails, nothing is rendered or written.
    if (outcome.ok()) {
        try {
            const QByteArray bytes = RenderSitePdf(page_, SourceDateFromEnvironment().seconds);
            // The view points into `bytes`, which therefore has to live until the writing is done.
            outcome = WriteFileAtomically(target, std::string_view(bytes.data(), bytes.size()));
        } catch (const std::exception& error) {
            // An exception from rendering or writing becomes a failed outcome, so the user gets
            // the message below instead of the exception leaving the slot.
            outcome = {target, error.what()};
        }
    }
    if (!outcome.ok()) {
        context_.desktop.showMessage(
            this, Message::Icon::Critical, Desktop::applicationTitle(),
            QStringLiteral("The PDF file could not be written:\n") + text(outcome.message()));
    }
}

void SiteScreen::saveCsv() {
    const std::optional<QString> chosen = context_.desktop.chooseSaveFile(
        this, QStringLiteral("Save CSV"), QStringLiteral("CSV Files (*.csv)"),
        QStringLiteral("section.csv"));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const std::string target = QFile::encodeName(*chosen).toStdString();
    std::vector<std::string> inputs;
    for (const SiteSounding& s : site_.soundings) {
        inputs.push_back(s.file);
    }
    // As with the PDF, the target is compared with the files of the soundings before anything is
    // written.
    WriteOutcome outcome = CheckOutputTargets({target}, inputs);
    if (outcome.ok()) {
        // The rows come from `section_` as project last left it, so the file follows the same line
        // and band as the table in the tab.
        outcome = WriteFileAtomically(target, SectionCsv(site_, section_));
    }
    if (!outcome.ok()) {
        context_.desktop.showMessage(
            this, Message::Icon::Critical, Desktop::applicationTitle(),
            QStringLiteral("The CSV file could not be written:\n") + text(outcome.message()));
    }
}

}  // namespace strativa
