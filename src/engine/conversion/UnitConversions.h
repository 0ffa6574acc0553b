#pragma once

#include "engine/classification/DepthGrid.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// Conversion constants, each used exactly with the operation its routine names.
inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kTsfPerMPa = 10.44277;
inline constexpr double kMPaPerTsf = 0.09576;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kKgfPerTsf = 0.976486;

// Sounding conversions: entries 1..NumPoints of Depth, QTip, QSleeve in place, then
// FileUnits := the produced system. All or nothing: when any element would not fit a
// float, nothing changes and the run-time error propagates.
void MvToEnglish(Workspace& ws, float tip, float sleeve);
void MvToSI(Workspace& ws, float tip, float sleeve);
void SIToEnglish(Workspace& ws);
void EnglishToSI(Workspace& ws);

// Layer conversions: entries 1..NumLayers of LayerDepth, LayerQTip, LayerQSleeve in place.
void LayersSIToEnglish(DepthGrid& grid);
void LayersEnglishToSI(DepthGrid& grid);
void LayersEnglishToKgf(DepthGrid& grid);
void LayersKgfToEnglish(DepthGrid& grid);

// The conversion that confirming the project information runs for English or SI readings:
// EnglishToSI, SIToEnglish or none, chosen by FileUnits and GraphUnits.
void ConvertToGraphUnits(Workspace& ws);

// The conversion that confirming the cone factors runs for millivolt readings:
// MvToEnglish when GraphUnits is English, else MvToSI.
void ConvertMillivolts(Workspace& ws, float tip, float sleeve);

}  // namespace strativa
