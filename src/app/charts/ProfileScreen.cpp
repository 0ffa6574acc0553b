/*
 * Builds a screen that shows a sounding as three charts against depth, all within the constructor.
 * The controls are first placed at their design geometry, then loading begins and CleanSounding()
 * works on the workspace shared through the context. After that plots() describes the charts with
 * pointers into the same workspace, and FillChart() draws from them. The cleaning therefore has to
 * come before the plots. Afterwards reportPage() hands the same charts to printing.
 */
#include "app/charts/ProfileScreen.h"

#include <QLineEdit>

#include "app/charts/ChartControl.h"
#include "app/charts/ChartPlot.h"
#include "app/charts/ConePlots.h"
#include "app/charts/ProjectStrip.h"
#include "app/charts/ResultScreen.h"
#include "app/charts/ResultTools.h"
#include "app/charts/ToolbarButtons.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 11880;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
constexpr int kChartHeight = 6828;
// 600 + 6828 + 45 = 7473 twips, which leaves the strip a height of 717 above a margin of 45.
constexpr int kStripTop = kChartTop + kChartHeight + 45;

// The parent widget owns the chart and deletes it, so the pointers kept in charts must not be
// deleted by hand.
ChartControl* profileChart(QWidget* parent, const char* name, int left, int width) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setDepthAxis(0);
    placeTwips(chart, left, kChartTop, width, kChartHeight);
    return chart;
}

}  // namespace

// The charts stand edge to edge at 96, 4152 and 7968 twips and end at 11784, which leaves the same
// margin of 96 on the right. A changed width has to be carried into the positions after it.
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

    Workspace& ws = context_.ws;
    // Follows the placing of the controls, because a result screen's resizer scales them from
    // their design geometry.
    resizer = BeginResultLoad(*this, *projectStrip, ws, QStringLiteral("CPT Data -  File:  "));
    CleanSounding(ws);
    context_.desktop.setWaitCursor();
    // The plots point at the workspace's arrays and copy no readings, so those arrays must stay in
    // place until the loop ends.
    const std::array<ChartPlot, 3> profile = plots();
    for (std::size_t k = 0; k < charts.size(); ++k) {
        FillChart(*charts[k], profile[k], ws.NumPoints, context_.counters);
    }
    context_.desktop.restoreCursor();
    AttachResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                      ResultTools::Table::Readings, nullptr, ws.NumPoints);
}

// The three plots of the profile, left to right: the sounding's depth against tip resistance,
// sleeve resistance and friction ratio.
std::array<ChartPlot, 3> ProfileScreen::plots() const {
    using Property = ChartControl::Property;
    const Workspace& ws = context_.ws;
    const std::int16_t units = ws.GraphUnits;
    const std::int32_t lineWidth = toInt16(1.5);  // 2: half to even
    // The tip plot alone names the depth axis, for the two charts beside it as well.
    ChartPlot tip{
        .settings = {AxisTitle(0, DepthAxisTitle(units)), Title(TipResistanceTitle(units)),
                     Set(Property::DesignStyle, 50), TitleColour(kChartBlue),
                     Set(Property::LineWidth, lineWidth), AxisFont(0, 10)},
        .series = {{&ws.Depth, &ws.QTip}},
        .depth = &ws.Depth};
    ChartPlot sleeve{.settings = {Title(SleeveResistanceTitle(units)),
                                  Set(Property::DesignStyle, 50), Set(Property::ValueScale, 10),
                                  Set(Property::LineWidth, lineWidth), TitleColour(kChartGreen)},
                     .series = {{&ws.Depth, &ws.QSleeve}},
                     .depth = &ws.Depth};
    ChartPlot ratio{.settings = {Title(RatioTitle()), Set(Property::DesignStyle, 50),
                                 Set(Property::ValueScale, 10), Set(Property::LineWidth, lineWidth),
                                 TitleColour(kChartRed)},
                    .series = {{&ws.Depth, &ws.FrictionRatio}},
                    .depth = &ws.Depth};
    return {std::move(tip), std::move(sleeve), std::move(ratio)};
}

ReportPage ProfileScreen::reportPage() {
    // The fourth place goes unused with a count of 3; repeating the third chart keeps it from
    // being a null pointer.
    return {3, {charts[0], charts[1], charts[2], charts[2]}};
}

}  // namespace strativa
