// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/classification/DepthGrid.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The four steps of the classification, in the order Classify calls them.

// Layer thickness, layer count and fresh zero-filled layer arrays. Raises the run-time
// error when the count does not fit a 16-bit integer or no reading is loaded.
void SetLayerGrid(const Workspace& ws, DepthGrid& grid);

// Averages the readings into the layers: LayerDepth, LayerQTip, LayerQSleeve.
void RefineLayers(const Workspace& ws, DepthGrid& grid);

// LayerRatio := 100 × fs / qc per layer, capped at 20.
void ComputeLayerRatios(DepthGrid& grid);

// U, V and the probabilities of sand, silt and clay per layer (Zhang & Tumay, 1999).
void ClassifyTumay(const Workspace& ws, DepthGrid& grid);

// Why a sounding could not be classified.
enum class ClassifyStatus {
    Ok,
    NoReadings,
    TooFewLayers,
    TooManyLayers,
    ArithmeticFault,
    UnknownMethod,
    NeedsWaterTable,
};

struct ClassifyOutcome {
    ClassifyStatus status = ClassifyStatus::Ok;
    std::string message;  // one clear line for the user; empty when Ok

    bool ok() const { return status == ClassifyStatus::Ok; }
};

// The Zhang & Tumay classification onto the layer grid (the method "zhang-tumay" wraps it):
// runs SetLayerGrid, RefineLayers, ComputeLayerRatios and ClassifyTumay, then empties the
// layers that lie wholly inside a gap of the readings (EmptyLayersInGaps), or reports, without
// touching the grid's previous results, why the sounding cannot be classified. An arithmetic
// fault on the way (a value beyond the range of a float or a 16-bit integer) is an outcome as
// well; nothing escapes.
ClassifyOutcome Classify(const Workspace& ws, DepthGrid& grid);

}  // namespace strativa
