// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliOptions.h"

namespace strativa {

// "site --pdf": loads the site's FILEs, projects them onto the section line, classifies each
// sounding on it and writes the page of the map and the section.
int RunSiteReport(const CliOptions& options);

}  // namespace strativa
