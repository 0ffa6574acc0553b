// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/Classification.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

void ComputeLayerRatios(DepthGrid& grid) {
    const int numLayers = grid.NumLayers;
    for (int i = 1; i <= numLayers; ++i) {
        // A zero mean tip resistance gives no finite ratio and raises the run-time error.
        float ratio = toSingle(static_cast<double>(grid.LayerQSleeve(i)) /
                               static_cast<double>(grid.LayerQTip(i)) * 100.0);
        // Capped from above only: a negative mean gives a negative ratio, used as it is.
        if (ratio > 20.0f) {
            ratio = 20.0f;
        }
        grid.LayerRatio(i) = ratio;
    }
}

}  // namespace strativa
