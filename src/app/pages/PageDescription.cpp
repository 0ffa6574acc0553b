// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/PageDescription.h"

#include "app/widgets/ChartControl.h"
#include "engine/classification/DepthGaps.h"

namespace strativa {

// Carries a chart description over to a ChartControl. ShowChart sets depth axis, legend and bands
// and applies the design before FillChart brings in the plot, while ApplyLook sets only markers,
// stacking and water table. MarkDepthGaps touches no control: it changes the page's data, so it
// has to run before the charts are shown.
void ShowChart(ChartControl& chart, const ChartDescription& description, PlotCounters& counters) {
    SetDepthAxis(chart, description.depthAxis);
    chart.setShowLegend(description.legend);
    if (!description.bands.empty()) {
        chart.setBands(description.bands);
    }
    ApplySettings(chart, description.design);
    FillChart(chart, description.plot, description.points, counters);
}

void MarkDepthGaps(PageDescription& page, const Workspace& ws) {
    std::vector<ChartControl::DepthRange> gaps;
    for (const DepthGap& gap : FindDepthGaps(ws)) {
        gaps.emplace_back(gap.start, gap.end);
    }
    for (ChartDescription& chart : page.charts) {
        chart.plot.depthGaps = gaps;
    }
}

void ApplyLook(ChartControl& chart, const ChartDescription& description, const ChartLook& look) {
    chart.setMarkers(look.markers);
    // For other charts the call is left out altogether, so their stacking state stays as it was.
    if (description.stackable) {
        chart.setStacked(look.stacked);
    }
    chart.setWaterTable(look.waterTable);
}

}  // namespace strativa
