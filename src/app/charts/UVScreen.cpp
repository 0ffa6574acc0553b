/*
 * Builds a screen that plots the indexes U and V of the classified layers against depth, each
 * alone and then together. The constructor places the controls, starts the load and has the
 * sounding classified, which the fills depend on. It then calls ChartFill() for charts 1, 2 and 3
 * in that order, because the first two record the ranges from which the third sets its axis.
 * ChartFill() joins a fixed design from a table with pointers into the shared grid and passes the
 * result to FillChart().
 */
#include "app/charts/UVScreen.h"

#include <QFont>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/charts/ChartControl.h"
#include "app/charts/ChartPlot.h"
#include "app/charts/ConePlots.h"
#include "app/charts/ProjectStrip.h"
#include "app/charts/ResultScreen.h"
#include "app/charts/ResultTools.h"
#include "app/charts/ToolbarButtons.h"
#include "app/shell/ConePicture.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 13980;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
constexpr int kChartHeight = 6825;
constexpr int kStripTop = kChartTop + kChartHeight + 45;
constexpr int kImageWidth = 540;

ChartControl* indexChart(QWidget* parent, const char* name, const QString& title, int left,
                         int width) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setDepthAxis(0);
    chart->setShowLegend(true);
    // The chart titles are part of the charts' design; the fills only colour them.
    chart->setTitle(2, title);
    placeTwips(chart, left, kChartTop, width, kChartHeight);
    return chart;
}

}  // namespace

// The charts start at 120, 4680 and 9270 twips with gaps of 30 between them, and the last ends at
// 13800 of 13980.
UVScreen::UVScreen(AppContext& context)
    : QWidget(nullptr),
      charts{indexChart(this, "ChartFX1", QStringLiteral("Soil Classification Index U"), 120, 4530),
             indexChart(this, "ChartFX2", QStringLiteral("Soil In-situ Index V"), 4680, 4560),
             indexChart(this, "ChartFX3", QStringLiteral("U and V"), 9270, 4530)},
      toolbar(new Toolbar(this, {BackButton(), PrintButton(), PdfButton(), ExitButton()})),
      resizer(nullptr),
      projectStrip(new ProjectStrip(this)),
      conePicture(new ConePicture(this)),
      context_(context) {
    setObjectName(QStringLiteral("Frm_UandV"));
    resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    placeTwips(toolbar, 0, 0, kClientWidth, kChartTop - 45);
    // The strip runs from 120 to 13260 twips and the picture starts at 13320; the 60 taken off the
    // width is the gap between them.
    placeTwips(projectStrip, 120, kStripTop, kClientWidth - 240 - kImageWidth - 60,
               kClientHeight - kStripTop - 45);
    conePicture->setObjectName(QStringLiteral("Image1"));
    placeTwips(conePicture, kClientWidth - 120 - kImageWidth, kStripTop, kImageWidth,
               kClientHeight - kStripTop - 45);

    const Workspace& ws = context_.ws;
    resizer = BeginResultLoad(*this, *projectStrip, ws, QStringLiteral(" U and V Plot - File: "));
    context_.desktop.setWaitCursor();
    if ((failure_ = ClassifyForScreen(context_))) {
        return;
    }
    // Chart 3 must stay last: it reads the extremes that the first two calls store.
    ChartFill(1, *charts[0]);
    ChartFill(2, *charts[1]);
    ChartFill(3, *charts[2]);
    context_.desktop.restoreCursor();
    loaded_ = true;
    AttachResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                      ResultTools::Table::None, nullptr, context_.grid.NumLayers);
}

