// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/classification/DepthGrid.h"
#include "engine/classification/methods/ClassificationMethod.h"

namespace strativa {

// Zhang & Tumay (1999): the readings averaged into the layer grid, then U, V and the
// probabilities of sand, silt and clay per layer (Classify). Works on the cleaned readings.
const ClassificationMethod& ZhangTumayMethod();

// The method's declared columns filled from a classified grid in the chart units
// `graphUnits`: depth, qc, fs, ratio, U, V, sand, silt, clay per layer, plus the grid itself.
MethodResults ZhangTumayResults(const DepthGrid& grid, Units graphUnits);

}  // namespace strativa
