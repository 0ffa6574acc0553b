// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/SbtScreen.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <set>

#include "app/pages/ChartPage.h"
#include "app/pages/SoundingReport.h"
#include "app/print/ReportPage.h"
#include "app/results/ProfileScreen.h"
#include "app/results/ProjectStrip.h"
#include "app/results/ResultTools.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartNavigator.h"
#include "app/widgets/ChartTestSupport.h"
#include "app/widgets/QtnFrChart.h"
#include "app/widgets/Toolbar.h"
#include "engine/classification/methods/NormalisedChart.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/output/CsvTables.h"

namespace strativa::test {
namespace {

// Chooses "Robertson & Campanella (19**)" in the Classify Soil drop-down of the profile.
SbtScreen* chooseRobertson(ChartScreenRig& rig) {
    auto& profile = rig.app.screens.show<ProfileScreen>();
    QMenu* menu = profile.toolbar->button("Next")->menu();
    EXPECT_NE(menu, nullptr);
    for (QAction* entry : menu->actions()) {
        if (entry->data().toString() == "Robertson") {
            entry->trigger();
        }
    }
    QApplication::processEvents();
    return rig.app.screens.find<SbtScreen>();
}

// Answers the water table question with `text`, or cancels it.
void answerWaterTable(ChartScreenRig& rig, std::optional<QString> text) {
    rig.desktop.onModal = [text](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "Dlg_WaterTable");
        auto* entry = dialog.findChild<QLineEdit*>("TxtWaterDepth");
        ASSERT_NE(entry, nullptr);
        if (!text) {
            dialog.reject();
            return;
        }
        entry->clear();
        QTest::keyClicks(entry, *text);
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    };
}

TEST(SbtScreen, OpensFromTheDropDownWithTheChainOfTheReadingsAsRead) {
    ChartScreenRig rig;
    rig.loadSounding(false, 120);
    rig.ws().QTip(10) = -0.5f;  // the profile cleans it to 1; the method keeps it
    answerWaterTable(rig, QStringLiteral("1.5"));
    SbtScreen* screen = chooseRobertson(rig);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->loaded());
    EXPECT_EQ(rig.desktop.modalRuns, 1);
    EXPECT_EQ(rig.ws().QTip(10), 1.0f);
    EXPECT_TRUE(screen->windowTitle().startsWith(" Soil Behaviour Type - File: "));
    ASSERT_EQ(screen->charts.size(), 5u);

    // The charts show the method's columns on the readings as read, water at 1.5 m.
    MethodChoices choices;
    choices.waterDepth = 1.5;
    MethodResults expected;
    ASSERT_TRUE(RobertsonMethod().run({rig.app.asRead, &rig.ws(), choices}, expected).ok());
    EXPECT_EQ(rig.app.asRead.QTip(10), -0.5f);
    const OneBasedArray<float>& ic = expected.find("Ic")->values;
    const auto& shown = screen->charts[3]->state().series.at(0).axis2;
    ASSERT_EQ(shown.size(), 120u);
    for (int i = 1; i <= 120; ++i) {
        if (std::isnan(ic(i))) {
            EXPECT_TRUE(std::isnan(shown[i - 1])) << i;
        } else {
            EXPECT_EQ(shown[i - 1], ic(i)) << i;
        }
    }
    EXPECT_TRUE(std::isnan(ic(10))) << "qt <= 0: no index";
    // qt and qc, Rf, u2 and u0, Ic and its five boundaries.
    EXPECT_EQ(screen->charts[0]->state().series.size(), 2u);
    EXPECT_EQ(screen->charts[2]->state().series.size(), 2u);
    EXPECT_EQ(screen->charts[3]->state().series.size(), 6u);
    EXPECT_EQ(screen->charts[3]->state().series.at(1).axis2.front(), double(1.31f));
}

