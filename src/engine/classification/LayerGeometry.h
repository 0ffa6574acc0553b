// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/workspace/Workspace.h"

namespace strativa {

// Where the layer grid of a sounding starts and how many layers fit below that point. Both
// the layer count and the averaging use this one rule, so the layers lie where the readings
// they average are.

// Thickness of one layer: 0.328 ft for English soundings, else 0.1 m (the nearest floats).
float LayerThickness(const Workspace& ws);
// The same from a unit code of the readings.
float LayerThicknessOf(Units units);

// Origin of the grid: the surface when the first reading in file order lies within one
// layer thickness of it, else the depth of that first reading.
float GridOrigin(const Workspace& ws, float dz);

// floor((last depth - origin) / dz), operands the stored floats, formed in double. Returned
// as a double so the caller can tell a count that does not fit 16 bits.
double LayerCountExact(const Workspace& ws, float dz);

// The bottoms of layers 1..numLayers as the averaging steps them, index 0 being layer 1's:
// bottom(1) = origin + dz (formed in double, stored as a float), then bottom(k + 1) =
// dz + bottom(k) in single precision. Layer 1 starts at the origin and layer k >= 2 at
// bottom(k - 1). Raises the run-time error when a bound does not fit a float.
std::vector<float> LayerBottoms(float origin, float dz, int numLayers);

}  // namespace strativa
