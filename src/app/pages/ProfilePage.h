// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/PageDescription.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The page of the CPT data profile from the cleaned readings: tip resistance, sleeve
// resistance and friction ratio against depth, one point per reading, left to right.
PageDescription ProfilePage(const Workspace& ws);

}  // namespace strativa
