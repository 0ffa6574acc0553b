// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/workspace/OneBasedArray.h"

namespace strativa {

// The regular grid of thin layers the classification works on. Layer 1 is the shallowest;
// every array has the index range 1..NumLayers.
struct DepthGrid {
    float LayerDz = 0.0f;
    std::int16_t NumLayers = 0;

    OneBasedArray<float> LayerDepth;
    OneBasedArray<float> LayerQTip;
    OneBasedArray<float> LayerQSleeve;
    OneBasedArray<float> LayerRatio;
    OneBasedArray<float> LayerU;
    OneBasedArray<float> LayerV;
    OneBasedArray<float> ProbSand;
    OneBasedArray<float> ProbSilt;
    OneBasedArray<float> ProbClay;
};

}  // namespace strativa
