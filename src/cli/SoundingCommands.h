// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/CliOptions.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {

// The commands that need the engine only; each returns the exit status.
int RunClassifyCommand(const CliOptions& options);
int RunReadingsCommand(const CliOptions& options);
int RunInspectCommand(const CliOptions& options);
// site: the site table (--list) or the section's columns (--section) as CSV.
int RunSiteCommand(const CliOptions& options);

// The text inspect prints for a file read successfully.
std::string InspectionText(const std::string& file, const LoadOutcome& outcome);

}  // namespace strativa
