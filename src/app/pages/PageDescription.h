// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/widgets/ChartPlot.h"
#include "app/widgets/QtnFrChart.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// One chart of a page as a description: its design (which axis is depth, whether it has a
// legend, the texts and colours its design gives before any plot) and the plot that fills it
// from the results, with `points` points per series. A screen shows it in its own chart
// control; a page fills a chart of its own with it. The plot points into the results it was
// built from, so the description is used while they live.
struct ChartDescription {
    DepthAxis depthAxis = DepthAxis::First;
    bool legend = false;
    std::vector<ChartSetting> design{};
    ChartPlot plot{};
    std::int16_t points = 0;
    bool stackable = false;  // the chart the "Stacked" toggle acts on
    // A chart of bands (ChartControl::setBands): the classes its first series' values stand for.
    std::vector<ChartControl::Band> bands{};
};

// A page as a description: the chart count the painter lays out (3, or 4 for any other
// count) and the charts left to right. `printPrepared`: the charts are prepared for
// printing before the page is drawn.
struct PageDescription {
    std::int16_t count = 3;
    std::vector<ChartDescription> charts{};
    bool printPrepared = false;
    // Arrays a builder made itself for its plots to point into (values in another unit,
    // constant lines), kept as long as the description.
    std::vector<std::shared_ptr<const OneBasedArray<float>>> owned{};
    // The Qtn-Fr chart beside the depth charts (a soil behaviour type page), and the page's own
    // layout: each depth chart's share of the width, then the Qtn-Fr chart's. Without shares the
    // count lays the charts out.
    std::optional<QtnFrPlot> qtnFr{};
    std::vector<double> shares{};
};

// How the charts of a page are drawn beyond their plots: markers at the points, the
// stackable chart's series as stacked bands, the ground water table across every chart.
struct ChartLook {
    bool markers = true;
    bool stacked = false;
    std::optional<double> waterTable{};
};

// Gives every chart of the page the gaps of the sounding's readings (FindDepthGaps), so that
// no line of readings or layers is drawn across one.
void MarkDepthGaps(PageDescription& page, const Workspace& ws);

class ChartControl;
struct PlotCounters;

// Gives `chart` the description's design and fills it with its plot (FillChart).
void ShowChart(ChartControl& chart, const ChartDescription& description, PlotCounters& counters);

// Gives `chart` the look: markers and water table, stacked bands when it is stackable.
void ApplyLook(ChartControl& chart, const ChartDescription& description, const ChartLook& look);

}  // namespace strativa