namespace {

// The three index charts, by their number: the series each plots (text, colour, index) and
// the colour of the chart's title. Only chart 1 names the depth axis.
struct IndexSeries {
    const char* text;
    std::uint32_t colour;
    // A pointer to a member lets the fixed table name an array without having a grid; ChartFill()
    // applies it to the context's grid.
    const OneBasedArray<float> DepthGrid::*index;
};
struct IndexChart {
    std::vector<IndexSeries> series;
    std::uint32_t titleColour;
};

// Gives the design of a chart, not the control that the function of the same name above creates.
// The table is built on the first call and then shared. The number must be 1 to 3, which
// ChartFill() checks beforehand, as it is used as an index without a test here.
const IndexChart& indexChart(int which) {
    static const IndexChart kCharts[] = {
        {{{"u", kChartBlue, &DepthGrid::LayerU}}, kChartBlue},
        {{{"v", kChartBlue, &DepthGrid::LayerV}}, kChartDarkRed},
        {{{"u", kChartBlue, &DepthGrid::LayerU}, {"v", kChartRed, &DepthGrid::LayerV}}, kChartBlue},
    };
    return kCharts[which - 1];
}

// The smallest and largest of the first `count` entries, compared as single-precision
// values; nullopt when an entry is missing.
std::optional<std::pair<double, double>> extremes(const OneBasedArray<float>& values, int count) {
    try {
        // Entry 1 is read before the loop, so it must exist even when the count is 0.
        float min = values(1);
        float max = values(1);
        for (int i = 1; i <= count; ++i) {
            min = std::min(min, values(i));
            max = std::max(max, values(i));
        }
        // Widened to double only now, after the comparisons.
        return std::pair<double, double>{min, max};
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace

void UVScreen::ChartFill(int which, ChartControl& chart) {
    // A number outside the table leaves the chart untouched and keeps the lookup below in range.
    if (which < 1 || which > 3) {
        return;
    }
    using Property = ChartControl::Property;
    const DepthGrid& grid = context_.grid;
    const IndexChart& design = indexChart(which);

    ChartPlot plot{
        .settings = {Set(Property::DesignStyle, 50), Set(Property::ValueStyle, 5),
                     Set(Property::LineWidth, toInt16(1.5)), AxisFont(0, 10), AxisFont(2, 10)},
        .depth = &grid.LayerDepth};
    // The position in the table is also the series number in the chart, so text and colour must
    // follow the order of the points: in chart 3, u is series 0 and v is series 1.
    for (std::size_t s = 0; s < design.series.size(); ++s) {
        const IndexSeries& series = design.series[s];
        plot.settings.push_back(
            SeriesText(static_cast<std::int16_t>(s), QString::fromLatin1(series.text)));
        plot.settings.push_back(SeriesColour(static_cast<std::int16_t>(s), series.colour));
        // Points into the context's grid and copies nothing, so the grid must not change before
        // FillChart() has run.
        plot.series.push_back({&grid.LayerDepth, &(grid.*series.index)});
    }
    plot.settings.push_back(TitleColour(design.titleColour));

    // The index axis reaches one unit beyond the values. Charts 1 and 2 record the extremes
    // of U and V; the combined chart reaches beyond both, from those records.
    if (which == 1) {
        plot.afterPoints = {AxisTitle(0, DepthAxisTitle(context_.ws.GraphUnits))};
        // When an entry is missing, the record keeps the values it had, and the bounds below are
        // worked out from those.
        if (const auto range = extremes(grid.LayerU, grid.NumLayers)) {
            std::tie(minU_, maxU_) = *range;
        }
        // With U from 12.5 to 80 the axis runs from 11.5 to 81.
        plot.valueBounds = {AxisMax(2, maxU_ + 1.0), AxisMin(2, minU_ - 1.0)};
    } else if (which == 2) {
        if (const auto range = extremes(grid.LayerV, grid.NumLayers)) {
            std::tie(minV_, maxV_) = *range;
        }
        plot.valueBounds = {AxisMax(2, maxV_ + 1.0), AxisMin(2, minV_ - 1.0)};
    } else {
        // Takes the larger maximum and the smaller minimum: U from 10 to 70 and V from 20 to 90
        // give an axis from 9 to 91.
        plot.valueBounds = {AxisMax(2, maxU_ < maxV_ ? maxV_ + 1.0 : maxU_ + 1.0),
                            AxisMin(2, minU_ < minV_ ? minU_ - 1.0 : minV_ - 1.0)};
    }
    plot.secondEnd = ChartControl::Transfer::Unopened;
    FillChart(chart, plot, grid.NumLayers, context_.counters);
}

ReportPage UVScreen::reportPage() {
    // Three charts are printed; the fourth place repeats the last one so that it holds a valid
    // pointer.
    return {3, {charts[0], charts[1], charts[2], charts[2]}};
}

}  // namespace strativa
