// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/ClassificationScreen.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/pages/ClassificationPage.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/Resizer.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartTestSupport.h"
#include "app/widgets/Toolbar.h"

namespace strativa::test {
namespace {

// Opens the classification screen from the profile through "Next" and compares its four charts
// with the grid of layers in rig.app.grid. A test loads a sounding into its own ChartScreenRig,
// opens the screen, and then reads the expected values back from the grid, so the tests pin how
// the charts are fed and in what order, not the classified numbers themselves. Further tests stop
// a plot half way, close and reopen the screen, and follow the charts onto a printed page.
const QString kSquared = QString(QChar(0x00B2));

TEST(ClassificationScreen, ShowsTheClassificationBesideTheLayerPanels) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "SI");
        ChartScreenRig rig;
        rig.loadSounding(english, 200);
        ClassificationScreen& screen = openFromProfile<ClassificationScreen>(rig, "Next");
        const DepthGrid& grid = rig.app.grid;
        const int n = grid.NumLayers;
        // The checks below read layer 2 and layer n as separate layers, so more than two are
        // needed for them to tell the ends from the middle.
        ASSERT_GT(n, 2);

        EXPECT_EQ(screen.windowTitle(), " Classification using: Zhang & Tumay (1999) - File: " +
                                            QString::fromStdString(rig.ws().LoadedFileName));
        EXPECT_EQ(screen.heading->objectName(), "Label1");
        EXPECT_EQ(screen.heading->text(), "Classification using: Zhang & Tumay (1999)");
        EXPECT_EQ(screen.findChild<QLineEdit*>("TxtTitle")->text(), "Harbour quay wall, berth 4");
        EXPECT_EQ(screen.findChild<QLineEdit*>("TxtGWT")->text(), "");
        EXPECT_EQ(screen.findChild<QLineEdit*>("TxtConeNo")->text(), "C10-118");
        // 0.8 × 14400 is 11520 twips, which is 768 pixels at 15 twips to the pixel.
        EXPECT_DOUBLE_EQ(screen.resizer->minimumWidthTwips(), 0.8 * 14400);
        EXPECT_EQ(rig.desktop.waitDepth, 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(screen.charts[i]->objectName(), QStringLiteral("ChartFX_%1").arg(i));
        }

        // The panels: layer means, one point per layer, in the chart units.
        const auto& tip = screen.charts[0]->state();
        EXPECT_EQ(tip.titles.at(2), english ? " Tip Resistance (ton/ft" + kSquared + ") "
                                            : QString(" Tip Resistance (MPa)"));
        EXPECT_EQ(tip.axes.at(0).title, english ? "Depth (ft)" : "Depth (m)");
        // Grid layers count from 1 and the series from 0, so index 1 holds layer 2.
        EXPECT_EQ(tip.series.at(0).axis2.at(1), double(grid.LayerQTip(2)));
        EXPECT_EQ(screen.charts[2]->state().series.at(0).axis2.back(), double(grid.LayerRatio(n)));
        // The axis maximum takes the depth of layer 1 and the minimum that of layer n, which puts
        // the top of the sounding at the maximum end.
        EXPECT_EQ(tip.axes.at(0).max, double(grid.LayerDepth(1)));
        EXPECT_EQ(tip.axes.at(0).min, double(grid.LayerDepth(n)));

