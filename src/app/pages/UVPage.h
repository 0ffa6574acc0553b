#pragma once

#include "app/pages/PageSpec.h"
#include "engine/classification/DepthGrid.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The page of U and V from the layers: the soil classification index U, the soil in-situ
// state index V and both together against depth. Each index axis reaches one unit beyond
// its values; the combined chart's reaches beyond both.
PageSpec UVPage(const Workspace& ws, const DepthGrid& grid);

}  // namespace strativa
