// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/ChartPlot.h"

#include <string>

#include "app/shell/Twips.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

using Kind = ChartSetting::Kind;

// The component's number of the axis of `part` (axes 0 and 2, depth on the chart's depth axis).
int axisNumber(const ChartControl& chart, ChartAxis part) {
    // The axes are numbered 0 and 2, so subtracting from 2 gives the other one: depth on 0 puts
    // the values on 2, and the reverse.
    return part == ChartAxis::Depth ? chart.depthAxis() : 2 - chart.depthAxis();
}

// The component's number of `axis`.
int axisNumber(DepthAxis axis) {
    return axis == DepthAxis::First ? 0 : 2;
}

// The kind decides which fields of the setting are read; the others are ignored. A Depth or Values
// axis is turned into a number here from the chart's current depth axis, so SetDepthAxis has to
// come before any axis setting.
void apply(ChartControl& chart, const ChartSetting& setting) {
    switch (setting.kind) {
        case Kind::AxisTitle:
            chart.setAxisTitle(axisNumber(chart, setting.axis), setting.text);
            break;
        case Kind::AxisFont:
            chart.setAxisFontSize(axisNumber(chart, setting.axis),
                                  static_cast<std::int16_t>(setting.number));
            break;
        case Kind::AxisMin:
            chart.setAxisMin(axisNumber(chart, setting.axis), setting.bound);
            break;
        case Kind::AxisMax:
            chart.setAxisMax(axisNumber(chart, setting.axis), setting.bound);
            break;
        case Kind::Title:
            chart.setTitle(setting.index, setting.text);
            break;
        case Kind::TitleColour:
            chart.setTitleColour(setting.index, static_cast<std::uint32_t>(setting.number));
            break;
        case Kind::Property:
            chart.setIntProperty(setting.property, static_cast<std::int32_t>(setting.number));
            break;
        case Kind::SeriesText:
            chart.setSeriesText(static_cast<std::int16_t>(setting.index), setting.text);
            break;
        case Kind::SeriesColour:
            chart.setSeriesColour(static_cast<std::int16_t>(setting.index),
                                  static_cast<std::uint32_t>(setting.number));
            break;
        case Kind::SeriesSetting:
            chart.setSeriesSetting(static_cast<std::int16_t>(setting.index),
                                   static_cast<std::int16_t>(setting.number));
            break;
    }
}

constexpr int kTitleSlot = 2;

// A colour as the chart component takes it: 0x00BBGGRR.
constexpr std::uint32_t componentColour(ChartColour colour) {
    // Red goes in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF.
    return static_cast<std::uint32_t>(colour.blue) << 16 |
           static_cast<std::uint32_t>(colour.green) << 8 | colour.red;
}

// Element `k` of a plot's values; one the span does not hold raises the run-time error, which
// ends the plot as a failed chart operation does.
float elementOf(std::span<const float> values, int k) {
    // Both ends are checked because callers work k out from the point count: a count longer than
    // the span runs past its end, and a count of 0 makes n - 1 equal to -1.
    if (k < 0 || static_cast<std::size_t>(k) >= values.size()) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "element " + std::to_string(k) + " of " +
                                                              std::to_string(values.size()) +
                                                              " plot values");
    }
    return values[static_cast<std::size_t>(k)];
}

}  // namespace

void SetDepthAxis(ChartControl& chart, DepthAxis axis) {
    chart.setDepthAxis(axisNumber(axis));
}

// An error from a setting is not caught here. It reaches the caller, with the settings before it
// already applied and those after it left out.
void ApplySettings(ChartControl& chart, const std::vector<ChartSetting>& settings) {
    for (const ChartSetting& setting : settings) {
        apply(chart, setting);
    }
}

// This and the builders below fill only the fields that apply() reads for their kind and leave the
// rest at their defaults. Designated initialisers must follow the order in which ChartSetting
// declares its members, so reordering the struct can break them.
ChartSetting AxisTitle(ChartAxis axis, const QString& title) {
    return {.kind = Kind::AxisTitle, .axis = axis, .text = title};
}
ChartSetting AxisFont(ChartAxis axis, std::int16_t points) {
    return {.kind = Kind::AxisFont, .axis = axis, .number = points};
}
ChartSetting AxisMin(ChartAxis axis, double bound) {
    return {.kind = Kind::AxisMin, .axis = axis, .bound = bound};
}
ChartSetting AxisMax(ChartAxis axis, double bound) {
    return {.kind = Kind::AxisMax, .axis = axis, .bound = bound};
}
ChartSetting Title(const QString& text) {
    return {.kind = Kind::Title, .index = kTitleSlot, .text = text};
}
ChartSetting TitleColour(ChartColour colour) {
    // The colour is packed into the component's form here, so apply() only has to narrow the
    // number.
    return {.kind = Kind::TitleColour, .index = kTitleSlot, .number = componentColour(colour)};
}
ChartSetting Set(ChartControl::Property property, std::int32_t value) {
    return {.kind = Kind::Property, .property = property, .number = value};
}
ChartSetting SeriesText(std::int16_t series, const QString& text) {
    return {.kind = Kind::SeriesText, .index = series, .text = text};
}
ChartSetting SeriesColour(std::int16_t series, ChartColour colour) {
    return {.kind = Kind::SeriesColour, .index = series, .number = componentColour(colour)};
}
ChartSetting SeriesSetting(std::int16_t series, std::int16_t value) {
    return {.kind = Kind::SeriesSetting, .index = series, .number = value};
}

