// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "app/shell/AppContext.h"
#include "app/widgets/ChartPlot.h"
#include "engine/classification/DepthGrid.h"
#include "engine/workspace/Units.h"

namespace strativa {

class ChartControl;

// Chart colours.
inline constexpr ChartColour kChartBlue{0, 0, 255};
inline constexpr ChartColour kChartGreen{0, 255, 0};
inline constexpr ChartColour kChartRed{255, 0, 0};
inline constexpr ChartColour kChartDarkRed{128, 0, 0};

// Chart and axis titles that depend on the chart units .
QString DepthAxisTitle(Units graphUnits);
QString TipResistanceTitle(Units graphUnits);
QString SleeveResistanceTitle(Units graphUnits);
QString RatioTitle();

// The plot of one of the three cone profile panels of the classification page (`which` 0 tip
// resistance, 1 sleeve resistance, 2 sleeve/tip ratio) from the layer arrays.
ChartPlot ConePanelPlot(std::int16_t which, const DepthGrid& grid, Units graphUnits);

// Fills one of the three cone profile panels of the classification screen from the layer
// arrays: `panel` 0 tip resistance, 1 sleeve resistance, 2 sleeve/tip ratio, one point per
// layer from the shallowest to the deepest. A panel outside 0..2 opens and closes the
// transfers only. A run-time error raised on the way ends the routine silently; the panel
// may stay partly filled.
void DrawConePanel(std::int16_t panel, ChartControl& chart, const DepthGrid& grid, Units graphUnits,
                   PlotCounters& counters);

}  // namespace strativa