TEST(SbtScreen, TakesAStatedWaterTableAndStaysClosedWithoutOne) {
    {
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        rig.ws().ProjGWT = "2.0 m";
        SbtScreen* screen = chooseRobertson(rig);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->loaded());
        EXPECT_EQ(rig.desktop.modalRuns, 0) << "nothing asked";
        // The strip says what the method took in place of the GWT text.
        EXPECT_EQ(screen->projectStrip->findChild<QLabel*>("Label_5")->text(), "Used:");
        EXPECT_EQ(screen->projectStrip->TxtGWT->text(),
                  "GWT 2 m (from project information); a = 0.8 (assumed)");
    }
    {
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        answerWaterTable(rig, std::nullopt);
        EXPECT_EQ(chooseRobertson(rig), nullptr);
        ASSERT_EQ(rig.desktop.messages.size(), 1u);
        EXPECT_EQ(rig.desktop.messages[0].text,
                  "The soil behaviour type needs the depth of the water table");
    }
    {
        // Water above the ground is a negative depth.
        ChartScreenRig rig;
        rig.loadSounding(true, 60);
        answerWaterTable(rig, QStringLiteral("-3"));
        SbtScreen* screen = chooseRobertson(rig);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->loaded());
        EXPECT_EQ(screen->projectStrip->TxtGWT->text(), "GWT -3 ft (given); a = 0.8 (assumed)");
    }
}

// The table holds every reading's row exactly as `classify --method robertson` writes it.
TEST(SbtScreen, ItsTableIsTheMethodsCsv) {
    ChartScreenRig rig;
    rig.loadSounding(false, 40);
    rig.ws().ProjGWT = "1.0";
    SbtScreen* screen = chooseRobertson(rig);
    ASSERT_NE(screen, nullptr);
    click(screen->toolbar, "Table");
    DataTableDialog* table = screen->tools->table();
    ASSERT_NE(table, nullptr);
    MethodChoices choices;
    choices.waterDepth = 1.0;
    MethodResults expected;
    ASSERT_TRUE(RobertsonMethod().run({rig.app.asRead, &rig.ws(), choices}, expected).ok());
    const ClassificationMethod& method = RobertsonMethod();
    std::string csv = ResultsCsvHeader(method.columns, method.tableRows);
    AppendResultRows(csv, expected, method.tableRows);
    EXPECT_EQ(table->csv(), csv);
    EXPECT_EQ(table->table()->model()->rowCount(), 40);
    EXPECT_TRUE(csv.starts_with("index,depth,qc,fs,u2,qt,Rf,gamma,"));
}

// Saves the report from `from` and returns the number of pages written.
template <class From>
int reportPages(ChartScreenRig& rig) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    rig.desktop.saveReplies.push_back(path);
    rig.app.flow.handle<From>(Intent::SaveReport);
    const QRegularExpressionMatch pages =
        QRegularExpression("Pages:\\s+(\\d+)\\n").match(pdfInfo(path));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

TEST(SbtScreen, SaveReportAddsItsPageWhenTheSoundingWasClassifiedThisWay) {
    {
        // No water table, no screen: the three pages.
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        rig.app.screens.show<ProfileScreen>();
        EXPECT_EQ(reportPages<ProfileScreen>(rig), 3);
        // Saved, it says why the fourth page is missing; cancelled, it says nothing.
        ASSERT_EQ(rig.desktop.messages.size(), 1u);
        EXPECT_EQ(rig.desktop.messages[0].icon, Message::Icon::Information);
        EXPECT_TRUE(rig.desktop.messages[0].text.startsWith(
            "The report holds the three pages of the sounding: no water table is known, so the "
            "soil behaviour type page is left out."))
            << rig.desktop.messages[0].text.toStdString();
        rig.desktop.messages.clear();
        rig.desktop.saveReplies.push_back(std::nullopt);
        rig.app.flow.handle<ProfileScreen>(Intent::SaveReport);
        EXPECT_TRUE(rig.desktop.messages.empty());
    }
    {
        // A stated water table classifies it without the screen.
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        rig.ws().ProjGWT = "2.0";
        rig.app.screens.show<ProfileScreen>();
        EXPECT_EQ(reportPages<ProfileScreen>(rig), 4);
        EXPECT_TRUE(rig.desktop.messages.empty());
    }
    {
        // The water table answered on the screen: its results give the fourth page.
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        answerWaterTable(rig, QStringLiteral("1.5"));
        ASSERT_NE(chooseRobertson(rig), nullptr);
        EXPECT_EQ(reportPages<SbtScreen>(rig), 4);
        EXPECT_TRUE(rig.desktop.messages.empty());
    }
}

