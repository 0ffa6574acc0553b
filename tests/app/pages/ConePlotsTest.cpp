// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/ConePlots.h"

#include <gtest/gtest.h>

#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartTestSupport.h"

namespace strativa::test {
namespace {

// Draws cone panels 0, 1 and 2 from a small depth grid and checks what each chart control
// recorded. DrawConePanel opens two transfers and sets the chart up, then writes titles and
// points, sets the depth limits, redraws and closes the transfers, so the tests can tell from the
// recorded state how far a call got. In each grid row the first four numbers are the depth, tip,
// sleeve and ratio values that the panels plot.
const DepthGrid kThreeLayers = makeGrid({
    {0.5f, 10.0f, 0.1f, 1.0f, 2.1f, 4.0f, 60, 30, 10},
    {0.8f, 20.0f, 0.3f, 1.5f, 2.2f, 4.1f, 70, 20, 10},
    {1.1f, 30.0f, 0.6f, 2.0f, 2.3f, 4.2f, 80, 15, 5},
});

// Superscript two for the English tip and sleeve titles; the SI titles and the ratio title do
// without it.
const QString kSquared = QString(QChar(0x00B2));

TEST(DrawConePanel, TipPanelRunsItsOperationsInOrder) {
    ChartControl chart;
    PlotCounters counters;
    DrawConePanel(0, chart, kThreeLayers, Units::English, counters);

    // The six setValue calls are two per layer, one for the depth and one for the plotted value.
    // Title and text calls come before the points, and the axis limits after them.
    EXPECT_EQ(operationNames(chart),
              QStringList({"openDataEx",     "openDataEx",      "setIntProperty",  "setIntProperty",
                           "setIntProperty", "setAxisFontSize", "setAxisFontSize", "setTitle",
                           "setTitleColour", "setSeriesText",   "setAxisTitle",    "setValue",
                           "setValue",       "setValue",        "setValue",        "setValue",
                           "setValue",       "setAxisMax",      "setAxisMin",      "redraw",
                           "closeData",      "closeData"}));
    EXPECT_EQ(counters.PlotSeries, 1);
    EXPECT_EQ(counters.PlotPoints, 3);
    const auto& state = chart.state();
    // Transfers are closed in the order 1, then 6, and none may stay open after a complete draw.
    EXPECT_EQ(state.closedTransfers, (std::vector<std::int16_t>{1, 6}));
    EXPECT_TRUE(state.openTransfers.empty());
    EXPECT_EQ(state.properties.at(7), 50);
    EXPECT_EQ(state.properties.at(6), 5);
    EXPECT_EQ(state.properties.at(16), 2);
    EXPECT_EQ(state.axes.at(0).fontSize, 10);
    EXPECT_EQ(state.axes.at(2).fontSize, 10);
    // One point per layer, shallowest first; the depth axis reaches the last layer.
    EXPECT_EQ(state.series.at(0).axis0, (std::vector<double>{0.5f, 0.8f, 1.1f}));
    EXPECT_EQ(state.series.at(0).axis2, (std::vector<double>{10.0, 20.0, 30.0}));
    // The maximum is the shallowest depth and the minimum the deepest, here 0.5 and 1.1, so the
    // axis runs reversed. The expected values are widened from float because double(1.1f) differs
    // from 1.1.
    EXPECT_EQ(state.axes.at(0).max, double(0.5f));
    EXPECT_EQ(state.axes.at(0).min, double(1.1f));
    EXPECT_EQ(state.redraws, 1);
}

// One expected panel for an index and unit system. An empty depthTitle means the panel leaves the
// depth axis untitled, as panels 1 and 2 do; values are the numbers expected on axis 2.
struct PanelCase {
    std::int16_t index;
    Units units;
    QString title;
    std::uint32_t colour;
    QString seriesText;
    QString depthTitle;
    std::vector<double> values;
};

TEST(DrawConePanel, TitlesColoursAndValuesPerPanelAndUnits) {
    const std::vector<PanelCase> cases = {
        {0,
         Units::English,
         " Tip Resistance (ton/ft" + kSquared + ") ",
         0xFF0000,
         "Tip Resistance [qc].",
         "Depth (ft)",
         {10, 20, 30}},
        {0,
         Units::SI,
         " Tip Resistance (MPa)",
         0xFF0000,
         "Tip Resistance [qc].",
         "Depth (m)",
         {10, 20, 30}},
        {1,
         Units::English,
         " Sleeve Resistance (ton/ft" + kSquared + ") ",
         0x00FF00,
         " Sleeve Resistance [fs] ",
         "",
         {0.1f, 0.3f, 0.6f}},
        {1,
         Units::SI,
         " Sleeve Resistance (MPa)",
         0x00FF00,
         " Sleeve Resistance [fs] ",
         "",
         {0.1f, 0.3f, 0.6f}},
        {2,
         Units::English,
         " Sleeve/Tip Ratio (%) ",
         0x0000FF,
         " [Sleeve/tip] Ratio ",
         "",
         {1.0, 1.5, 2.0}},
        {2,
         Units::SI,
         " Sleeve/Tip Ratio (%) ",
         0x0000FF,
         " [Sleeve/tip] Ratio ",
         "",
         {1.0, 1.5, 2.0}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "panel " << c.index << " units "
                                        << (c.units == Units::SI ? "SI" : "English"));
        // A fresh chart for each case keeps panel 0's depth title from showing up in the checks of
        // panels 1 and 2.
        ChartControl chart;
        PlotCounters counters;
        DrawConePanel(c.index, chart, kThreeLayers, c.units, counters);
        const auto& state = chart.state();
        EXPECT_EQ(state.titles.at(2), c.title);
        EXPECT_EQ(state.titleColours.at(2), c.colour);
        EXPECT_EQ(state.series.at(0).text, c.seriesText);
        // An axis 0 without an entry counts as untitled, so the lookup is made only when the entry
        // exists.
        EXPECT_EQ(state.axes.count(0) ? state.axes.at(0).title : QString(), c.depthTitle);
        EXPECT_EQ(state.series.at(0).axis2, c.values);
    }
}

TEST(DrawConePanel, IndexOutsideThePanelsOnlyOpensAndClosesTheTransfers) {
    ChartControl chart;
    PlotCounters counters;
    // Index 3 is the first past the last panel. The seven setup calls still run and both transfers
    // are closed, but no title, point, limit or redraw comes between.
    DrawConePanel(3, chart, kThreeLayers, Units::English, counters);
    EXPECT_EQ(operationNames(chart),
              QStringList({"openDataEx", "openDataEx", "setIntProperty", "setIntProperty",
                           "setIntProperty", "setAxisFontSize", "setAxisFontSize", "closeData",
                           "closeData"}));
    EXPECT_EQ(chart.state().redraws, 0);
    EXPECT_TRUE(chart.state().titles.empty());
}

// With two layers the first and last are the only ones, so 0.15 becomes the maximum and 0.25 the
// minimum.
TEST(DrawConePanel, TwoLayersBoundTheDepthAxisByBothLayers) {
    const DepthGrid grid =
        makeGrid({{0.15f, 1, 0, 0, 0, 0, 0, 0, 0}, {0.25f, 2, 0, 0, 0, 0, 0, 0, 0}});
    ChartControl chart;
    PlotCounters counters;
    DrawConePanel(0, chart, grid, Units::SI, counters);
    EXPECT_EQ(chart.state().axes.at(0).max, double(0.15f));
    EXPECT_EQ(chart.state().axes.at(0).min, double(0.25f));
    EXPECT_EQ(chart.state().redraws, 1);
}

TEST(DrawConePanel, ARunTimeErrorStopsOnlyThatPanelSilently) {
    // The sleeve array is one layer short: the sleeve panel stops at its third point.
    DepthGrid grid = kThreeLayers;
    // Only the sleeve array shrinks; the depth, tip and ratio arrays keep three layers, so panels
    // 0 and 2 can still be drawn from the same grid.
    grid.LayerQSleeve.assign(2);
    ChartControl tip, sleeve, ratio;
    PlotCounters counters;
    DrawConePanel(0, tip, grid, Units::English, counters);
    // The error has to be handled inside DrawConePanel, since the ratio panel is drawn next with
    // the same grid and counters.
    EXPECT_NO_THROW(DrawConePanel(1, sleeve, grid, Units::English, counters));
    DrawConePanel(2, ratio, grid, Units::English, counters);

    EXPECT_EQ(sleeve.state().redraws, 0);
    // The failure skips everything after the points, closing included, so both transfers stay
    // open.
    EXPECT_EQ(sleeve.state().openTransfers, (std::vector<std::int16_t>{1, 6}));
    EXPECT_TRUE(sleeve.state().closedTransfers.empty());
    // Axis 0 already has an entry from the font size set during setup, but its limits would only
    // come after the last point.
    EXPECT_FALSE(sleeve.state().axes.at(0).max.has_value());
    for (const ChartControl* whole : {&tip, &ratio}) {
        EXPECT_EQ(whole->state().redraws, 1);
        EXPECT_EQ(whole->state().closedTransfers, (std::vector<std::int16_t>{1, 6}));
    }
}

}  // namespace
}  // namespace strativa::test
