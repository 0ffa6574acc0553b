// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/LayerConversions.h"

#include "engine/workspace/ArrayConversion.h"

namespace strativa {

namespace {

// Scales layer depths and resistances between unit systems, with tip and sleeve sharing one rule.
// ClassifyTumay steps through English units to kgf and must undo the steps in reverse order.
template <typename DepthRule, typename ResistanceRule>
void convertLayers(DepthGrid& grid, DepthRule depthRule, ResistanceRule resistanceRule) {
    ConvertArrays(grid.NumLayers, grid.LayerDepth, grid.LayerQTip, grid.LayerQSleeve, depthRule,
                  resistanceRule, resistanceRule);
}

}  // namespace

void LayersSIToEnglish(DepthGrid& grid) {
    convertLayers(grid, TimesConstant(kFeetPerMetre), TimesConstant(kTsfPerMPa));
}

void LayersEnglishToSI(DepthGrid& grid) {
    convertLayers(grid, TimesConstant(1.0 / kFeetPerMetre), TimesConstant(1.0 / kTsfPerMPa));
}

void LayersEnglishToKgf(DepthGrid& grid) {
    convertLayers(grid, TimesConstant(kMetresPerFoot), TimesConstant(kKgfPerTsf));
}

// Divides by the same constants, whereas LayersEnglishToSI multiplies by reciprocals; exchanging
// the two forms can change the last bit of a result.
void LayersKgfToEnglish(DepthGrid& grid) {
    convertLayers(grid, DividedByConstant(kMetresPerFoot), DividedByConstant(kKgfPerTsf));
}

}  // namespace strativa
