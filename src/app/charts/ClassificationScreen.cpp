/*
 * Lays out the soil classification screen, classifies the sounding and draws the result, all
 * within the constructor. The widgets are placed in twips first, then the load begins, and only a
 * successful classification leads on to the plots, which read the layer arrays of the context's
 * depth grid. Three cone panels go through PlotConePanel and the probability chart through
 * SoilPlot, a table carried out by FillChart; both update the context's shared counters. For
 * printing, reportPage hands over the same four charts.
 */
#include "app/charts/ClassificationScreen.h"

#include <QFont>
#include <QLabel>

#include "app/charts/ChartControl.h"
#include "app/charts/ChartPlot.h"
#include "app/charts/ConePlots.h"
#include "app/charts/ProjectStrip.h"
#include "app/charts/ResultScreen.h"
#include "app/charts/ResultTools.h"
#include "app/charts/ToolbarButtons.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 14400;
constexpr int kClientHeight = 8280;
constexpr int kMargin = 120;
constexpr int kHeadingTop = 600;
constexpr int kChartTop = 960;
constexpr int kChartHeight = 6300;
constexpr int kPanelWidth = 3240;
// The probability chart takes what the three panels leave: 14400 - 240 - 9720 = 4440 twips. A
// wider panel therefore narrows this chart and the row still ends at the right margin.
constexpr int kProbabilityWidth = kClientWidth - 2 * kMargin - 3 * kPanelWidth;
constexpr int kStripTop = kChartTop + kChartHeight + 60;

// Creates one chart as a child of the screen, which owns it through Qt's parent link. The index
// decides the object name, the place in the row and whether the chart is the probability chart.
ChartControl* chart(QWidget* parent, int index) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QStringLiteral("ChartFX_%1").arg(index));
    const bool probability = index == 3;
    // This has to agree with the routines that fill the charts: PlotConePanel puts depth on axis
    // 0, SoilPlot on axis 2.
    chart->setDepthAxis(probability ? 2 : 0);
    chart->setShowLegend(true);
    if (probability) {
        // The chart's design names and colours its three soil types; SoilPlot fills them.
        chart->setSeriesText(0, QStringLiteral("Sand"));
        // Colours hold red in the lowest byte: 0x0090E0 is blue 0x00, green 0x90, red 0xE0.
        chart->setSeriesColour(0, 0x0090E0);  // RGB(224, 144, 0), amber
        chart->setSeriesText(1, QStringLiteral("Silt"));
        chart->setSeriesColour(1, 0x609060);  // RGB(96, 144, 96), grey green
        chart->setSeriesText(2, QStringLiteral("Clay"));
        chart->setSeriesColour(2, 0x204080);  // RGB(128, 64, 32), brown
    }
    // Chart 3 starts at 120 + 3 * 3240 = 9840 and ends at 9840 + 4440 = 14280, one margin short of
    // the client width.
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

    const Workspace& ws = context_.ws;
    // The widgets have their places by now; the load starts with the resizer, which works from the
    // sizes of this layout.
    resizer =
        BeginResultLoad(*this, *projectStrip, ws,
                        QStringLiteral(" Classification using: Zhang & Tumay (1999) - File: "));
    context_.desktop.setWaitCursor();
    // The single equals sign stores the outcome and tests it at once. On failure the constructor
    // leaves with loaded_ still false, no chart filled and no result tools attached.
    if ((failure_ = ClassifyForScreen(context_))) {
        return;
    }
    // The index picks both the chart and the quantity drawn in it, so the order of the charts
    // array must stay tip, sleeve, ratio.
    for (std::int16_t index = 0; index <= 2; ++index) {
        PlotConePanel(index, *charts[index], context_.grid, ws.GraphUnits, context_.counters);
    }
    SoilPlot(*charts[3]);
    context_.desktop.restoreCursor();
    // Tells that the sounding was classified, not that every chart is complete: the plot routines
    // swallow their run-time errors, and control gets here all the same.
    loaded_ = true;
    AttachResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                      ResultTools::Table::Layers, charts[3], context_.grid.NumLayers);
}

void ClassificationScreen::SoilPlot(ChartControl& ChartSoil) {
    using Property = ChartControl::Property;
    // The plot table below holds pointers into this grid, not copies, so FillChart reads the
    // arrays as they stand at the call.
    const DepthGrid& grid = context_.grid;
    // The probabilities of sand, silt and clay across, depth down (axis 2), from the deepest
    // layer up; the probability axis is set to 0..100 before the transfers open.
    const ChartPlot soil{
        .beforeTransfers = {SeriesSetting(0, 1), SeriesSetting(1, 1), SeriesSetting(2, 1),
                            Set(Property::DesignStyle, 50), Set(Property::ValueScale, 20),
                            Title(QStringLiteral(" Probability of Soil Types")),
                            TitleColour(kChartBlue), AxisMin(0, 0.0), AxisMax(0, 100.0)},
        .series = {{&grid.ProbSand, &grid.LayerDepth},
                   {&grid.ProbSilt, &grid.LayerDepth},
                   {&grid.ProbClay, &grid.LayerDepth}},
        .depth = &grid.LayerDepth,
        .depthAxis = 2,
        .deepestFirst = true,
        .secondEnd = ChartControl::Transfer::Unopened};
    FillChart(ChartSoil, soil, grid.NumLayers, context_.counters);
}

ReportPage ClassificationScreen::reportPage() {
    // The setting scales with the screen's resolution: at 15 twips per pixel (96 dpi) it is 34.5
    // before the conversion to a whole number.
    const std::int16_t lineSetting = toInt16(2.3 * twipsPerPixelY(*this));
    for (ChartControl* chart : charts) {
        chart->preparePrinting(256, lineSetting);
    }
    // The leading count has to match the number of charts listed.
    return {4, {charts[0], charts[1], charts[2], charts[3]}};
}

}  // namespace strativa
