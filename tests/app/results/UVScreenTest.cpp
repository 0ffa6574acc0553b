// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/UVScreen.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/pages/UVPage.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartTestSupport.h"
#include "app/widgets/Toolbar.h"
#include "engine/classification/methods/ZhangTumayMethod.h"

namespace strativa::test {
namespace {

// Each index axis is padded by one unit on both sides of the values plotted against it, on the
// single charts and on the combined one. The grid is made by hand, so the limits can be worked out
// from its four layers.
TEST(UVScreen, IndexAxesReachOneUnitBeyondTheValues) {
    ChartScreenRig rig;
    rig.loadSounding(true);
    // The screen opens on the loaded sounding and the grid is replaced afterwards, so the
    // expectations rest on the charts that `fill` draws, not on the screen's own.
    openFromProfile<UVScreen>(rig, "Next2");
    // U spans 0.5 to 2.0 and V 3.0 to 6.0, neither at the first layer.
    rig.app.grid = makeGrid({{1.0f, 0, 0, 0, 1.0f, 4.0f, 0, 0, 0},
                             {2.0f, 0, 0, 0, 0.5f, 6.0f, 0, 0, 0},
                             {3.0f, 0, 0, 0, 2.0f, 3.0f, 0, 0, 0},
                             {4.0f, 0, 0, 0, 1.5f, 5.0f, 0, 0, 0}});
    ChartControl u, v, both;
    // Works out results and page anew from whatever grid the rig holds at the time of the call, so
    // a replaced grid takes effect with the next call. Charts are paired with the page's by
    // position: U, V, combined. A list of one therefore gets the U chart.
    const auto fill = [&rig](std::initializer_list<ChartControl*> charts) {
        const MethodResults results = ZhangTumayResults(rig.app.grid, ShownUnits(rig.ws()));
        const PageDescription page = UVPage(rig.ws(), results);
        std::size_t k = 0;
        for (ChartControl* chart : charts) {
            ShowChart(*chart, page.charts[k++], rig.app.counters);
        }
    };
    fill({&u, &v, &both});
    // 0.5 - 1 = -0.5 and 2.0 + 1 = 3.0. Halves and quarters are exact in binary floating point, so
    // plain equality holds here.
    EXPECT_EQ(u.state().axes.at(2).min, -0.5);
    EXPECT_EQ(u.state().axes.at(2).max, 3.0);
    EXPECT_EQ(v.state().axes.at(2).min, 2.0);
    EXPECT_EQ(v.state().axes.at(2).max, 7.0);
    // The combined axis covers both series: its low end comes from U (0.5 - 1) and its high end
    // from V (6.0 + 1).
    EXPECT_EQ(both.state().axes.at(2).min, -0.5);
    EXPECT_EQ(both.state().axes.at(2).max, 7.0);
    // The depth axes run from the first layer to the last.
    for (const ChartControl* chart : {&u, &v, &both}) {
        // Depth runs backwards: the axis maximum is the shallowest layer and the minimum the
        // deepest, so max is smaller than min.
        EXPECT_EQ(chart->state().axes.at(0).max, 1.0);
        EXPECT_EQ(chart->state().axes.at(0).min, 4.0);
    }

    // All layers with the same U: the U axis spans that value ± 1.
    rig.app.grid =
        makeGrid({{1.0f, 0, 0, 0, 2.25f, 4.0f, 0, 0, 0}, {2.0f, 0, 0, 0, 2.25f, 4.0f, 0, 0, 0}});
    // A new chart, so that no limits left from the first fill can meet the expectations. Values
    // without any spread still get an axis two units long: 2.25 - 1 = 1.25 to 2.25 + 1 = 3.25.
    ChartControl flat;
    fill({&flat});
    EXPECT_EQ(flat.state().axes.at(2).min, 1.25);
    EXPECT_EQ(flat.state().axes.at(2).max, 3.25);
}

TEST(UVScreen, PlotsUAndVOfEveryLayerAgainstDepth) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "SI");
        ChartScreenRig rig;
        rig.loadSounding(english, 160);
        UVScreen& screen = openFromProfile<UVScreen>(rig, "Next2");
        const DepthGrid& grid = rig.app.grid;
        // The grid counts layers from 1 to n, while the chart's series count from 0.
        const int n = grid.NumLayers;