// Settings find their axis through the chart's own depth axis, while the points and depth bounds
// below use plot.depthAxis. The two must agree, so call SetDepthAxis with the plot's axis first,
// or titles and value bounds land on the wrong axis.
void FillChart(ChartControl& chart, const ChartPlot& plot, std::int16_t points,
               PlotCounters& counters) {
    chart.setDepthGaps(plot.depthGaps);
    // Only RuntimeError ends the plot quietly; any other exception passes to the caller. The depth
    // gaps are set before this block, so they are in place however far the plot gets.
    try {
        // The counters are written before the first chart operation, so they hold this plot's
        // counts even when it ends early.
        counters.PlotSeries = static_cast<std::int16_t>(plot.series.size());
        counters.PlotPoints = points;
        ApplySettings(chart, plot.beforeTransfers);
        chart.openDataEx(ChartControl::Transfer::Values, counters.PlotSeries, counters.PlotPoints);
        chart.openDataEx(ChartControl::Transfer::PairedValues, counters.PlotSeries,
                         counters.PlotPoints);
        ApplySettings(chart, plot.settings);
        const std::int16_t n = counters.PlotPoints;
        for (std::int16_t j = 0; j < n; ++j) {
            // Slot j on the chart still counts upwards; only the element read is turned round.
            // With n = 5 and deepestFirst, slot 0 takes element 4 and slot 4 takes element 0.
            const int k = plot.deepestFirst ? n - 1 - j : j;
            for (std::size_t s = 0; s < plot.series.size(); ++s) {
                const auto series = static_cast<std::int16_t>(s);
                // Inside this loop points means the series and hides the count parameter of the
                // same name; the count is in n.
                const ChartSeries& points = plot.series[s];
                const bool depthFirst = plot.depthAxis == DepthAxis::First;
                // Axis 0 takes the depth when the design puts depth first, and otherwise the
                // value; axis 2 takes the other one.
                chart.setValue(0, series, j,
                               elementOf(depthFirst ? points.depth : points.values, k));
                chart.setValue(2, series, j,
                               elementOf(depthFirst ? points.values : points.depth, k));
            }
        }
        ApplySettings(chart, plot.afterPoints);
        // The bounds go by place in plot.depth, whatever deepestFirst says: with 40 points,
        // element 0 gives the maximum and element 39 the minimum. A span shorter than n raises the
        // error here, before the value bounds and the redraw.
        chart.setAxisMax(axisNumber(plot.depthAxis), elementOf(plot.depth, 0));
        chart.setAxisMin(axisNumber(plot.depthAxis), elementOf(plot.depth, n - 1));
        ApplySettings(chart, plot.valueBounds);
        chart.redraw();
        chart.closeData(ChartControl::Transfer::Values);
        // The plot names the transfer that is ended second; it need not be the PairedValues opened
        // above.
        chart.closeData(plot.secondEnd);
    } catch (const RuntimeError&) {
        // A plot routine ends silently at its first error; the next one still runs.
    }
}

// No points, depth bounds or redraw are given here, and the chart's depth gaps are left as they
// were. The settings go in while both transfers are open, as the main settings do in FillChart.
void FillEmptyChart(ChartControl& chart, std::int16_t series, std::int16_t points,
                    const std::vector<ChartSetting>& settings, PlotCounters& counters) {
    try {
        counters.PlotSeries = series;
        counters.PlotPoints = points;
        chart.openDataEx(ChartControl::Transfer::Values, series, points);
        chart.openDataEx(ChartControl::Transfer::PairedValues, series, points);
        ApplySettings(chart, settings);
        chart.closeData(ChartControl::Transfer::Values);
        chart.closeData(ChartControl::Transfer::PairedValues);
    } catch (const RuntimeError&) {
        // A plot routine ends silently at its first error.
    }
}

void PrepareForPrinting(ChartControl& chart) {
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so the product is 34.5 before toInt16
    // makes it a whole number.
    chart.preparePrinting(256, toInt16(2.3 * twipsPerPixelY(chart)));
}

}  // namespace strativa
