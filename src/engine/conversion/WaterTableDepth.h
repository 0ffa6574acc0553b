// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/workspace/Units.h"

namespace strativa {

// The ground water table's depth in the chart units, when its text reads as one: blanks
// around, a number of zero or more in the C syntax (optional sign, digits with an optional
// decimal point, optional exponent), optionally followed by a depth unit, "m" or "ft" in any
// letter case, blanks before it allowed. A number without a unit is in the chart units; one in
// the other unit is converted (ft to m times 0.3048, m to ft times 3.28084), so "2 m" on feet
// charts is drawn at 6.56168 ft. Anything else ("unknown", "1,2 m", "4 yd") gives nullopt.
std::optional<double> WaterTableDepth(std::string_view text, Units graphUnits);

// Whether the text says nothing (empty or blanks only): no depth, and nothing to report.
bool IsBlankWaterTable(std::string_view text);

}  // namespace strativa
