// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/LayerGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

float LayerThickness(const Workspace& ws) {
    return LayerThicknessOf(ShownUnits(ws));
}

float LayerThicknessOf(Units units) {
    return units == Units::English ? 0.328f : 0.1f;
}

// With dz 0.1, a first reading at 0.05 gives origin 0 and one at 1.5 gives 1.5; a negative first
// depth also gives 0.
float GridOrigin(const Workspace& ws, float dz) {
    const float d1 = ws.Depth(1);
    return d1 <= dz ? 0.0f : d1;
}

double LayerCountExact(const Workspace& ws, float dz) {
    const double last = ws.Depth(ws.NumPoints);
    const double origin = GridOrigin(ws, dz);
    return std::floor((last - origin) / static_cast<double>(dz));
}

std::vector<float> LayerBottoms(float origin, float dz, int numLayers) {
    // At least one entry is made, so bottoms[0] exists even when numLayers is below 1.
    std::vector<float> bottoms(static_cast<std::size_t>(std::max(numLayers, 1)));
    bottoms[0] = toSingle(static_cast<double>(origin) + static_cast<double>(dz));
    for (std::size_t k = 1; k < bottoms.size(); ++k) {
        // One IEEE single addition: the exact sum rounded once, as forming it in double and
        // storing it as a float gives.
        const float bottom = dz + bottoms[k - 1];
        // Each bound builds on the previous one, so an infinity would carry into every deeper
        // layer.
        if (!std::isfinite(bottom)) {
            throw RuntimeError(RuntimeError::Kind::Overflow, "value does not fit a single float");
        }
        bottoms[k] = bottom;
    }
    return bottoms;
}

}  // namespace strativa
