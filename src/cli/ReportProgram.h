// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliOptions.h"

namespace strativa {

// The program that draws report pages with Qt. It lies in the folder of strativa-cli itself,
// so that strativa-cli loads no Qt for the commands that need only the engine.
inline constexpr const char* kReportProgramName = "strativa-report";

// Runs the report program in place of this process with the options and the FILE. Returns
// only when it cannot be started: exit status 1, reason on standard error.
int RunReportProgram(const CliOptions& options);

// site --pdf: runs the report program in place of this process as "site" with the options;
// the files as taken here (a --folder walked, a --files-from list read) follow "--".
int RunSiteReportProgram(const CliOptions& options);

// report --out-dir DIR FILE...: refuses outputs that would replace one another, then runs one
// report program per processor, each on its share of the files (given on its standard input,
// never on its command line), forwarding their messages
// and showing the progress on a terminal. Returns the exit status: 1 when any file failed.
int RunReportBatch(const CliOptions& options);

}  // namespace strativa
