#pragma once

#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "engine/reading/LoadSounding.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The load options of a command line: format, title lines, file units, AGS4 location and the
// long-sounding choice.
LoadOptions LoadOptionsOf(const CliOptions& options);

// Does what the desktop program does between choosing the file and drawing the charts:
// reads the file in its format (with the chosen title lines and units for a plain file),
// prints the reader's warnings on standard error, converts the readings into the chart
// units (with the cone factors for millivolt files; SI for a file that gave its units unless
// --graph-units says otherwise) and cleans them as the CPT data profile screen does. The
// project texts start from the file's header. Returns the one line to tell the user when that
// fails.
std::optional<std::string> PrepareSounding(const CliOptions& options, Workspace& ws);

}  // namespace strativa