        // The probability chart: fed deepest layer first, depth on axis 2.
        const ChartControl& soil = *screen.charts[3];
        // Unlike the panels, this chart carries the percentages on axis 0 and the depth on axis 2,
        // so the fixed range of 0 to 100 belongs to axis 0 and the layer depths bound axis 2.
        const auto& state = soil.state();
        EXPECT_EQ(soil.depthAxis(), 2);
        EXPECT_EQ(state.titles.at(2), " Probability of Soil Types");
        EXPECT_EQ(state.titleColours.at(2), 0xFF0000u);
        EXPECT_EQ(state.properties.at(7), 50);
        EXPECT_EQ(state.properties.at(5), 20);
        EXPECT_EQ(state.axes.at(0).min, 0.0);
        EXPECT_EQ(state.axes.at(0).max, 100.0);
        EXPECT_EQ(state.axes.at(2).max, double(grid.LayerDepth(1)));
        EXPECT_EQ(state.axes.at(2).min, double(grid.LayerDepth(n)));
        EXPECT_EQ(state.closedTransfers, (std::vector<std::int16_t>{1, 5}));
        EXPECT_EQ(state.redraws, 1);
        ASSERT_EQ(state.series.size(), 3u);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(state.series[s].setting, 1);
            ASSERT_EQ(state.series[s].axis2.size(), std::size_t(n));
            EXPECT_EQ(state.series[s].axis2.front(), double(grid.LayerDepth(n)));
            EXPECT_EQ(state.series[s].axis2.back(), double(grid.LayerDepth(1)));
        }
        for (int j = 0; j < n; ++j) {
            // Undoes the deepest-first order: with five layers, j = 0 reads layer 5 and j = 4
            // reads layer 1.
            const int layer = n - j;
            EXPECT_EQ(state.series[0].axis0[j], double(grid.ProbSand(layer)));
            EXPECT_EQ(state.series[1].axis0[j], double(grid.ProbSilt(layer)));
            EXPECT_EQ(state.series[2].axis0[j], double(grid.ProbClay(layer)));
            // The three shares are rounded separately, so their sum is compared with a tolerance
            // and not exactly.
            EXPECT_NEAR(
                state.series[0].axis0[j] + state.series[1].axis0[j] + state.series[2].axis0[j],
                100.0, 1e-3);
        }
        // The window starts at the first series setting, so the list also proves that nothing
        // comes between the settings, the titles, the fixed axis and the opening of the two
        // transfers.
        const QStringList ops = operationNames(soil);
        EXPECT_EQ(ops.mid(ops.indexOf("setSeriesSetting"), 11),
                  QStringList({"setSeriesSetting", "setSeriesSetting", "setSeriesSetting",
                               "setIntProperty", "setIntProperty", "setTitle", "setTitleColour",
                               "setAxisMin", "setAxisMax", "openDataEx", "openDataEx"}));
        // The depth limits are set after the values, and the transfers close after the redraw. A
        // plot that stops before its redraw therefore leaves both transfers open, which the
        // failing plot below relies on.
        EXPECT_EQ(ops.mid(ops.size() - 5),
                  QStringList({"setAxisMax", "setAxisMin", "redraw", "closeData", "closeData"}));
    }
}

TEST(ClassificationScreen, TwoLayersBoundTheProbabilityChartByBothLayers) {
    ChartScreenRig rig;
    // Three readings, at 0.1, 0.15 and 0.2 m. With two layers, the first and the last are the
    // whole grid, the smallest case these tests plot.
    rig.loadSounding(false, 3, 0.1f, 0.05f);  // down to 0.2 m: two layers
    ClassificationScreen& screen = openFromProfile<ClassificationScreen>(rig, "Next");
    ASSERT_EQ(rig.app.grid.NumLayers, 2);
    const auto& axis = screen.charts[3]->state().axes.at(2);
    EXPECT_EQ(axis.max, double(rig.app.grid.LayerDepth(1)));
    EXPECT_EQ(axis.min, double(rig.app.grid.LayerDepth(2)));
}

TEST(ClassificationScreen, AFailingPlotStopsOnlyItselfSilently) {
    ChartScreenRig rig;
    rig.loadSounding(true, 120);
    // Opening the screen comes first because the grid must hold its layers before one of its
    // arrays is cut short.
    openFromProfile<ClassificationScreen>(rig, "Next");
    // The probability arrays one layer short: the plot stops part way, without a message.
    rig.app.grid.ProbClay.assign(rig.app.grid.NumLayers - 1);
    // A separate chart drawn through ShowChart, so that the failure is not mixed up with the plots
    // the open screen has already drawn.
    ChartControl chart;
    EXPECT_NO_THROW(ShowChart(chart, SoilTypeChart(rig.app.grid), rig.app.counters));
    EXPECT_EQ(chart.state().redraws, 0);
    EXPECT_EQ(chart.state().openTransfers, (std::vector<std::int16_t>{1, 6}));
    EXPECT_TRUE(rig.desktop.messages.empty());
}

