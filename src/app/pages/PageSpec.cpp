#include "app/pages/PageSpec.h"

#include "app/charts/ChartControl.h"

namespace strativa {

void ShowChart(ChartControl& chart, const ChartSpec& spec, PlotCounters& counters) {
    chart.setDepthAxis(spec.depthAxis);
    chart.setShowLegend(spec.legend);
    ApplySettings(chart, spec.design);
    FillChart(chart, spec.plot, spec.points, counters);
}

void ApplyLook(ChartControl& chart, const ChartSpec& spec, const ChartLook& look) {
    chart.setMarkers(look.markers);
    if (spec.stackable) {
        chart.setStacked(look.stacked);
    }
    chart.setWaterTable(look.waterTable);
}

}  // namespace strativa