// A piezocone sounding: the rig's clay over sand, u2 rising with depth, water at 1 m.
SbtScreen* openPiezocone(ChartScreenRig& rig, int count = 60) {
    rig.loadSounding(false, count);
    for (int i = 1; i <= count; ++i) {
        rig.ws().PoreU2(i) = 0.02f * static_cast<float>(rig.ws().Depth(i));
    }
    rig.ws().ProjGWT = "1.0";
    return chooseRobertson(rig);
}

// The method's results for the rig's readings as read with `choices`, water at 1 m.
MethodResults expectedResults(ChartScreenRig& rig, MethodChoices choices) {
    choices.waterDepth = 1.0;
    MethodResults expected;
    EXPECT_TRUE(RobertsonMethod().run({rig.app.asRead, &rig.ws(), choices}, expected).ok());
    return expected;
}

std::vector<double> shownValues(const ChartControl& chart, int series = 0) {
    return chart.state().series.at(static_cast<std::size_t>(series)).axis2;
}

std::vector<double> column(const MethodResults& results, const char* name) {
    const OneBasedArray<float>& values = results.find(name)->values;
    return std::vector<double>(values.data(), values.data() + values.size());
}

// NaN never equals itself: compare the texts of the numbers.
QStringList texts(const std::vector<double>& values) {
    QStringList out;
    for (const double v : values) {
        out << QString::number(v, 'g', 17);
    }
    return out;
}

TEST(SbtScreen, ShowsTheZonesAsBandsAndEveryReadingOnTheQtnFrChartWithTheNineZonesNamed) {
    ChartScreenRig rig;
    SbtScreen* screen = openPiezocone(rig);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->loaded());
    const MethodResults expected = expectedResults(rig, {});

    // The zone bands: the method's zone of every reading, in the nine zones' colours and names.
    const ChartControl& bands = *screen->charts[4];
    EXPECT_EQ(bands.objectName(), "ChartFX5");
    EXPECT_EQ(texts(shownValues(bands)), texts(column(expected, "zone")));
    const QStringList names{"1 sensitive fine grained",
                            "2 organic soils \u2013 clay",
                            "3 clays \u2013 silty clay to clay",
                            "4 silt mixtures \u2013 clayey silt to silty clay",
                            "5 sand mixtures \u2013 silty sand to sandy silt",
                            "6 sands \u2013 clean sand to silty sand",
                            "7 gravelly sand to dense sand",
                            "8 very stiff sand to clayey sand",
                            "9 very stiff fine grained"};
    QStringList bandNames;
    std::set<ChartColour> colours;
    for (const ChartControl::Band& band : bands.bands()) {
        bandNames << band.label;
        colours.insert(band.colour);
    }
    EXPECT_EQ(bandNames, names);
    EXPECT_EQ(colours.size(), 9u) << "nine colours apart";
    // The readout names the zone under the pointer: clay above, sand below.
    const std::vector<double> zoneColumn = column(expected, "zone");
    const std::set<double> zones(zoneColumn.begin(), zoneColumn.end());
    ASSERT_GE(zones.size(), 2u);
    const double deep = rig.ws().Depth(58);
    const int deepZone = static_cast<int>(column(expected, "zone")[57]);
    EXPECT_EQ(bands.readingsAt(deep).at(0).label, names[deepZone - 1]);
    EXPECT_TRUE(screen->tools->navigator().readoutText(deep).contains(names[deepZone - 1]));

    // The Qtn-Fr chart: every reading with a zone, where Fr and Qtn put it, its lines and legend.
    const QtnFrPlot& plot = screen->qtnFr->plot();
    EXPECT_EQ(screen->qtnFr->objectName(), "ChartQtnFr");
    const std::vector<double> fr = column(expected, "Fr");
    const std::vector<double> qtn = column(expected, "Qtn");
    std::size_t k = 0;
    for (std::size_t i = 0; i < fr.size(); ++i) {
        if (std::isnan(column(expected, "zone")[i])) {
            continue;
        }
        ASSERT_LT(k, plot.points.size());
        EXPECT_EQ(plot.points[k].Fr, fr[i]);
        EXPECT_EQ(plot.points[k].Qtn, qtn[i]);
        EXPECT_EQ(plot.points[k].depth, double(rig.ws().Depth(static_cast<int>(i) + 1)));
        ++k;
    }
    EXPECT_EQ(k, plot.points.size());
    EXPECT_GT(k, 50u);
    QStringList legend;
    for (const QtnFrPlot::Zone& zone : plot.zones) {
        legend << zone.label;
        EXPECT_EQ(zone.colour, bands.bands()[static_cast<std::size_t>(zone.zone - 1)].colour);
    }
    EXPECT_EQ(legend, names);
    std::size_t pieces = 0;
    for (const ChartBoundary& line : NormalisedChartBoundaries()) {
        pieces += line.pieces.size();
    }
    EXPECT_EQ(plot.lines.size(), pieces);

    // It follows the depth charts: zoomed in, it shows the readings in view; the pointer at a
    // depth rings the reading there.
    ChartNavigator& navigator = screen->tools->navigator();
    navigator.zoom(deep, 6);
    ASSERT_TRUE(navigator.view().has_value());
    const std::vector<QtnFrPlot::Point> shown = screen->qtnFr->shownPoints();
    EXPECT_LT(shown.size(), plot.points.size());
    for (const QtnFrPlot::Point& p : shown) {
        EXPECT_TRUE(p.depth >= navigator.view()->first && p.depth <= navigator.view()->second);
    }
    screen->qtnFr->setMarkedDepth(deep);
    ASSERT_TRUE(screen->qtnFr->marked().has_value());
    EXPECT_EQ(screen->qtnFr->marked()->depth, deep);
    navigator.reset();
    EXPECT_EQ(screen->qtnFr->shownPoints().size(), plot.points.size());
}

