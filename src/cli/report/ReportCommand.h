// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliOptions.h"

namespace strativa {

// "report": builds one result screen off screen for the file and writes its printed page.
int RunReportCommand(const CliOptions& options);

}  // namespace strativa
