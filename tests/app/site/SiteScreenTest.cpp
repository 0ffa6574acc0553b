// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/site/SiteScreen.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>

#include "app/intake/IntakeFixture.h"
#include "app/intake/OpenFileScreen.h"
#include "app/site/SectionChart.h"
#include "app/site/SiteMap.h"
#include "app/widgets/ChartTestSupport.h"
#include "app/widgets/Toolbar.h"

namespace strativa::test {
namespace {

// A GEF-CPT file at (x, y) with its surface level (none when empty): 80 readings from `from`
// every 0.02 m, soft clay over sand.
QByteArray gef(const QByteArray& xy, const QByteArray& level, double from) {
    QByteArray text =
        "#GEFID= 1, 1, 0\n#COLUMN= 3\n#COLUMNINFO= 1, m, penetration length, 1\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\n#COLUMNINFO= 3, MPa, local friction, 3\n";
    if (!xy.isEmpty()) {
        text += "#XYID= 31000, " + xy + "\n";
    }
    if (!level.isEmpty()) {
        text += "#ZID= 31000, " + level + "\n";
    }
    text += "#EOH=\n";
    for (int i = 0; i < 80; ++i) {
        const bool sand = i >= 40;
        text +=
            QByteArray::number(from + 0.02 * i, 'f', 2) + (sand ? " 9.5 0.05\n" : " 0.6 0.03\n");
    }
    return text;
}

class SiteScreenTest : public IntakeTest {
  protected:
    // Three soundings on and beside the x axis, one without coordinates, one unreadable.
    void SetUp() override {
        files = {writeFile("a.gef", gef("10, 5", "1.5", 0.02)),
                 writeFile("b.gef", gef("50, -3", "-1.25", 1.0)),
                 writeFile("c.gef", gef("90, 0", "0", 0.0)), writeFile("d.gef", gef("", "2", 0.0)),
                 writeFile("bad.gef", "#GEFID= 1, 1, 0\n#COLUMN= 3\n#EOH=\nnot numbers\n")};
    }

    // Open Site on the open-file screen, the files chosen in its dialog.
    SiteScreen* openSite() {
        desktop.openFilesReplies.push_back(files);
        auto& open = screens.show<OpenFileScreen>();
        QToolButton* button = open.findChild<Toolbar*>("Toolbar1")->button("OpenSite");
        EXPECT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        flush();
        return screens.find<SiteScreen>();
    }

    QStringList tableColumn(QTableWidget* table, int column) {
        QStringList cells;
        for (int row = 0; row < table->rowCount(); ++row) {
            cells << table->item(row, column)->text();
        }
        return cells;
    }

    // Types into a cell's editor as a person does: the editor opened, the text, Enter.
    void editCell(QTableWidget* table, int row, int column, const QString& text) {
        table->editItem(table->item(row, column));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        flush();
    }

    static QByteArray cliOutput(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(STRATIVA_CLI), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    QStringList files;
};

// Open Site loads in the background, lists every sounding (the unplaced and the unreadable with
// their reasons), sorts and filters; the section's Save CSV and Save PDF are what strativa-cli
// writes for the same files.
TEST_F(SiteScreenTest, OpensTheSiteAndWritesWhatTheCommandLineWrites) {
    SiteScreen* site = openSite();
    ASSERT_NE(site, nullptr);
    ASSERT_TRUE(site->loaded());
    EXPECT_EQ(desktop.backgroundLabels.size(), 1u);
    ASSERT_EQ(desktop.messages.size(), 1u);  // the unreadable file, named in the table
    EXPECT_TRUE(desktop.messages[0].text.startsWith("1 of the files could not be loaded"));

    auto* table = child<QTableView>(*site, "SiteTable");
    QAbstractItemModel* rows = table->model();
    ASSERT_EQ(rows->rowCount(), 5);
    const auto cellOf = [&](int row, int column) {
        return rows->index(row, column).data().toString();
    };
    EXPECT_EQ(cellOf(0, 3), "10");
    EXPECT_EQ(cellOf(0, 6), "1.5");
    EXPECT_EQ(cellOf(1, 7), "1");  // depth from
    EXPECT_EQ(cellOf(1, 8), "2.58");
    EXPECT_EQ(cellOf(1, 9), "80");
    EXPECT_TRUE(cellOf(3, 11).startsWith("unplaced: no coordinates in the file"));
    EXPECT_EQ(cellOf(4, 0), "bad.gef");
    EXPECT_TRUE(cellOf(4, 11).startsWith("not loaded: "));

    // Sorted by surface level with a click on its header: numbers, not texts.
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(6) + 5, header->height() / 2));
    QStringList byLevel;
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (!cellOf(row, 6).isEmpty()) {
            byLevel << cellOf(row, 0);
        }
    }
    EXPECT_EQ(byLevel, QStringList({"b.gef", "c.gef", "a.gef", "d.gef"}));
    auto* filter = child<QLineEdit>(*site, "SiteFilter");
    QTest::keyClicks(filter, "not loaded");
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(cellOf(0, 0), "bad.gef");

