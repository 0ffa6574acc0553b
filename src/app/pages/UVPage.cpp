// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/UVPage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/pages/ConePlots.h"
#include "app/widgets/ChartControl.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// The three index charts, left to right: the title of the chart's design, the series each
// plots (text, colour, index) and the colour of the title. Only the first names the depth
// axis.
struct IndexSeries {
    const char* text;
    ChartColour colour;
    const OneBasedArray<float> DepthGrid::*index;
};
struct IndexChart {
    const char* title;
    std::vector<IndexSeries> series;
    ChartColour titleColour;
};

const IndexChart kCharts[] = {
    {"Soil Classification Index U", {{"u", kChartBlue, &DepthGrid::LayerU}}, kChartBlue},
    {"Soil In-situ Index V", {{"v", kChartBlue, &DepthGrid::LayerV}}, kChartDarkRed},
    {"U and V",
     {{"u", kChartBlue, &DepthGrid::LayerU}, {"v", kChartRed, &DepthGrid::LayerV}},
     kChartBlue},
};

// The smallest and largest of the first `count` entries, compared as single-precision
// values; an empty layer (NaN) has none. nullopt when an entry is missing or none has a value.
std::optional<std::pair<double, double>> extremes(const OneBasedArray<float>& values, int count) {
    try {
        std::optional<std::pair<float, float>> range;
        for (int i = 1; i <= count; ++i) {
            const float value = values(i);
            if (std::isnan(value)) {
                continue;
            }
            range = range ? std::pair{std::min(range->first, value), std::max(range->second, value)}
                          : std::pair{value, value};
        }
        if (!range) {
            return std::nullopt;
        }
        return std::pair<double, double>{range->first, range->second};
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

ChartDescription indexChart(const IndexChart& design, const DepthGrid& grid) {
    using Property = ChartControl::Property;
    ChartDescription chart{.legend = true,
                           // The chart titles are part of the charts' design; the fills only colour
                           // them.
                           .design = {Title(QString::fromLatin1(design.title))},
                           .points = grid.NumLayers};
    ChartPlot& plot = chart.plot;
    plot.settings = {Set(Property::DesignStyle, 50), Set(Property::ValueStyle, 5),
                     Set(Property::LineWidth, toInt16(1.5)), AxisFont(ChartAxis::Depth, 10),
                     AxisFont(ChartAxis::Values, 10)};
    plot.depth = grid.LayerDepth.entries();
    for (std::size_t s = 0; s < design.series.size(); ++s) {
        const IndexSeries& series = design.series[s];
        plot.settings.push_back(
            SeriesText(static_cast<std::int16_t>(s), QString::fromLatin1(series.text)));
        plot.settings.push_back(SeriesColour(static_cast<std::int16_t>(s), series.colour));
        plot.series.push_back({grid.LayerDepth.entries(), (grid.*series.index).entries()});
    }
    plot.settings.push_back(TitleColour(design.titleColour));
    plot.secondEnd = ChartControl::Transfer::Unopened;
    return chart;
}

}  // namespace

PageDescription UVPage(const Workspace& ws, const MethodResults& results) {
    const DepthGrid& grid = results.grid;
    PageDescription page{.count = 3};
    for (const IndexChart& design : kCharts) {
        page.charts.push_back(indexChart(design, grid));
    }
    // An index without all its layers keeps the range 0..0.
    double minU = 0.0;
    double maxU = 0.0;
    double minV = 0.0;
    double maxV = 0.0;
    if (const auto range = extremes(grid.LayerU, grid.NumLayers)) {
        std::tie(minU, maxU) = *range;
    }
    if (const auto range = extremes(grid.LayerV, grid.NumLayers)) {
        std::tie(minV, maxV) = *range;
    }
    ChartPlot& u = page.charts[0].plot;
    u.afterPoints = {AxisTitle(ChartAxis::Depth, DepthAxisTitle(ShownUnits(ws)))};
    u.valueBounds = {AxisMax(ChartAxis::Values, maxU + 1.0),
                     AxisMin(ChartAxis::Values, minU - 1.0)};
    page.charts[1].plot.valueBounds = {AxisMax(ChartAxis::Values, maxV + 1.0),
                                       AxisMin(ChartAxis::Values, minV - 1.0)};
    page.charts[2].plot.valueBounds = {
        AxisMax(ChartAxis::Values, maxU < maxV ? maxV + 1.0 : maxU + 1.0),
        AxisMin(ChartAxis::Values, minU < minV ? minU - 1.0 : minV - 1.0)};
    MarkDepthGaps(page, ws);
    return page;
}

}  // namespace strativa
