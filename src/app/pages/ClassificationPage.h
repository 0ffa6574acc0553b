// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/PageDescription.h"
#include "engine/classification/methods/MethodResults.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The page of the soil classification from a layer method's results (their grid): the cone profile
// panels of the layer values (tip, sleeve, ratio) beside the probabilities of sand, silt and clay,
// four charts with legends, prepared for printing.
PageDescription ClassificationPage(const Workspace& ws, const MethodResults& results);

// The probability chart alone (the fourth of the page): sand, silt and clay across, depth
// down on axis 2, fed from the deepest layer up.
ChartDescription SoilTypeChart(const DepthGrid& grid);

}  // namespace strativa
