// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "app/shell/AppContext.h"
#include "app/widgets/ChartColour.h"
#include "app/widgets/ChartControl.h"

namespace strativa {

// The two axes of a chart by their part: depth runs along one, the plotted values along the
// other. Which of the chart component's two numbered axes carries the depth is the chart's
// design (DepthAxis); a setting is given to the axis of its part when it is applied.
enum class ChartAxis { Depth, Values };

// Which of the chart component's two axes carries the depth, as a chart's design says: the
// first (axis 0), or the second (axis 2) on a chart whose points give their value first.
enum class DepthAxis { First, Second };

// Gives `chart` the design's depth axis.
void SetDepthAxis(ChartControl& chart, DepthAxis axis);

// One setting a plot gives its chart. Plots give their settings in a fixed order, and the
// chart's log keeps that order, so a plot lists them in the order it gives them.
struct ChartSetting {
    enum class Kind {
        AxisTitle,
        AxisFont,
        AxisMin,
        AxisMax,
        Title,
        TitleColour,
        Property,
        SeriesText,
        SeriesColour,
        SeriesSetting,
    };
    Kind kind = Kind::Title;
    int index = 0;  // title slot or series
    ChartAxis axis = ChartAxis::Depth;
    ChartControl::Property property = ChartControl::Property::LineWidth;
    std::int64_t number = 0;  // property value, font size, colour (as the component takes it),
                              // series setting
    double bound = 0.0;
    QString text{};
};

ChartSetting AxisTitle(ChartAxis axis, const QString& title);
ChartSetting AxisFont(ChartAxis axis, std::int16_t points);
ChartSetting AxisMin(ChartAxis axis, double bound);
ChartSetting AxisMax(ChartAxis axis, double bound);
ChartSetting Title(const QString& text);  // title slot 2, the chart's title
ChartSetting TitleColour(ChartColour colour);
ChartSetting Set(ChartControl::Property property, std::int32_t value);
ChartSetting SeriesText(std::int16_t series, const QString& text);
ChartSetting SeriesColour(std::int16_t series, ChartColour colour);
ChartSetting SeriesSetting(std::int16_t series, std::int16_t value);

// One series of a plot: each point's depth and value, taken from plain spans at the point's
// place (the first point from the first element). The chart layer pairs the depth with the
// plot's depth axis and the value with the other.
struct ChartSeries {
    std::span<const float> depth{};
    std::span<const float> values{};
};

// A plot routine as a table: its settings around the data transfers, its series, and where
// its depth runs. FillChart carries it out: settings before the transfers, the two transfers
// (Values, then PairedValues) for the series and `points`, the settings, each point (every
// series, axis 0 then axis 2), the settings after the points, the depth axis from the first
// element of `depth` to the `points`-th (so the deepest point is on the chart), the value bounds,
// redraw, and the two transfers ended (Values, then `secondEnd`). The chart takes the plot's
// depth gaps first.
struct ChartPlot {
    std::vector<ChartSetting> beforeTransfers{};
    std::vector<ChartSetting> settings{};
    std::vector<ChartSeries> series{};
    std::vector<ChartSetting> afterPoints{};
    std::span<const float> depth{};
    DepthAxis depthAxis = DepthAxis::First;
    bool deepestFirst = false;  // the points from the last entry to the first
    std::vector<ChartSetting> valueBounds{};
    ChartControl::Transfer secondEnd = ChartControl::Transfer::PairedValues;
    // The depths without readings, across which no line is drawn (ChartControl::setDepthGaps).
    std::vector<ChartControl::DepthRange> depthGaps{};
};

// Gives `chart` the settings in order.
void ApplySettings(ChartControl& chart, const std::vector<ChartSetting>& settings);

// Fills `chart` as `plot` says, with `points` points per series, and sets the shared chart
// counters to the plot's series and point counts first. A run-time error raised on the way
// (a chart operation, a missing element) ends it silently, the chart as far as it got: the
// screen goes on with its next chart.
void FillChart(ChartControl& chart, const ChartPlot& plot, std::int16_t points,
               PlotCounters& counters);

// What a plot routine does with a chart it has nothing to draw on: the counters set to
// `series` and `points`, the two transfers opened for them (Values, then PairedValues), the
// settings, and the two transfers ended in that order. A run-time error on the way ends it
// silently, as in FillChart.
void FillEmptyChart(ChartControl& chart, std::int16_t series, std::int16_t points,
                    const std::vector<ChartSetting>& settings, PlotCounters& counters);

// Prepares `chart` for printing as the printed pages do: the component's print settings 256 and
// 2.3 times the screen's vertical twips per pixel (ChartControl::preparePrinting).
void PrepareForPrinting(ChartControl& chart);

}  // namespace strativa
