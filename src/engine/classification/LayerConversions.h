// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/classification/DepthGrid.h"

namespace strativa {

// Layer conversions, which take the layers into the units of the classification method and
// back: entries 1..NumLayers of LayerDepth, LayerQTip, LayerQSleeve in place. All or nothing:
// when any element would not fit a float, nothing changes and the run-time error propagates.
void LayersSIToEnglish(DepthGrid& grid);
void LayersEnglishToSI(DepthGrid& grid);
void LayersEnglishToKgf(DepthGrid& grid);
void LayersKgfToEnglish(DepthGrid& grid);

}  // namespace strativa