    const QStringList arguments = QStringList{"site", "--section"} + files;
    const QString csv = dir.filePath("section.csv");
    desktop.saveReplies.push_back(csv);
    click(child<QPushButton>(*site, "SaveCsv"));
    EXPECT_EQ(fileBytes(csv), cliOutput(arguments));
    EXPECT_EQ(tableColumn(child<QTableWidget>(*site, "SectionTable"), 0),
              QStringList({"a.gef", "b.gef", "c.gef"}));

    // Another method classifies the site again in the background: these files state no water
    // table, so the soil behaviour type draws each column without bands and says so.
    auto* method = child<QComboBox>(*site, "SectionMethod");
    method->setFocus();
    QTest::keyClick(method, Qt::Key_Down);
    flush();
    EXPECT_EQ(desktop.backgroundLabels.size(), 2u);
    EXPECT_TRUE(site->page().zones);
    EXPECT_TRUE(
        child<QLabel>(*site, "SectionVertical")->text().contains("3 are drawn without bands"));
    QTest::keyClick(method, Qt::Key_Up);
    flush();
    EXPECT_FALSE(site->page().zones);

    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    const QString pdf = dir.filePath("site.pdf");
    desktop.saveReplies.push_back(pdf);
    site->findChild<Toolbar*>("Toolbar1")->click("Pdf");
    const QString cliPdf = dir.filePath("cli.pdf");
    cliOutput(QStringList{"site", "--pdf", cliPdf} + files);
    qunsetenv("SOURCE_DATE_EPOCH");
    // The same page: the fonts may be embedded in another order, the page is the same.
    EXPECT_EQ(pdfText(pdf), pdfText(cliPdf));
    const QImage page = pdfPageImage(pdf, 100);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page, pdfPageImage(cliPdf, 100));
}

// Cancel in the progress window stops the loading; a site that never loaded closes again.
TEST_F(SiteScreenTest, CancelledLoadingLeavesNoSite) {
    desktop.onBackground = [](Desktop::Progress& progress) { progress.cancel = true; };
    EXPECT_EQ(openSite(), nullptr);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Loading the site was cancelled.");
}

// The user places the sounding without coordinates, draws the line by clicking the map, narrows
// the band, goes back to the least-squares line and opens a sounding with a double-click.
TEST_F(SiteScreenTest, PlacesDrawsTheLineAndOpensASounding) {
    SiteScreen* site = openSite();
    ASSERT_NE(site, nullptr);
    auto* positions = child<QTableWidget>(*site, "PositionTable");
    EXPECT_EQ(positions->item(3, 4)->text(), "none: no coordinates in the file");
    editCell(positions, 3, 1, "130");
    EXPECT_EQ(site->section().columns.size(), 3u);  // placed once both are given
    editCell(positions, 3, 2, "0");
    EXPECT_TRUE(site->site().soundings[3].placed);
    EXPECT_EQ(positions->item(3, 4)->text(), "given");
    EXPECT_EQ(positions->item(3, 5)->text(), "file");
    EXPECT_EQ(site->section().columns.size(), 4u);

    auto* tabs = child<QTabWidget>(*site, "SiteTabs");
    tabs->setCurrentIndex(2);
    site->resize(1000, 700);
    flush();
    auto* map = child<SiteMap>(*site, "SiteMap");
    click(child<QPushButton>(*site, "DrawLine"));
    for (const double x : {0.0, 140.0}) {
        const QPoint at(static_cast<int>(std::lround(map->xAxis->coordToPixel(x))),
                        static_cast<int>(std::lround(map->yAxis->coordToPixel(0.0))));
        QTest::mouseClick(map, Qt::LeftButton, {}, at);
    }
    click(child<QPushButton>(*site, "DrawLine"));
    EXPECT_TRUE(child<QLabel>(*site, "LineLabel")->text().startsWith("Drawn line"));
    const SiteSection& drawn = site->section();
    ASSERT_EQ(drawn.line.size(), 2u);
    ASSERT_EQ(drawn.columns.size(), 4u);
    // Within a pixel of the points clicked: distances 10, 50, 90 and 130 along y = 0.
    const double pixel = std::abs(map->xAxis->pixelToCoord(1) - map->xAxis->pixelToCoord(0));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(drawn.columns[i].distance, 10.0 + 40.0 * i, 2 * pixel);
    }
    // A band of 8 m leaves a.gef (5 m off the line) out.
    auto* band = child<QDoubleSpinBox>(*site, "BandWidth");
    band->setFocus();
    QTest::keyClick(band, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(band, "8");
    QTest::keyClick(band, Qt::Key_Return);
    EXPECT_EQ(tableColumn(child<QTableWidget>(*site, "SectionTable"), 0),
              QStringList({"b.gef", "c.gef", "d.gef"}));
    click(child<QPushButton>(*site, "ResetLine"));
    EXPECT_TRUE(child<QLabel>(*site, "LineLabel")->text().startsWith("Least-squares line"));

    auto* table = child<QTableView>(*site, "SiteTable");
    tabs->setCurrentIndex(0);
    flush();
    const QRect row = table->visualRect(table->model()->index(1, 0));
    // A double-click as the mouse gives it: a click, then the second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row.center());
    flush();
    ASSERT_NE(screens.find<OpenFileScreen>(), nullptr);
    EXPECT_EQ(ws.LoadedFileName, files[1].toStdString());
}