        EXPECT_EQ(screen.windowTitle(),
                  " U and V Plot - File: " + QString::fromStdString(rig.ws().LoadedFileName));
        EXPECT_EQ(screen.findChild<QLineEdit*>("TxtProjNum")->text(), "P-2291");
        EXPECT_EQ(screen.findChild<QLineEdit*>("TxtDate")->text(), "14/03/2024 09:30");
        EXPECT_TRUE(screen.findChild<QLineEdit*>("TxtGWT")->font().bold());
        EXPECT_EQ(screen.findChild<QLineEdit*>("TxtGWT")->font().pointSize(), 9);
        EXPECT_NE(screen.findChild<QWidget*>("Image1"), nullptr);

        // Holds what differs from chart to chart; what all three share is checked in the loop
        // body. `texts` and `colours` run in parallel, one entry for each series, and must be
        // equally long.
        struct Expected {
            const ChartControl* chart;
            QString title;
            std::uint32_t titleColour;
            std::vector<QString> texts;
            std::vector<std::uint32_t> colours;
        };
        // Colours are written blue, green, red from the high byte down: 0xFF0000 is blue, 0x0000FF
        // red and 0x000080 dark red. The print test below looks for the same colours on paper.
        for (const Expected& e : std::vector<Expected>{
                 {screen.charts[0], "Soil Classification Index U", 0xFF0000, {"u"}, {0xFF0000}},
                 {screen.charts[1], "Soil In-situ Index V", 0x000080, {"v"}, {0xFF0000}},
                 {screen.charts[2], "U and V", 0xFF0000, {"u", "v"}, {0xFF0000, 0x0000FF}}}) {
            SCOPED_TRACE(e.title.toStdString());
            const auto& state = e.chart->state();
            EXPECT_EQ(state.titles.at(2), e.title);
            EXPECT_EQ(state.titleColours.at(2), e.titleColour);
            // Asserted rather than expected, because the loop below indexes the series by the
            // expected count.
            ASSERT_EQ(state.series.size(), e.texts.size());
            for (std::size_t s = 0; s < e.texts.size(); ++s) {
                EXPECT_EQ(state.series[s].text, e.texts[s]);
                EXPECT_EQ(state.series[s].colour, e.colours[s]);
                // Also stops the test before front() and back() are called on an empty series.
                ASSERT_EQ(state.series[s].axis0.size(), std::size_t(n));
                EXPECT_EQ(state.series[s].axis0.front(), double(grid.LayerDepth(1)));
                EXPECT_EQ(state.series[s].axis0.back(), double(grid.LayerDepth(n)));
            }
            EXPECT_EQ(state.properties.at(7), 50);
            EXPECT_EQ(state.properties.at(6), 5);
            EXPECT_EQ(state.properties.at(16), 2);
            EXPECT_EQ(state.axes.at(0).fontSize, 10);
            EXPECT_EQ(state.axes.at(2).fontSize, 10);
            EXPECT_EQ(state.axes.at(0).max, double(grid.LayerDepth(1)));
            EXPECT_EQ(state.axes.at(0).min, double(grid.LayerDepth(n)));
            EXPECT_EQ(state.closedTransfers, (std::vector<std::int16_t>{1, 5}));
            EXPECT_EQ(state.redraws, 1);
        }
        // Only the first chart names the depth axis, and that title is the one expectation here
        // that changes with the unit system.
        EXPECT_EQ(screen.charts[0]->state().axes.at(0).title, english ? "Depth (ft)" : "Depth (m)");
        EXPECT_TRUE(screen.charts[1]->state().axes.at(0).title.isEmpty());
        EXPECT_TRUE(screen.charts[2]->state().axes.at(0).title.isEmpty());
        // Position 3 is layer 4, the grid being counted from 1. On the combined chart series 0 is
        // U and series 1 is V.
        EXPECT_EQ(screen.charts[0]->state().series[0].axis2.at(3), double(grid.LayerU(4)));
        EXPECT_EQ(screen.charts[2]->state().series[1].axis2.at(3), double(grid.LayerV(4)));