// Types into an entry and presses Enter.
void enter(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
    QApplication::processEvents();
}

TEST(SbtScreen, TheAreaRatioAndUnitWeightEntriesClassifyAgain) {
    ChartScreenRig rig;
    SbtScreen* screen = openPiezocone(rig);
    ASSERT_NE(screen, nullptr);
    screen->show();
    EXPECT_EQ(screen->projectStrip->TxtGWT->text(),
              "GWT 1 m (from project information); a = 0.8 (assumed)");
    EXPECT_TRUE(screen->TxtAreaRatio->text().isEmpty());
    EXPECT_EQ(screen->TxtAreaRatio->placeholderText(), "0.8 (assumed)");

    MethodChoices given;
    given.areaRatio = 0.7;
    enter(screen->TxtAreaRatio, "0.7");
    EXPECT_EQ(screen->projectStrip->TxtGWT->text(),
              "GWT 1 m (from project information); a = 0.7 (given)");
    EXPECT_EQ(texts(shownValues(*screen->charts[0])),
              texts(column(expectedResults(rig, given), "qt")));
    EXPECT_EQ(texts(column(screen->results(), "Ic")),
              texts(column(expectedResults(rig, given), "Ic")));

    given.unitWeight = 19.5;
    enter(screen->TxtUnitWeight, "19.5");
    EXPECT_EQ(
        screen->projectStrip->TxtGWT->text(),
        "GWT 1 m (from project information); a = 0.7 (given); \u03B3 = 19.5 kN/m\u00B3 (given)");
    EXPECT_EQ(texts(column(screen->results(), "sigma_v0")),
              texts(column(expectedResults(rig, given), "sigma_v0")));
    EXPECT_EQ(texts(column(screen->results(), "zone")), texts(shownValues(*screen->charts[4])));

    // A value the method does not take is refused; the entry and the results stay.
    const QStringList before = texts(column(screen->results(), "Ic"));
    for (const char* wrong : {"1.5", "0", "x", "0,7"}) {
        rig.desktop.messages.clear();
        enter(screen->TxtAreaRatio, wrong);
        ASSERT_EQ(rig.desktop.messages.size(), 1u) << wrong;
        EXPECT_EQ(rig.desktop.messages[0].text,
                  QStringLiteral("The area ratio a needs a number above 0 and at most 1, not '") +
                      wrong + "'");
        EXPECT_EQ(screen->TxtAreaRatio->text(), "0.7") << wrong;
        EXPECT_EQ(texts(column(screen->results(), "Ic")), before);
    }
    rig.desktop.messages.clear();
    enter(screen->TxtUnitWeight, "-3");
    ASSERT_EQ(rig.desktop.messages.size(), 1u);
    EXPECT_EQ(screen->TxtUnitWeight->text(), "19.5");

    // Emptied, both go back to the method's own.
    enter(screen->TxtAreaRatio, "");
    enter(screen->TxtUnitWeight, "");
    EXPECT_EQ(screen->projectStrip->TxtGWT->text(),
              "GWT 1 m (from project information); a = 0.8 (assumed)");
    EXPECT_EQ(texts(column(screen->results(), "Ic")),
              texts(column(expectedResults(rig, {}), "Ic")));
}

