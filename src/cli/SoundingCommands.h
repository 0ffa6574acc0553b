#pragma once

#include "cli/CliOptions.h"

namespace strativa {

// The commands that need the engine only; each returns the exit status.
int RunClassifyCommand(const CliOptions& options);
int RunReadingsCommand(const CliOptions& options);

}  // namespace strativa
