#include "app/charts/ProfileScreen.h"

#include <QLineEdit>

#include "app/charts/ChartControl.h"
#include "app/charts/ConePlots.h"
#include "app/charts/ProjectStrip.h"
#include "app/charts/ResultScreen.h"
#include "app/charts/ResultTools.h"
#include "app/charts/ToolbarButtons.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 11880;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
constexpr int kChartHeight = 6828;
constexpr int kStripTop = kChartTop + kChartHeight + 45;

ChartControl* profileChart(QWidget* parent, const char* name, int left, int width) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setDepthAxis(0);
    placeTwips(chart, left, kChartTop, width, kChartHeight);
    return chart;
}

}  // namespace

ProfileScreen::ProfileScreen(AppContext& context)
    : QWidget(nullptr),
      charts{profileChart(this, "ChartFX1", 96, 4056),
             profileChart(this, "ChartFX2", 96 + 4056, 3816),
             profileChart(this, "ChartFX3", 96 + 4056 + 3816, 3816)},
      toolbar(new Toolbar(this, {BackButton(), ClassifyButton(), UandVButton(), PrintButton(),
                                 PdfButton(), ExitButton()})),
      resizer(nullptr),
      projectStrip(new ProjectStrip(this)),
      context_(context) {
    setObjectName(QStringLiteral("Frm_CPTData"));
    resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    placeTwips(toolbar, 0, 0, kClientWidth, kChartTop - 45);
    placeTwips(projectStrip, 96, kStripTop, kClientWidth - 2 * 96, kClientHeight - kStripTop - 45);
    connect(toolbar, &Toolbar::buttonClicked, this, [this](const QString& key) {
        if (const std::optional<Intent> what = ResultToolbarIntent(key)) {
            emit intent(*what);
        }
    });

    Workspace& ws = context_.ws;
    resizer = AttachResizer(*this);
    setWindowTitle(QStringLiteral("CPT Data -  File:  ") +
                   QString::fromStdString(ws.LoadedFileName));
    projectStrip->show(ws);
    CleanSounding(ws);
    context_.desktop.setWaitCursor();
    TipPlot();
    SleevePlot();
    Ratioplot();
    context_.desktop.restoreCursor();
    auto* tools = new ResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                                  ResultTools::Table::Readings, nullptr, ws.NumPoints);
    connect(tools, &ResultTools::intent, this, &ProfileScreen::intent);
}

void ProfileScreen::TipPlot() {
    const Workspace& ws = context_.ws;
    try {
        context_.counters.PlotSeries = 1;
        context_.counters.PlotPoints = ws.NumPoints;
        ChartControl& chart = *charts[0];
        chart.openDataEx(1, context_.counters.PlotSeries, context_.counters.PlotPoints);
        chart.openDataEx(6, context_.counters.PlotSeries, context_.counters.PlotPoints);
        chart.setAxisTitle(0, DepthAxisTitle(ws.GraphUnits));
        chart.setTitle(2, TipResistanceTitle(ws.GraphUnits));
        chart.setIntProperty(7, 50);
        chart.setTitleColour(2, kChartBlue);
        chart.setIntProperty(16, toInt16(1.5));
        chart.setAxisFontSize(0, 10);
        plotSounding(chart, ws.QTip);
    } catch (const RuntimeError&) {
        // A plot routine ends silently at its first error; the next one still runs.
    }
}

void ProfileScreen::SleevePlot() {
    const Workspace& ws = context_.ws;
    try {
        ChartControl& chart = *charts[1];
        chart.openDataEx(1, context_.counters.PlotSeries, context_.counters.PlotPoints);
        chart.openDataEx(6, context_.counters.PlotSeries, context_.counters.PlotPoints);
        chart.setTitle(2, SleeveResistanceTitle(ws.GraphUnits));
        chart.setIntProperty(7, 50);
        chart.setIntProperty(5, 10);
        chart.setIntProperty(16, toInt16(1.5));
        chart.setTitleColour(2, kChartGreen);
        plotSounding(chart, ws.QSleeve);
    } catch (const RuntimeError&) {
        // Silent stop, as above.
    }
}

void ProfileScreen::Ratioplot() {
    const Workspace& ws = context_.ws;
    try {
        ChartControl& chart = *charts[2];
        chart.openDataEx(1, context_.counters.PlotSeries, context_.counters.PlotPoints);
        chart.openDataEx(6, context_.counters.PlotSeries, context_.counters.PlotPoints);
        chart.setTitle(2, RatioTitle());
        chart.setIntProperty(7, 50);
        chart.setIntProperty(5, 10);
        chart.setIntProperty(16, toInt16(1.5));
        chart.setTitleColour(2, kChartRed);
        plotSounding(chart, ws.FrictionRatio);
    } catch (const RuntimeError&) {
        // Silent stop, as above.
    }
}

// The common tail of the three plot routines: points, depth bounds, redraw, close.
void ProfileScreen::plotSounding(ChartControl& chart, const OneBasedArray<float>& quantity) {
    const Workspace& ws = context_.ws;
    const std::int16_t points = context_.counters.PlotPoints;
    for (std::int16_t j = 0; j < points; ++j) {
        chart.setValue(0, 0, j, ws.Depth(j + 1));
        chart.setValue(2, 0, j, quantity(j + 1));
    }
    // From the first reading to the last one, so the deepest reading is on the chart.
    chart.setAxisMax(0, ws.Depth(1));
    chart.setAxisMin(0, ws.Depth(points));
    chart.redraw();
    chart.closeData(1);
    chart.closeData(6);
}

ReportPage ProfileScreen::reportPage() {
    return {3, {charts[0], charts[1], charts[2], charts[2]}};
}

}  // namespace strativa
