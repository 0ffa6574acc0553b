#include <algorithm>
#include <cstdint>
#include <vector>

#include "classify/Classification.h"
#include "classify/LayerGeometry.h"
#include "workspace/Numeric.h"
#include "workspace/RuntimeError.h"

namespace strativa {

namespace {

// Single-precision addition: the exact sum of two floats rounded once to the nearest float
// (a double holds it closely enough that this equals the float sum bit for bit), with the
// run-time error instead of an infinity.
float addSingle(float a, float b) {
    return toSingle(static_cast<double>(a) + static_cast<double>(b));
}

}  // namespace

// Layer k (k >= 2) averages the readings with top(k) < depth <= bottom(k), where the bounds
// are accumulated in single precision from the grid origin: bottom(k) = dz + top(k) and
// top(k + 1) = bottom(k). Instead of scanning every reading for every layer, the bounds are
// built once and each reading is placed by binary search; the sums of a layer are still
// added in file order, so the means are those of the layer-by-layer scan bit for bit.
void RefineLayers(const Workspace& ws, DepthGrid& grid) {
    const int numLayers = grid.NumLayers;
    const int numPoints = ws.NumPoints;
    if (numPoints < 1) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "no reading is loaded");
    }
    if (numLayers < 2 || grid.LayerDepth.size() < numLayers) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "the grid has fewer than two layers");
    }
    const float dz = grid.LayerDz;
    const float origin = GridOrigin(ws, dz);

    // bounds[0] is the top of layer 2 and bounds[k - 1] the bottom of layer k.
    std::vector<float> bounds(static_cast<std::size_t>(numLayers));
    bounds[0] = toSingle(static_cast<double>(origin) + static_cast<double>(dz));
    for (int k = 1; k < numLayers; ++k) {
        bounds[k] = addSingle(dz, bounds[k - 1]);
    }

    std::vector<float> tipSum(static_cast<std::size_t>(numLayers) + 1, 0.0f);
    std::vector<float> sleeveSum(tipSum.size(), 0.0f);
    std::vector<std::int16_t> count(tipSum.size(), 0);
    const float shallowest = bounds.front();
    const float deepest = bounds.back();
    for (int j = 1; j <= numPoints; ++j) {
        const float depth = ws.Depth(j);
        if (!(depth > shallowest && depth <= deepest)) {
            continue;  // above the first collecting interval or below the last one
        }
        // The first bound at or below the reading is the bottom of its layer; the bound
        // before it is that layer's top and lies strictly above the reading. Bounds never
        // decrease, so this is the one layer whose interval holds the reading.
        const auto bottom = std::lower_bound(bounds.begin(), bounds.end(), depth);
        const auto k = static_cast<std::size_t>(bottom - bounds.begin()) + 1;
        tipSum[k] = addSingle(tipSum[k], ws.QTip(j));
        sleeveSum[k] = addSingle(sleeveSum[k], ws.QSleeve(j));
        ++count[k];
    }

    // Layer 1 is drawn half a thickness below the origin and is not averaged; it starts with
    // the first reading's values, which an empty layer 2 takes over.
    grid.LayerDepth(1) = toSingle(static_cast<double>(origin) + static_cast<double>(dz) / 2.0);
    grid.LayerQTip(1) = ws.QTip(1);
    grid.LayerQSleeve(1) = ws.QSleeve(1);
    for (int k = 2; k <= numLayers; ++k) {
        // Centres accumulate layer by layer, as the bounds do.
        grid.LayerDepth(k) = addSingle(dz, grid.LayerDepth(k - 1));
        if (count[k] > 0) {
            // The quotient of a float by a small integer, formed in double and rounded once,
            // is the single-precision quotient: the mean is the float division of the sum.
            grid.LayerQTip(k) = toSingle(static_cast<double>(tipSum[k]) / count[k]);
            grid.LayerQSleeve(k) = toSingle(static_cast<double>(sleeveSum[k]) / count[k]);
        } else {
            grid.LayerQTip(k) = grid.LayerQTip(k - 1);
            grid.LayerQSleeve(k) = grid.LayerQSleeve(k - 1);
        }
    }
    grid.LayerQTip(1) = grid.LayerQTip(2);
    grid.LayerQSleeve(1) = grid.LayerQSleeve(2);
}

}  // namespace strativa