// The Used box is as wide as its text, at the smallest and the widest window, and takes no
// room from the project's own boxes.
TEST(SbtScreen, TheUsedBoxShowsItsWholeText) {
    for (const QSize size : {QSize(820, 600), QSize(1536, 864)}) {
        ChartScreenRig rig;
        SbtScreen* screen = openPiezocone(rig);
        ASSERT_NE(screen, nullptr);
        screen->show();
        screen->resize(size);
        QApplication::processEvents();
        QLineEdit* used = screen->projectStrip->TxtGWT;
        EXPECT_GE(used->width(), used->fontMetrics().horizontalAdvance(used->text()) + 4)
            << size.width();
        // The project's own boxes keep room for a few words.
        for (const QLineEdit* box :
             {screen->projectStrip->TxtProjNum, screen->projectStrip->TxtConeNo}) {
            EXPECT_GE(box->width(), box->fontMetrics().averageCharWidth() * 10) << size.width();
        }
    }
}

TEST(SbtScreen, ItsPageHasTheDepthChartsAndTheQtnFrChartSideBySide) {
    ChartScreenRig rig;
    SbtScreen* screen = openPiezocone(rig);
    ASSERT_NE(screen, nullptr);
    const std::unique_ptr<ChartPage> drawn = screen->printedPage();
    const ReportPage page = drawn->page();
    ASSERT_EQ(page.panels.size(), 6u);
    double shares = 0.0;
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(page.panels[k].drawing, drawn->charts()[k].get());
        shares += page.panels[k].share;
    }
    EXPECT_EQ(page.panels[5].drawing, drawn->qtnFr());
    EXPECT_GT(page.panels[5].share, 0.4) << "the Qtn-Fr chart is the widest";
    EXPECT_DOUBLE_EQ(shares + page.panels[5].share, 1.0);
    EXPECT_EQ(drawn->qtnFr()->plot().points.size(), screen->qtnFr->plot().points.size());

    // Laid out by the shares, side by side, under the header and above the footer.
    const ReportLayout layout =
        LayoutReport({3300, 2400, 300.0, 300.0}, rig.ws(), page.count, {}, {0.5, 0.2, 0.3});
    ASSERT_EQ(layout.charts.size(), 3u);
    EXPECT_EQ(layout.charts[1].left, layout.charts[0].right);
    EXPECT_NEAR(layout.charts[2].right, layout.Wp / layout.tx, 1.0);
    EXPECT_NEAR(layout.charts[0].right - layout.charts[0].left,
                0.5 * layout.Wp / layout.tx - layout.u, 1.0);

    // Drawn, the page shows the colour of every zone the sounding has.
    const QImage image = RenderReportImage(rig.ws(), page, 60);
    ASSERT_FALSE(image.isNull());
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seen.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    const std::vector<double> zone = column(screen->results(), "zone");
    for (const double z : std::set<double>(zone.begin(), zone.end())) {
        if (std::isnan(z)) {
            continue;
        }
        const QColor colour =
            screen->charts[4]->bands()[static_cast<std::size_t>(z) - 1].colour.qColor();
        EXPECT_TRUE(seen.count(colour.rgb() & 0xFFFFFF)) << "zone " << z;
    }
    // The report's soil behaviour type page is the same page.
    const SoundingReport report(rig.ws(), {FindPageKind("sbt")}, {},
                                [screen](const MethodInput&, MethodResults& results) {
                                    results = screen->results();
                                    return ClassifyOutcome{};
                                });
    ASSERT_TRUE(report.ok());
    ASSERT_EQ(report.pages().size(), 1u);
    EXPECT_EQ(report.pages()[0].panels.size(), 6u);
}

}  // namespace
}  // namespace strativa::test
