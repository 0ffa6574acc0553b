// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "engine/workspace/Workspace.h"

#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/classification/methods/RobertsonSbt.h"

namespace strativa {

// Robertson's soil behaviour type per reading (ClassifyRobertson) on the readings as read, not
// cleaned: the non-normalised zone from Isbt and the normalised zone from Ic. Needs the water
// table in the choices; takes the area ratio from the choices, else from the file, else 0.8.
const ClassificationMethod& RobertsonMethod();

// The water table a sounding states itself: the file's header (a depth in metres, given here
// in the chart depth unit), else the project information's GWT where it reads as a depth.
// Sets waterDepth and waterDepthSource ("from file", "from project information") of the
// choices unless they hold a depth already; returns whether they hold one now.
bool TakeStatedWaterTable(const Workspace& ws, MethodChoices& choices);

// The method's declared columns filled from the chain's rows, in the chart units
// `graphUnits`; a value the method does not define is NaN.
MethodResults RobertsonResults(const std::vector<SbtRow>& rows, Units graphUnits);

}  // namespace strativa
