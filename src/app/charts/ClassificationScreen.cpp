#include "app/charts/ClassificationScreen.h"

#include <QFont>
#include <QLabel>

#include "app/charts/ChartControl.h"
#include "app/charts/ConePlots.h"
#include "app/charts/ProjectStrip.h"
#include "app/charts/ResultScreen.h"
#include "app/charts/ResultTools.h"
#include "app/charts/ToolbarButtons.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 14400;
constexpr int kClientHeight = 8280;
constexpr int kMargin = 120;
constexpr int kHeadingTop = 600;
constexpr int kChartTop = 960;
constexpr int kChartHeight = 6300;
constexpr int kPanelWidth = 3240;
constexpr int kProbabilityWidth = kClientWidth - 2 * kMargin - 3 * kPanelWidth;
constexpr int kStripTop = kChartTop + kChartHeight + 60;

ChartControl* chart(QWidget* parent, int index) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QStringLiteral("ChartFX_%1").arg(index));
    const bool probability = index == 3;
    chart->setDepthAxis(probability ? 2 : 0);
    chart->setShowLegend(true);
    if (probability) {
        // The chart's design names and colours its three soil types; SoilPlot fills them.
        chart->setSeriesText(0, QStringLiteral("Sand"));
        chart->setSeriesColour(0, 0x0090E0);  // RGB(224, 144, 0), amber
        chart->setSeriesText(1, QStringLiteral("Silt"));
        chart->setSeriesColour(1, 0x609060);  // RGB(96, 144, 96), grey green
        chart->setSeriesText(2, QStringLiteral("Clay"));
        chart->setSeriesColour(2, 0x204080);  // RGB(128, 64, 32), brown
    }
    const int left = kMargin + index * kPanelWidth;
    placeTwips(chart, left, kChartTop, probability ? kProbabilityWidth : kPanelWidth, kChartHeight);
    return chart;
}

}  // namespace

ClassificationScreen::ClassificationScreen(AppContext& context)
    : QWidget(nullptr),
      charts{chart(this, 0), chart(this, 1), chart(this, 2), chart(this, 3)},
      heading(new QLabel(QStringLiteral("Classification using: Zhang & Tumay (1999)"), this)),
      toolbar(new Toolbar(this, {BackButton(), PrintButton(), PdfButton(), ExitButton()})),
      resizer(nullptr),
      projectStrip(new ProjectStrip(this)),
      context_(context) {
    setObjectName(QStringLiteral("Frm_Tumay01"));
    resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    placeTwips(toolbar, 0, 0, kClientWidth, kHeadingTop - 45);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont headingFont(QStringLiteral("Arial"), 11);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    placeTwips(heading, kMargin, kHeadingTop, kClientWidth - 2 * kMargin, kChartTop - kHeadingTop);
    placeTwips(projectStrip, kMargin, kStripTop, kClientWidth - 2 * kMargin,
               kClientHeight - kStripTop - 60);
    connect(toolbar, &Toolbar::buttonClicked, this, [this](const QString& key) {
        if (const std::optional<Intent> what = ResultToolbarIntent(key)) {
            emit intent(*what);
        }
    });

    const Workspace& ws = context_.ws;
    resizer = AttachResizer(*this);
    setWindowTitle(QStringLiteral(" Classification using: Zhang & Tumay (1999) - File: ") +
                   QString::fromStdString(ws.LoadedFileName));
    projectStrip->show(ws);
    context_.desktop.setWaitCursor();
    if (std::optional<QString> failure = ClassifyForScreen(context_)) {
        failure_ = std::move(*failure);
        return;
    }
    for (std::int16_t index = 0; index <= 2; ++index) {
        PlotConePanel(index, *charts[index], context_.grid, ws.GraphUnits, context_.counters);
    }
    SoilPlot(*charts[3]);
    context_.desktop.restoreCursor();
    loaded_ = true;
    auto* tools = new ResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                                  ResultTools::Table::Layers, charts[3], context_.grid.NumLayers);
    connect(tools, &ResultTools::intent, this, &ClassificationScreen::intent);
}

void ClassificationScreen::SoilPlot(ChartControl& ChartSoil) {
    const DepthGrid& grid = context_.grid;
    PlotCounters& counters = context_.counters;
    try {
        counters.PlotSeries = 3;
        counters.PlotPoints = grid.NumLayers;
        for (std::int16_t series = 0; series <= 2; ++series) {
            ChartSoil.setSeriesSetting(series, 1);
        }
        ChartSoil.setIntProperty(7, 50);
        ChartSoil.setIntProperty(5, 20);
        ChartSoil.setTitle(2, QStringLiteral(" Probability of Soil Types"));
        ChartSoil.setTitleColour(2, kChartBlue);
        ChartSoil.setAxisMin(0, 0.0);
        ChartSoil.setAxisMax(0, 100.0);
        ChartSoil.openDataEx(1, counters.PlotSeries, counters.PlotPoints);
        ChartSoil.openDataEx(6, counters.PlotSeries, counters.PlotPoints);
        const std::int16_t n = counters.PlotPoints;
        for (std::int16_t j = 0; j < n; ++j) {
            const int layer = n - j;
            ChartSoil.setValue(0, 0, j, grid.ProbSand(layer));
            ChartSoil.setValue(2, 0, j, grid.LayerDepth(layer));
            ChartSoil.setValue(0, 1, j, grid.ProbSilt(layer));
            ChartSoil.setValue(2, 1, j, grid.LayerDepth(layer));
            ChartSoil.setValue(0, 2, j, grid.ProbClay(layer));
            ChartSoil.setValue(2, 2, j, grid.LayerDepth(layer));
        }
        // From the first layer to the last one, so the deepest layer is on the chart.
        ChartSoil.setAxisMax(2, grid.LayerDepth(1));
        ChartSoil.setAxisMin(2, grid.LayerDepth(n));
        ChartSoil.redraw();
        ChartSoil.closeData(1);
        ChartSoil.closeData(5);
    } catch (const RuntimeError&) {
        // A chart-filling routine stops at its first error without a message.
    }
}

ReportPage ClassificationScreen::reportPage() {
    const std::int16_t lineSetting = toInt16(2.3 * twipsPerPixelY(*this));
    for (ChartControl* chart : charts) {
        chart->preparePrinting(256, lineSetting);
    }
    return {4, {charts[0], charts[1], charts[2], charts[3]}};
}

}  // namespace strativa
