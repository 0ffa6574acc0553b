// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/PageDescription.h"
#include "engine/classification/methods/MethodResults.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The page of U and V from a layer method's results (their grid): the soil classification index U,
// the soil in-situ state index V and both together against depth. Each index axis reaches one unit
// beyond its values; the combined chart's reaches beyond both.
PageDescription UVPage(const Workspace& ws, const MethodResults& results);

}  // namespace strativa
