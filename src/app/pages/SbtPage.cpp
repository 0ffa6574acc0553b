// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SbtPage.h"

#include <cmath>
#include <memory>
#include <span>

#include "app/pages/ConePlots.h"
#include "app/pages/SbtZoneLook.h"
#include "app/widgets/ChartControl.h"
#include "engine/classification/methods/NormalisedChart.h"
#include "engine/workspace/ArrayConversion.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

// Turns the columns of a method's results into five depth charts and one Qtn-Fr chart. SbtPage
// looks the columns up by name, converts u0, builds the constant boundary lines and passes each
// chart's series to depthChart; qtnFrPlot gathers the points, lines and zones of the last chart.
// Plots hold only views, so arrays made here are handed to page.owned, while the results must be
// kept alive by the caller.
constexpr ChartColour kChartBlack{0, 0, 0};
constexpr ChartColour kChartGrey{176, 176, 176};

// The page's own layout: four depth charts, the narrow zone bands, then the Qtn-Fr chart.
constexpr double kDepthChartShare = 0.12;
constexpr double kZoneBandShare = 0.07;
// The remainder, so that the six shares add up to 1: 1 - 4 * 0.12 - 0.07 = 0.45.
constexpr double kQtnFrShare = 1.0 - 4 * kDepthChartShare - kZoneBandShare;

// The zone boundaries of the index, drawn across the Ic chart.
constexpr float kZoneBoundaries[] = {1.31f, 2.05f, 2.60f, 2.95f, 3.60f};

// Gives nullptr for a column the results lack; otherwise the pointer leads into `results` and is
// valid only as long as they are.
const OneBasedArray<float>* column(const MethodResults& results, const char* name) {
    const ResultColumn* found = results.find(name);
    return found != nullptr ? &found->values : nullptr;
}

QString resistanceUnit(Units units) {
    return units == Units::English ? QStringLiteral("ton/ft") + QChar(0x00B2)
                                   : QStringLiteral("MPa");
}

std::vector<ChartSetting> look(const QString& title, ChartColour titleColour) {
    return {Title(title),
            Set(ChartControl::Property::DesignStyle, 50),
            Set(ChartControl::Property::LineWidth, toInt16(1.5)),
            AxisFont(ChartAxis::Depth, 10),
            AxisFont(ChartAxis::Values, 10),
            TitleColour(titleColour)};
}

// The elements of a results column for a chart; none for a column the results lack, which
// ends that chart's plot at its first point.
std::span<const float> entriesOf(const OneBasedArray<float>* column) {
    return column != nullptr ? column->entries() : std::span<const float>{};
}

// `values` is not owned and may be null, in which case depthChart adds the series with no
// elements.
struct Series {
    const char* text;
    ChartColour colour;
    const OneBasedArray<float>* values;
};

// Each series gets the number of its place in the list, which ties its text and colour to its
// data. All of them are paired with the same depth column.
ChartDescription depthChart(const QString& title, ChartColour titleColour,
                            const OneBasedArray<float>* depth, const std::vector<Series>& series,
                            std::int16_t points) {
    ChartDescription chart{.legend = true, .points = points};
    ChartPlot& plot = chart.plot;
    plot.settings = look(title, titleColour);
    for (std::size_t s = 0; s < series.size(); ++s) {
        const auto index = static_cast<std::int16_t>(s);
        plot.settings.push_back(SeriesText(index, QString::fromLatin1(series[s].text)));
        plot.settings.push_back(SeriesColour(index, series[s].colour));
        plot.series.push_back({entriesOf(depth), entriesOf(series[s].values)});
    }
    plot.depth = entriesOf(depth);
    return chart;
}

// The Qtn-Fr chart: every reading where the normalised chart is defined, its lines and zones.
QtnFrPlot qtnFrPlot(const MethodResults& results, const OneBasedArray<float>& depth, Units shown) {
    QtnFrPlot plot;
    plot.title = QStringLiteral(" Normalised Soil Behaviour Type (Qtn - Fr) ");
    plot.depthTitle = DepthAxisTitle(shown);
    const OneBasedArray<float>* fr = column(results, "Fr");
    const OneBasedArray<float>* qtn = column(results, "Qtn");
    const OneBasedArray<float>* zone = column(results, "zone");
    // All three columns are needed to place and colour a point. If one is missing only the points
    // stay empty; boundary lines and zones are still added.
    if (fr != nullptr && qtn != nullptr && zone != nullptr) {
        for (int i = 1; i <= depth.size(); ++i) {
            // One undefined value drops the reading. The test on the zone also protects the cast
            // to int below, which has no defined result for a NaN.
            if (std::isfinite((*fr)(i)) && std::isfinite((*qtn)(i)) && std::isfinite((*zone)(i))) {
                plot.points.push_back(
                    {(*fr)(i), (*qtn)(i), depth(i), static_cast<int>((*zone)(i))});
            }
        }
    }
    for (const ChartBoundary& boundary : NormalisedChartBoundaries()) {
        // Each piece becomes a line of its own; joined together they would show a stroke between
        // the end of one piece and the start of the next.
        for (const std::vector<ChartPoint>& piece : boundary.pieces) {
            std::vector<QPointF> line;
            for (const ChartPoint& p : piece) {
                line.emplace_back(p.Fr, p.Qtn);
            }
            plot.lines.push_back(std::move(line));
        }
    }
    const std::vector<ChartPoint>& places = NormalisedChartZonePlaces();
    for (const SbtZoneLook& look : SbtZoneLooks()) {
        // Zones count from 1 and places from 0, so zone 9 reads element 8. The places must be in
        // zone order.
        const ChartPoint& place = places[static_cast<std::size_t>(look.zone - 1)];
        plot.zones.push_back({look.zone, QPointF(place.Fr, place.Qtn), look.colour, look.label()});
    }
    return plot;
}

}  // namespace

