// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reading/detail/SoundingTypes.h"
#include "engine/workspace/Units.h"

namespace strativa {

// Warnings about readings that look like the wrong units or columns. The readings are in
// `fileUnits`; `lines` holds the file line of each. Each warning says what was seen and what
// it may mean; none changes a reading. `gaps` names the gaps of the readings (DescribeGaps), to
// which the warning about readings far apart points.
std::vector<std::string> PlausibilityWarnings(const std::vector<Reading>& readings,
                                              const std::vector<std::int64_t>& lines,
                                              Units fileUnits, bool declaredVoids,
                                              const std::string& gaps = {});

}  // namespace strativa
