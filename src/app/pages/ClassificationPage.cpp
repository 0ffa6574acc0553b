// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/ClassificationPage.h"

#include "app/pages/ConePlots.h"
#include "app/widgets/ChartControl.h"

namespace strativa {

// Describes the classification page as data; nothing is drawn here. SoilTypeChart builds one chart
// of three series that share LayerDepth, and ClassificationPage puts it after three cone panels
// taken from ConePanelPlot. The plots point into the grid's arrays, so the MethodResults must
// outlive the returned page.
ChartDescription SoilTypeChart(const DepthGrid& grid) {
    using Property = ChartControl::Property;
    // The chart's design names and colours its three soil types; the plot fills them. The
    // probability axis is set to 0..100 before the transfers open.
    return {
        .depthAxis = DepthAxis::Second,
        .legend = true,
        .design = {SeriesText(0, QStringLiteral("Sand")), SeriesColour(0, {224, 144, 0}),  // amber
                   SeriesText(1, QStringLiteral("Silt")),
                   SeriesColour(1, {96, 144, 96}),  // grey green
                   SeriesText(2, QStringLiteral("Clay")), SeriesColour(2, {128, 64, 32})},  // brown
        .plot = {.beforeTransfers = {SeriesSetting(0, 1), SeriesSetting(1, 1), SeriesSetting(2, 1),
                                     Set(Property::DesignStyle, 50), Set(Property::ValueScale, 20),
                                     Title(QStringLiteral(" Probability of Soil Types")),
                                     TitleColour(kChartBlue), AxisMin(ChartAxis::Values, 0.0),
                                     AxisMax(ChartAxis::Values, 100.0)},
                 .series = {{grid.LayerDepth.entries(), grid.ProbSand.entries()},
                            {grid.LayerDepth.entries(), grid.ProbSilt.entries()},
                            {grid.LayerDepth.entries(), grid.ProbClay.entries()}},
                 .depth = grid.LayerDepth.entries(),
                 .depthAxis = DepthAxis::Second,
                 .deepestFirst = true,
                 .secondEnd = ChartControl::Transfer::Unopened},
        .points = grid.NumLayers,
        .stackable = true};
}

PageDescription ClassificationPage(const Workspace& ws, const MethodResults& results) {
    const DepthGrid& grid = results.grid;
    PageDescription page{.count = 4, .printPrepared = true};
    // The bound has to stay at 2: ConePanelPlot looks the index up in a table of three panels
    // without checking it.
    for (std::int16_t index = 0; index <= 2; ++index) {
        page.charts.push_back({.legend = true,
                               .plot = ConePanelPlot(index, grid, ShownUnits(ws)),
                               .points = grid.NumLayers});
    }
    // Fourth and last chart, which brings the page to its count of 4.
    page.charts.push_back(SoilTypeChart(grid));
    // Must follow the last push_back, because the gaps are written into the charts already in the
    // page; a chart added later would draw lines across them.
    MarkDepthGaps(page, ws);
    return page;
}

}  // namespace strativa