PageDescription SbtPage(const Workspace& ws, const MethodResults& results) {
    PageDescription page{.count = 4};
    const OneBasedArray<float>* depth = column(results, "depth");
    const OneBasedArray<float>* u0 = column(results, "u0");
    // Without depth or u0 the page is returned with no charts, which also keeps the dereferences
    // below valid.
    if (depth == nullptr || u0 == nullptr) {
        return page;
    }
    const Units units = results.graphUnits;
    const auto points = static_cast<std::int16_t>(depth->size());
    const QString unit = resistanceUnit(units);

    // u0 comes in kPa; the chart puts it beside u2 in the units of qc.
    const double perKPa = units == Units::English ? kTsfPerMPa / 1000.0 : 1.0 / 1000.0;
    // A converted copy, because the results are const: 100 kPa becomes 0.1 in MPa, and for English
    // units that is multiplied by kTsfPerMPa.
    auto hydrostatic = std::make_shared<OneBasedArray<float>>(points);
    for (int i = 1; i <= points; ++i) {
        (*hydrostatic)(i) = static_cast<float>((*u0)(i)*perKPa);
    }
    // The chart below stores only a view of this array; without a shared owner in the page it
    // would dangle once the function returns.
    page.owned.push_back(hydrostatic);
    std::vector<Series> indexSeries{{"Ic", kChartBlue, column(results, "Ic")}};
    // A boundary is drawn as an ordinary series with the same value at every depth, so it needs as
    // many points as the readings.
    for (const float boundary : kZoneBoundaries) {
        auto line = std::make_shared<OneBasedArray<float>>(points);
        for (int i = 1; i <= points; ++i) {
            (*line)(i) = boundary;
        }
        page.owned.push_back(line);
        indexSeries.push_back({"", kChartGrey, line.get()});
    }

    page.charts.push_back(depthChart(
        QStringLiteral(" qt, qc (") + unit + ") ", kChartBlue, depth,
        {{"qt", kChartBlue, column(results, "qt")}, {"qc", kChartGreen, column(results, "qc")}},
        points));
    // back() is the chart just added, so this has to stand before the next push_back. Only the
    // leftmost chart names the depth axis.
    page.charts.back().plot.settings.push_back(
        AxisTitle(ChartAxis::Depth, DepthAxisTitle(ShownUnits(ws))));
    page.charts.push_back(depthChart(QStringLiteral(" Rf (%) "), kChartRed, depth,
                                     {{"Rf", kChartRed, column(results, "Rf")}}, points));
    page.charts.push_back(depthChart(
        QStringLiteral(" u2, u0 (") + unit + ") ", kChartDarkRed, depth,
        {{"u2", kChartBlue, column(results, "u2")}, {"u0", kChartBlack, hydrostatic.get()}},
        points));
    page.charts.push_back(
        depthChart(QStringLiteral(" Ic "), kChartBlue, depth, indexSeries, points));
    // This reference is used at once, because the next push_back may move the charts and leave it
    // dangling.
    ChartPlot& index = page.charts.back().plot;
    // The range 1.0 to 4.0 takes in all five boundaries, from 1.31 to 3.60.
    index.valueBounds = {AxisMax(ChartAxis::Values, 4.0), AxisMin(ChartAxis::Values, 1.0)};
    page.charts.push_back(depthChart(QStringLiteral(" SBTn "), kChartBlack, depth,
                                     {{"zone", kChartBlack, column(results, "zone")}}, points));
    // Must directly follow the SBTn chart, which back() still refers to.
    for (const SbtZoneLook& look : SbtZoneLooks()) {
        page.charts.back().bands.push_back({look.zone, look.colour, look.label()});
    }
    page.qtnFr = qtnFrPlot(results, *depth, ShownUnits(ws));
    // One share per depth chart in page order, then the Qtn-Fr chart's; adding or removing a chart
    // means changing this list too.
    page.shares = {kDepthChartShare, kDepthChartShare, kDepthChartShare,
                   kDepthChartShare, kZoneBandShare,   kQtnFrShare};
    // Runs once all depth charts exist; the Qtn-Fr plot is not among page.charts and gets no gaps.
    MarkDepthGaps(page, ws);
    return page;
}

}  // namespace strativa
