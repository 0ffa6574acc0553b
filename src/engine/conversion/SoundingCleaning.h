// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/workspace/Workspace.h"

namespace strativa {

// Cleans the sounding in place as the CPT data profile screen does when it loads: for each
// reading 1..NumPoints, a tip resistance of zero or less becomes 1, a negative sleeve
// friction becomes 0, and FrictionRatio := sleeve × 100 / tip (double, stored as float),
// capped at exactly 20.
void CleanSounding(Workspace& ws);

}  // namespace strativa
