#include "app/charts/UVScreen.h"

#include <QFont>

#include "app/charts/ChartControl.h"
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
    placeTwips(projectStrip, 120, kStripTop, kClientWidth - 240 - kImageWidth - 60,
               kClientHeight - kStripTop - 45);
    conePicture->setObjectName(QStringLiteral("Image1"));
    placeTwips(conePicture, kClientWidth - 120 - kImageWidth, kStripTop, kImageWidth,
               kClientHeight - kStripTop - 45);
    connect(toolbar, &Toolbar::buttonClicked, this, [this](const QString& key) {
        if (const std::optional<Intent> what = ResultToolbarIntent(key)) {
            emit intent(*what);
        }
    });

    const Workspace& ws = context_.ws;
    resizer = AttachResizer(*this);
    setWindowTitle(QStringLiteral(" U and V Plot - File: ") +
                   QString::fromStdString(ws.LoadedFileName));
    projectStrip->show(ws);
    context_.desktop.setWaitCursor();
    if (std::optional<QString> failure = ClassifyForScreen(context_)) {
        failure_ = std::move(*failure);
        return;
    }
    ChartFill(1, *charts[0]);
    ChartFill(2, *charts[1]);
    ChartFill(3, *charts[2]);
    context_.desktop.restoreCursor();
    loaded_ = true;
    auto* tools = new ResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                                  ResultTools::Table::None, nullptr, context_.grid.NumLayers);
    connect(tools, &ResultTools::intent, this, &UVScreen::intent);
}

void UVScreen::ChartFill(int which, ChartControl& chart) {
    const DepthGrid& grid = context_.grid;
    PlotCounters& counters = context_.counters;
    const bool combined = which == 3;
    try {
        counters.PlotPoints = grid.NumLayers;
        counters.PlotSeries = combined ? 2 : 1;
        chart.openDataEx(1, counters.PlotSeries, counters.PlotPoints);
        chart.openDataEx(6, counters.PlotSeries, counters.PlotPoints);
        chart.setIntProperty(7, 50);
        chart.setIntProperty(6, 5);
        chart.setIntProperty(16, toInt16(1.5));
        chart.setAxisFontSize(0, 10);
        chart.setAxisFontSize(2, 10);

        chart.setSeriesText(0, which == 2 ? QStringLiteral("v") : QStringLiteral("u"));
        chart.setSeriesColour(0, kChartBlue);
        if (combined) {
            chart.setSeriesText(1, QStringLiteral("v"));
            chart.setSeriesColour(1, kChartRed);
        }
        chart.setTitleColour(2, which == 2 ? kChartDarkRed : kChartBlue);

        // Chart 1 plots U, chart 2 V; the combined chart plots U as series 0.
        const OneBasedArray<float>& index = which == 2 ? grid.LayerV : grid.LayerU;
        double min = 0.0;
        double max = 0.0;
        if (!combined) {
            min = index(1);
            max = index(1);
        }
        const std::int16_t n = counters.PlotPoints;
        for (std::int16_t j = 0; j < n; ++j) {
            const float value = index(j + 1);
            chart.setValue(0, 0, j, grid.LayerDepth(j + 1));
            chart.setValue(2, 0, j, value);
            if (combined) {
                chart.setValue(0, 1, j, grid.LayerDepth(j + 1));
                chart.setValue(2, 1, j, grid.LayerV(j + 1));
            } else {
                // The extremes are compared as single-precision values.
                if (static_cast<float>(min) > value) {
                    min = value;
                }
                if (static_cast<float>(max) < value) {
                    max = value;
                }
            }
        }
        if (which == 1) {
            minU_ = min;
            maxU_ = max;
            chart.setAxisTitle(0, DepthAxisTitle(context_.ws.GraphUnits));
        } else if (which == 2) {
            minV_ = min;
            maxV_ = max;
        }

        // From the first layer to the last one, so the deepest layer is on the chart.
        chart.setAxisMax(0, grid.LayerDepth(1));
        chart.setAxisMin(0, grid.LayerDepth(n));

        // The index axis reaches one unit beyond the values; the combined chart beyond both
        // indices, from the extremes of the first two charts.
        if (which == 1) {
            chart.setAxisMax(2, maxU_ + 1.0);
            chart.setAxisMin(2, minU_ - 1.0);
        } else if (which == 2) {
            chart.setAxisMax(2, maxV_ + 1.0);
            chart.setAxisMin(2, minV_ - 1.0);
        } else {
            chart.setAxisMax(2, maxU_ < maxV_ ? maxV_ + 1.0 : maxU_ + 1.0);
            chart.setAxisMin(2, minU_ < minV_ ? minU_ - 1.0 : minV_ - 1.0);
        }
        chart.redraw();
        chart.closeData(1);
        chart.closeData(5);
    } catch (const RuntimeError&) {
        // A chart-filling routine stops at its first error without a message.
    }
}

ReportPage UVScreen::reportPage() {
    return {3, {charts[0], charts[1], charts[2], charts[2]}};
}

}  // namespace strativa
