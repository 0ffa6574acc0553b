// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/ConePlots.h"

#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartPlot.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

// "ton/ft" joined with the superscript two.
const QString kTonPerSquareFoot = QStringLiteral("ton/ft") + QChar(0x00B2);

}  // namespace

QString DepthAxisTitle(Units graphUnits) {
    return graphUnits == Units::English ? QStringLiteral("Depth (ft)")
                                        : QStringLiteral("Depth (m)");
}

// Every value other than Units::English gets the metric title. The outer spaces belong to the
// text.
QString TipResistanceTitle(Units graphUnits) {
    return graphUnits == Units::English
               ? QStringLiteral(" Tip Resistance (") + kTonPerSquareFoot + QStringLiteral(") ")
               : QStringLiteral(" Tip Resistance (MPa)");
}

QString SleeveResistanceTitle(Units graphUnits) {
    return graphUnits == Units::English
               ? QStringLiteral(" Sleeve Resistance (") + kTonPerSquareFoot + QStringLiteral(") ")
               : QStringLiteral(" Sleeve Resistance (MPa)");
}

// Takes no units because a percentage reads the same in both systems. That is why kConePanels
// wraps it in a lambda that ignores its argument.
QString RatioTitle() {
    return QStringLiteral(" Sleeve/Tip Ratio (%) ");
}

namespace {

// The three cone panels of the classification screen, by their index.
struct ConePanel {
    // A function rather than a text, so that one constant table serves both unit systems.
    QString (*title)(Units graphUnits);
    ChartColour colour;
    const char* seriesText;
    // Pointer to member: the table names a layer array, and ConePanelPlot applies it to whichever
    // grid it is given.
    const OneBasedArray<float> DepthGrid::*quantity;
    bool depthAxisTitle;  // only the tip panel names the depth axis
};

// The position in the table is the panel index used by callers, so reordering the rows changes
// which quantity a page shows. DrawConePanel takes its upper limit from the table's size.
const ConePanel kConePanels[] = {
    {TipResistanceTitle, kChartBlue, "Tip Resistance [qc].", &DepthGrid::LayerQTip, true},
    {SleeveResistanceTitle, kChartGreen, " Sleeve Resistance [fs] ", &DepthGrid::LayerQSleeve,
     false},
    {[](Units) { return RatioTitle(); }, kChartRed, " [Sleeve/tip] Ratio ", &DepthGrid::LayerRatio,
     false},
};

// The settings common to all panels, also used for the empty chart of an unknown index. The line
// width becomes 2, since toInt16 rounds 1.5 half to even.
std::vector<ChartSetting> panelLook() {
    return {Set(ChartControl::Property::DesignStyle, 50),
            Set(ChartControl::Property::ValueStyle, 5),
            Set(ChartControl::Property::LineWidth, toInt16(1.5)), AxisFont(ChartAxis::Depth, 10),
            AxisFont(ChartAxis::Values, 10)};
}

}  // namespace

// Requires `which` in 0..2; DrawConePanel tests the range before it calls. The plot points into
// the grid, so the grid must live as long as the plot is used.
ChartPlot ConePanelPlot(std::int16_t which, const DepthGrid& grid, Units graphUnits) {
    const ConePanel& panel = kConePanels[which];
    ChartPlot plot;
    plot.settings = panelLook();
    plot.settings.push_back(Title(panel.title(graphUnits)));
    plot.settings.push_back(TitleColour(panel.colour));
    plot.settings.push_back(SeriesText(0, QString::fromLatin1(panel.seriesText)));
    if (panel.depthAxisTitle) {
        plot.settings.push_back(AxisTitle(ChartAxis::Depth, DepthAxisTitle(graphUnits)));
    }
    // One series: layer depth paired with the panel's quantity, element by element.
    plot.series = {{grid.LayerDepth.entries(), (grid.*panel.quantity).entries()}};
    plot.depth = grid.LayerDepth.entries();
    return plot;
}

void DrawConePanel(std::int16_t panel, ChartControl& chart, const DepthGrid& grid, Units graphUnits,
                   PlotCounters& counters) {
    if (panel < 0 || panel >= static_cast<std::int16_t>(std::size(kConePanels))) {
        // No such panel: the transfers are opened and ended, nothing is drawn.
        FillEmptyChart(chart, 1, grid.NumLayers, panelLook(), counters);
        return;
    }
    const ChartPlot plot = ConePanelPlot(panel, grid, graphUnits);
    FillChart(chart, plot, grid.NumLayers, counters);
}

}  // namespace strativa