TEST(ClassificationScreen, BackAndReopenGiveTheSameChartsAndExitEndsTheProgram) {
    ChartScreenRig rig;
    rig.loadSounding(true, 150);
    auto* screen = &openFromProfile<ClassificationScreen>(rig, "Next");
    // A copy and not a reference, because Back closes the screen that owns the chart.
    const auto first = screen->charts[3]->state().series.at(1).axis0;
    click(screen->toolbar, "Back");
    EXPECT_EQ(rig.app.screens.find<ClassificationScreen>(), nullptr);
    ASSERT_NE(rig.app.screens.find<ProfileScreen>(), nullptr);

    // The earlier pointer belongs to the closed screen, so it is replaced before it is used again.
    screen = &openFromProfile<ClassificationScreen>(rig, "Next");
    EXPECT_EQ(screen->charts[3]->state().series.at(1).axis0, first);
    // Opened from the profile while the classification is showing, so that Exit has three screens
    // to close although it is pressed on one of them.
    click(rig.app.screens.find<ProfileScreen>()->toolbar, "Next2");
    ASSERT_NE(rig.app.screens.find<UVScreen>(), nullptr);
    click(screen->toolbar, "Exit");
    EXPECT_EQ(rig.app.screens.find<ClassificationScreen>(), nullptr);
    EXPECT_EQ(rig.app.screens.find<ProfileScreen>(), nullptr);
    EXPECT_EQ(rig.app.screens.find<UVScreen>(), nullptr);
    EXPECT_EQ(rig.desktop.quits, 1);
}

TEST(ClassificationScreen, PrintPreparesTheFourChartsAndPutsThemOnOnePage) {
    QTemporaryDir dir;
    ChartScreenRig rig;
    rig.loadSounding(true, 150);
    ClassificationScreen& screen = openFromProfile<ClassificationScreen>(rig, "Next");
    // With a path set here, the print goes to this PDF, which the checks below read back.
    rig.desktop.printerPdfPath = dir.filePath("printed.pdf");
    click(screen.toolbar, "Print");
    EXPECT_TRUE(rig.desktop.messages.empty());
    // The page's charts: 2.3 × 15 twips per pixel, rounded half to even.
    ASSERT_EQ(screen.logicalDpiY(), 96);
    const auto printed = printedPage(screen);
    ASSERT_EQ(printed->charts().size(), 4u);
    for (const auto& chart : printed->charts()) {
        EXPECT_TRUE(chart->state().printPrepared);
        EXPECT_EQ(chart->state().printSetting1, 256);
        // 2.3 × 15 is 34.5, which half-to-even rounding takes to 34 where rounding half up would
        // give 35.
        EXPECT_EQ(chart->state().printSetting2, 34);
    }
    const QString page = pdfText(*rig.desktop.printerPdfPath);
    EXPECT_TRUE(
        pdfInfo(*rig.desktop.printerPdfPath).contains(QRegularExpression("Pages:\\s+1\\n")));
    // Four charts, left to right by their title colours.
    EXPECT_TRUE(page.contains("P-2291"));
    const QImage image = pdfPageImage(*rig.desktop.printerPdfPath);
    ASSERT_FALSE(image.isNull());
    // The image is split into four equal columns. Blue shows in the first and the last because the
    // tip resistance and the probability chart share one title colour.
    EXPECT_EQ(columnsWithColour(image, 4, Qt::blue), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(columnsWithColour(image, 4, Qt::green),
              (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(columnsWithColour(image, 4, Qt::red), (std::vector<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace strativa::test
