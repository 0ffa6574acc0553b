#pragma once

#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// Does what the desktop program does between choosing the file and drawing the charts:
// reads the file with the chosen title lines and units, converts the readings into the
// chart units (with the cone factors for millivolt files) and cleans them as the CPT data
// profile screen does. Returns the one line to tell the user when that fails.
std::optional<std::string> PrepareSounding(const CliOptions& options, Workspace& ws);

}  // namespace strativa
