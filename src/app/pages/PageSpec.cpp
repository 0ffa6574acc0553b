// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/PageSpec.h"

#include "app/widgets/ChartControl.h"
#include "engine/classification/DepthGaps.h"

namespace strativa {

// Hands a ChartSpec to a ChartControl in a fixed order: axis, legend, bands and design first, the
// plot last. MarkDepthGaps prepares the specs of a page beforehand, and ApplyLook sets what does
// not depend on the plot's data.
void ShowChart(ChartControl& chart, const ChartSpec& spec, PlotCounters& counters) {
    SetDepthAxis(chart, spec.depthAxis);
    chart.setShowLegend(spec.legend);
    if (!spec.bands.empty()) {
        chart.setBands(spec.bands);
    }
    ApplySettings(chart, spec.design);
    FillChart(chart, spec.plot, spec.points, counters);
}

void MarkDepthGaps(PageSpec& page, const Workspace& ws) {
    std::vector<ChartControl::DepthRange> gaps;
    for (const DepthGap& gap : FindDepthGaps(ws)) {
        gaps.emplace_back(gap.start, gap.end);
    }
    for (ChartSpec& chart : page.charts) {
        // Assignment replaces earlier gaps, so calling this twice does not double them.
        chart.plot.depthGaps = gaps;
    }
}

void ApplyLook(ChartControl& chart, const ChartSpec& spec, const ChartLook& look) {
    chart.setMarkers(look.markers);
    if (spec.stackable) {
        chart.setStacked(look.stacked);
    }
    chart.setWaterTable(look.waterTable);
}

}  // namespace strativa
