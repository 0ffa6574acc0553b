#pragma once

#include <vector>

#include "cli/CliOptions.h"

namespace strativa {

// "report": builds one result screen off screen for the file and writes its printed page.
int RunReportCommand(const CliOptions& options);

// Options of the report command: --screen, --pdf, --png and the six project texts.
const std::vector<ExtraOption>& ReportOptions();

}  // namespace strativa