// The soil behaviour type with a water depth typed beside the method: the site is classified
// again with it and every column gets its bands; a text that is no number is refused, and an
// empty box goes back to each file's water table (these files state none). The zones' legend
// shows each name whole at the width of a screen and of a narrow window.
TEST_F(SiteScreenTest, TheWaterDepthGivenClassifiesTheSectionAgain) {
    SiteScreen* site = openSite();
    ASSERT_NE(site, nullptr);
    child<QTabWidget>(*site, "SiteTabs")->setCurrentIndex(3);
    auto* method = child<QComboBox>(*site, "SectionMethod");
    method->setFocus();
    QTest::keyClick(method, Qt::Key_Down);
    flush();
    auto* vertical = child<QLabel>(*site, "SectionVertical");
    EXPECT_TRUE(vertical->text().contains(
        "3 are drawn without bands: a.gef, b.gef, c.gef: The soil behaviour type needs the depth "
        "of the water table"))
        << vertical->text().toStdString();

    auto* water = child<QLineEdit>(*site, "SectionWaterDepth");
    const auto type = [&](const QString& text) {
        water->setFocus();
        QTest::keyClick(water, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(water, Qt::Key_Delete);
        QTest::keyClicks(water, text);
        QTest::keyClick(water, Qt::Key_Return);
        flush();
    };
    type("1.5");
    EXPECT_EQ(desktop.backgroundLabels.size(), 3u);
    EXPECT_FALSE(vertical->text().contains("without bands")) << vertical->text().toStdString();
    const SitePageData& page = site->page();
    ASSERT_TRUE(page.zones);
    ASSERT_EQ(page.columns.size(), 3u);
    // 1.5 m below surfaces at 1.5, -1.25 and 0 m.
    const double levels[] = {0.0, -2.75, -1.5};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(page.columns[i].layers.empty());
        ASSERT_TRUE(page.columns[i].water);
        EXPECT_DOUBLE_EQ(*page.columns[i].water, levels[i]);
    }
    EXPECT_TRUE(page.details.contains("; water table at 1.5 m depth (given)"))
        << page.details.toStdString();

    type("deep");
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_TRUE(desktop.messages[1].text.startsWith("'deep' is not a depth"));
    EXPECT_EQ(water->text(), "1.5");
    EXPECT_EQ(desktop.backgroundLabels.size(), 3u);

    // The legend at the width of a screen and of a narrow window: every name whole, in the
    // chart.
    auto* chart = child<SectionChart>(*site, "SectionChart");
    for (const int width : {1280, 640}) {
        site->resize(width, 800);
        flush();
        chart->replot();
        QCPLegend* legend = chart->legend;
        EXPECT_LE(legend->outerRect().right(), chart->width());
        int items = 0;
        for (int i = 0; i < legend->itemCount(); ++i) {
            QCPAbstractLegendItem* item = legend->item(i);
            if (item == nullptr) {
                continue;  // an empty cell of the last row
            }
            ++items;
            EXPECT_GE(item->outerRect().width(), item->minimumOuterSizeHint().width())
                << width << " px: " << i;
        }
        EXPECT_EQ(items, 11);
    }

    type("");
    EXPECT_EQ(desktop.backgroundLabels.size(), 4u);
    EXPECT_TRUE(vertical->text().contains("3 are drawn without bands"));
    EXPECT_FALSE(site->page().details.contains("given"));
}

}  // namespace
}  // namespace strativa::test
