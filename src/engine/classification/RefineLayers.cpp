// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/classification/Classification.h"
#include "engine/classification/LayerGeometry.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// Single-precision addition and division, with the run-time error instead of an infinity.
// Each is one IEEE single operation, i.e. the exact result rounded once to the nearest float,
// which is also what forming it in double and storing it as a float gives.
float checkedSingle(float value) {
    if (!std::isfinite(value)) {
        throw RuntimeError(RuntimeError::Kind::Overflow, "value does not fit a single float");
    }
    return value;
}

float addSingle(float a, float b) {
    return checkedSingle(a + b);
}

// The mean of a layer: the sum divided by the count (at most 4000, exact in a float).
float meanSingle(float sum, std::int16_t count) {
    return checkedSingle(sum / static_cast<float>(count));
}

}  // namespace

// Layer k (k >= 2) averages the readings with top(k) < depth <= bottom(k), where the bounds
// are accumulated in single precision from the grid origin: bottom(k) = dz + top(k) and
// top(k + 1) = bottom(k). Instead of scanning every reading for every layer, the bounds are
// built once and each reading is placed by a search among them; the sums of a layer are still
// added in file order, so the means are those of the layer-by-layer scan bit for bit.
void RefineLayers(const Workspace& ws, DepthGrid& grid) {
    const int numLayers = grid.NumLayers;
    const int numPoints = ws.NumPoints;
    if (numPoints < 1) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "no reading is loaded");
    }
    if (numLayers < 2 || grid.LayerDepth.size() < numLayers || grid.LayerQTip.size() < numLayers ||
        grid.LayerQSleeve.size() < numLayers) {
        throw RuntimeError(RuntimeError::Kind::Subscript,
                           "the grid was not built with at least two layers");
    }
    const float dz = grid.LayerDz;
    const float origin = GridOrigin(ws, dz);

    // bounds[0] is the top of layer 2 and bounds[k - 1] the bottom of layer k.
    const std::vector<float> bounds = LayerBottoms(origin, dz, numLayers);

    std::vector<float> tipSum(static_cast<std::size_t>(numLayers) + 1, 0.0f);
    std::vector<float> sleeveSum(tipSum.size(), 0.0f);
    std::vector<std::int16_t> count(tipSum.size(), 0);
    if (numPoints > ws.Depth.size() || numPoints > ws.QTip.size() ||
        numPoints > ws.QSleeve.size()) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "more readings than the arrays hold");
    }
    const float* depths = ws.Depth.data();
    const float* tips = ws.QTip.data();
    const float* sleeves = ws.QSleeve.data();
    const float shallowest = bounds.front();
    const float deepest = bounds.back();
    std::size_t last = 1;  // bounds index of the bottom of the previous reading's layer
    for (int j = 0; j < numPoints; ++j) {
        const float depth = depths[j];
        if (!(depth > shallowest && depth <= deepest)) {
            continue;  // above the first collecting interval or below the last one
        }
        // The layer of a reading is the one whose bottom is the first bound at or below it;
        // the bound before lies strictly above it. Bounds never decrease, so exactly one
        // layer holds the reading. Readings usually come in depth order, so the previous
        // reading's layer and the next one are tried before a binary search.
        std::size_t bottom = last;
        if (!(bounds[bottom - 1] < depth && depth <= bounds[bottom])) {
            if (bottom + 1 < bounds.size() && bounds[bottom] < depth &&
                depth <= bounds[bottom + 1]) {
                ++bottom;
            } else {
                bottom = static_cast<std::size_t>(
                    std::lower_bound(bounds.begin(), bounds.end(), depth) - bounds.begin());
            }
        }
        last = bottom;
        const std::size_t k = bottom + 1;
        tipSum[k] = addSingle(tipSum[k], tips[j]);
        sleeveSum[k] = addSingle(sleeveSum[k], sleeves[j]);
        ++count[k];
    }

    // Layer 1 is drawn half a thickness below the origin and is not averaged; it starts with
    // the first reading's values, which an empty layer 2 takes over. Index 0 is layer 1.
    float* centre = grid.LayerDepth.data();
    float* tip = grid.LayerQTip.data();
    float* sleeve = grid.LayerQSleeve.data();
    centre[0] = toSingle(static_cast<double>(origin) + static_cast<double>(dz) / 2.0);
    tip[0] = tips[0];
    sleeve[0] = sleeves[0];
    for (int k = 2; k <= numLayers; ++k) {
        // Centres accumulate layer by layer, as the bounds do.
        centre[k - 1] = addSingle(dz, centre[k - 2]);
        if (count[k] > 0) {
            tip[k - 1] = meanSingle(tipSum[k], count[k]);
            sleeve[k - 1] = meanSingle(sleeveSum[k], count[k]);
        } else {
            tip[k - 1] = tip[k - 2];
            sleeve[k - 1] = sleeve[k - 2];
        }
    }
    tip[0] = tip[1];
    sleeve[0] = sleeve[1];
}

}  // namespace strativa
