// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>
#include <utility>

#include "engine/classification/Classification.h"
#include "engine/classification/DepthGaps.h"
#include "engine/classification/LayerGeometry.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

ClassifyOutcome failure(ClassifyStatus status, std::string message) {
    return {status, std::move(message)};
}

}  // namespace

ClassifyOutcome Classify(const Workspace& ws, DepthGrid& grid) {
    if (ws.NumPoints < 1) {
        return failure(ClassifyStatus::NoReadings, "No readings are loaded");
    }
    const float dz = LayerThickness(ws);
    const double count = LayerCountExact(ws, dz);
    if (count > std::numeric_limits<std::int16_t>::max()) {
        return failure(ClassifyStatus::TooManyLayers,
                       "Too many layers: the sounding is deeper than 32767 layer thicknesses");
    }
    if (count < 2) {
        // The averaging needs layer 2; the last reading must lie at least two layer
        // thicknesses below the start of the grid.
        return failure(ClassifyStatus::TooFewLayers,
                       "The sounding is too shallow to classify: fewer than two layers");
    }

    // Built aside and handed over whole, so a run-time error on the way leaves the previous
    // results as they were.
    DepthGrid fresh;
    try {
        SetLayerGrid(ws, fresh);
        RefineLayers(ws, fresh);
        ComputeLayerRatios(fresh);
        ClassifyTumay(ws, fresh);
        EmptyLayersInGaps(ws, fresh);
    } catch (const RuntimeError& error) {
        return failure(ClassifyStatus::ArithmeticFault,
                       std::string("The sounding cannot be classified: ") + error.what());
    }
    grid = std::move(fresh);
    return {};
}

}  // namespace strativa
