// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "engine/classification/Classification.h"
#include "engine/classification/LayerGeometry.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

void SetLayerGrid(const Workspace& ws, DepthGrid& grid) {
    if (ws.NumPoints < 1) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "no reading is loaded");
    }
    const float dz = LayerThickness(ws);
    // Raises the run-time error before anything changes when the count does not fit.
    const std::int16_t count = floorToInt16(LayerCountExact(ws, dz));

    grid.LayerDz = dz;
    grid.NumLayers = count;
    // A last depth shallower than the origin (unsorted readings, or depths above the surface)
    // gives a count below 1: the arrays are then empty and every loop over layers is skipped.
    const int size = std::max<int>(count, 0);
    for (auto* array :
         {&grid.LayerDepth, &grid.LayerQTip, &grid.LayerQSleeve, &grid.LayerRatio, &grid.LayerU,
          &grid.LayerV, &grid.ProbSand, &grid.ProbSilt, &grid.ProbClay}) {
        array->assign(size);
    }
}

}  // namespace strativa
