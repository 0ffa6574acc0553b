/*
 * Words the titles of the cone plots in the chosen units and fills one panel with a layer quantity
 * against depth. PlotConePanel opens two transfers, styles the chart, picks title and array by the
 * panel's index, then sends the points, sets the depth axis and redraws before closing the
 * transfers. The series and point counts pass through the shared counters, and a run-time error on
 * the way ends the panel without a message.
 */
#include "app/charts/ConePlots.h"

#include "app/charts/ChartControl.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// "ton/ft" joined with the superscript two.
const QString kTonPerSquareFoot = QStringLiteral("ton/ft") + QChar(0x00B2);

}  // namespace

// Any value other than kGraphUnitsEnglish counts as metric. The resistance titles make the same
// test, so one screen never mixes feet with MPa.
QString DepthAxisTitle(std::int16_t graphUnits) {
    return graphUnits == kGraphUnitsEnglish ? QStringLiteral("Depth (ft)")
                                            : QStringLiteral("Depth (m)");
}

QString TipResistanceTitle(std::int16_t graphUnits) {
    return graphUnits == kGraphUnitsEnglish
               ? QStringLiteral(" Tip Resistance (") + kTonPerSquareFoot + QStringLiteral(") ")
               : QStringLiteral(" Tip Resistance (MPa)");
}

QString SleeveResistanceTitle(std::int16_t graphUnits) {
    return graphUnits == kGraphUnitsEnglish
               ? QStringLiteral(" Sleeve Resistance (") + kTonPerSquareFoot + QStringLiteral(") ")
               : QStringLiteral(" Sleeve Resistance (MPa)");
}

QString RatioTitle() {
    return QStringLiteral(" Sleeve/Tip Ratio (%) ");
}

void PlotConePanel(std::int16_t Index, ChartControl& Chart, const DepthGrid& grid,
                   std::int16_t graphUnits, PlotCounters& counters) {
    try {
        // Set before the first chart call, so the counters describe this panel even if it ends
        // early.
        counters.PlotSeries = 1;
        counters.PlotPoints = grid.NumLayers;
        Chart.openDataEx(1, counters.PlotSeries, counters.PlotPoints);
        Chart.openDataEx(6, counters.PlotSeries, counters.PlotPoints);

        Chart.setIntProperty(7, 50);
        Chart.setIntProperty(6, 5);
        Chart.setIntProperty(16, toInt16(1.5));
        Chart.setAxisFontSize(0, 10);
        Chart.setAxisFontSize(2, 10);

        // Stays null for an index outside 0 to 2. Such a panel gets the common styling but no
        // points, depth range or redraw.
        const OneBasedArray<float>* quantity = nullptr;
        switch (Index) {
            case 0:
                Chart.setTitle(2, TipResistanceTitle(graphUnits));
                Chart.setTitleColour(2, kChartBlue);
                Chart.setSeriesText(0, QStringLiteral("Tip Resistance [qc]."));
                // Only the tip panel names the depth axis; on the classification screen the other
                // two stand to its right with the same depths.
                Chart.setAxisTitle(0, DepthAxisTitle(graphUnits));
                quantity = &grid.LayerQTip;
                break;
            case 1:
                Chart.setTitle(2, SleeveResistanceTitle(graphUnits));
                Chart.setTitleColour(2, kChartGreen);
                Chart.setSeriesText(0, QStringLiteral(" Sleeve Resistance [fs] "));
                quantity = &grid.LayerQSleeve;
                break;
            case 2:
                Chart.setTitle(2, RatioTitle());
                Chart.setTitleColour(2, kChartRed);
                Chart.setSeriesText(0, QStringLiteral(" [Sleeve/tip] Ratio "));
                quantity = &grid.LayerRatio;
                break;
            default:
                break;
        }

        if (quantity != nullptr) {
            const std::int16_t n = counters.PlotPoints;
            for (std::int16_t j = 0; j < n; ++j) {
                // Axis 0 takes the depth and axis 2 the quantity. Points count from 0 and layers
                // from 1: with three layers, j = 0, 1, 2 reads layers 1, 2, 3.
                Chart.setValue(0, 0, j, grid.LayerDepth(j + 1));
                Chart.setValue(2, 0, j, (*quantity)(j + 1));
            }
            // The depth axis runs from the first layer to the last one, so the deepest
            // layer is inside the panel.
            Chart.setAxisMax(0, grid.LayerDepth(1));
            Chart.setAxisMin(0, grid.LayerDepth(n));
            Chart.redraw();
        }

        // Outside the test for a quantity, so that both transfers opened above are also closed for
        // an index without one.
        Chart.closeData(1);
        Chart.closeData(6);
    } catch (const RuntimeError&) {
        // A chart-filling routine stops at its first error without a message; the screen
        // goes on with its next chart.
    }
}

}  // namespace strativa