        const QStringList ops = operationNames(*screen.charts[2]);
        // Splits the log of calls at the first value written: titles, data set-up and styling have
        // to come before it. Without any setValue the index is -1, mid() gives the whole list and
        // the comparison fails.
        const qsizetype points = ops.indexOf("setValue");
        EXPECT_EQ(
            ops.mid(0, points),
            QStringList({"setTitle", "openDataEx", "openDataEx", "setIntProperty", "setIntProperty",
                         "setIntProperty", "setAxisFontSize", "setAxisFontSize", "setSeriesText",
                         "setSeriesColour", "setSeriesText", "setSeriesColour", "setTitleColour"}));
        // Two series, each with a depth and an index value for every layer, make 4 * n calls; 10
        // layers would give 40. One call more or fewer shifts the tail and fails the test. The
        // limits must be set before the redraw, and the data closed after it.
        EXPECT_EQ(ops.mid(points + 4 * n),
                  QStringList({"setAxisMax", "setAxisMin", "setAxisMax", "setAxisMin", "redraw",
                               "closeData", "closeData"}));
    }
}

// Next is pressed before Next2 on the same profile, and the plotted U of every layer is then held
// against the shared grid.
TEST(UVScreen, ShowsTheSameIndicesAsTheClassificationScreen) {
    ChartScreenRig rig;
    rig.loadSounding(false, 140);
    auto& profile = rig.app.screens.show<ProfileScreen>();
    click(profile.toolbar, "Next");
    click(profile.toolbar, "Next2");
    const DepthGrid& grid = rig.app.grid;
    auto* uandv = rig.app.screens.find<UVScreen>();
    ASSERT_NE(uandv, nullptr);
    const auto& u = uandv->charts[0]->state().series.at(0).axis2;
    // The loop reads u[i - 1] unchecked for i from 1 to NumLayers, so a wrong length has to end
    // the test here.
    ASSERT_EQ(u.size(), std::size_t(grid.NumLayers));
    for (int i = 1; i <= grid.NumLayers; ++i) {
        EXPECT_EQ(u[i - 1], double(grid.LayerU(i)));
    }
}

TEST(UVScreen, PrintPutsUVAndCombinedOnOnePageAndExitEndsTheProgram) {
    QTemporaryDir dir;
    ChartScreenRig rig;
    rig.loadSounding(true, 150);
    UVScreen& screen = openFromProfile<UVScreen>(rig, "Next2");
    // Has to be set before Print is clicked: the printed page goes to this file, which the checks
    // below read back as text and as an image.
    rig.desktop.printerPdfPath = dir.filePath("printed.pdf");
    click(screen.toolbar, "Print");
    EXPECT_TRUE(rig.desktop.messages.empty());
    EXPECT_FALSE(printedPage(screen)->charts()[0]->state().printPrepared);
    const QString page = pdfText(*rig.desktop.printerPdfPath);
    EXPECT_TRUE(
        pdfInfo(*rig.desktop.printerPdfPath).contains(QRegularExpression("Pages:\\s+1\\n")));
    // U, V and the combined chart: only V has the dark red title, only the combined chart
    // the red V series.
    EXPECT_TRUE(page.contains("P-2291"));
    const QImage image = pdfPageImage(*rig.desktop.printerPdfPath);
    ASSERT_FALSE(image.isNull());
    // The image is divided into three upright strips, one for each chart, and each flag tells
    // whether the colour occurs in that strip.
    EXPECT_EQ(columnsWithColour(image, 3, QColor(128, 0, 0)),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(columnsWithColour(image, 3, Qt::red), (std::vector<bool>{false, false, true}));
    // Blue is in every strip: it is the colour of the U series, of V on its own chart and of U on
    // the combined one.
    EXPECT_EQ(columnsWithColour(image, 3, Qt::blue), (std::vector<bool>{true, true, true}));

    click(screen.toolbar, "Back");
    EXPECT_EQ(rig.app.screens.find<UVScreen>(), nullptr);
    EXPECT_NE(rig.app.screens.find<ProfileScreen>(), nullptr);
    // Back has removed the first screen, so `screen` must not be used from here on; a new one is
    // opened for Exit.
    UVScreen& again = openFromProfile<UVScreen>(rig, "Next2");
    click(rig.app.screens.find<ProfileScreen>()->toolbar, "Next");
    // Exit, unlike Back, takes the profile away as well and asks the desktop to quit exactly once.
    click(again.toolbar, "Exit");
    EXPECT_EQ(rig.app.screens.find<UVScreen>(), nullptr);
    EXPECT_EQ(rig.app.screens.find<ProfileScreen>(), nullptr);
    EXPECT_EQ(rig.desktop.quits, 1);
}

}  // namespace
}  // namespace strativa::test
