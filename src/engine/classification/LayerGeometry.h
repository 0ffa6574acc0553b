#pragma once

#include "engine/workspace/Workspace.h"

namespace strativa {

// Where the layer grid of a sounding starts and how many layers fit below that point. Both
// the layer count and the averaging use this one rule, so the layers lie where the readings
// they average are.

// Thickness of one layer: 0.328 ft for English soundings, else 0.1 m (the nearest floats).
float LayerThickness(const Workspace& ws);

// Origin of the grid: the surface when the first reading in file order lies within one
// layer thickness of it, else the depth of that first reading.
float GridOrigin(const Workspace& ws, float dz);

// floor((last depth - origin) / dz), operands the stored floats, formed in double. Returned
// as a double so the caller can tell a count that does not fit 16 bits.
double LayerCountExact(const Workspace& ws, float dz);

}  // namespace strativa
