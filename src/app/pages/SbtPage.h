// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/PageDescription.h"
#include "engine/classification/methods/MethodResults.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The soil behaviour type page from the results of the method "robertson", one point per
// reading: the corrected tip resistance qt with qc, the friction ratio Rf, the pore pressure u2
// with the hydrostatic u0, and the normalised index Ic with the zone boundaries 1.31, 2.05,
// 2.60, 2.95 and 3.60 marked, against depth. A value the method does not define is a gap.
PageDescription SbtPage(const Workspace& ws, const MethodResults& results);

}  // namespace strativa
