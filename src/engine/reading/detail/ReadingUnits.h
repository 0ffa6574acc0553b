// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace strativa {

// Factors that turn a value in the named unit into metres or megapascals, for the units that
// sounding files use (case and blanks do not matter; "m2", "m^2" and "m²" are the same).
// nullopt for a unit that is not a length or not a stress.
std::optional<double> MetresPerUnit(std::string_view unit);
std::optional<double> MegapascalsPerUnit(std::string_view unit);

// The unit in a simpler spelling for comparing: lower case, no blanks, "²" and "^2" as "2".
std::string NormalisedUnit(std::string_view unit);

// How a column's unit was taken, for the summary: the unit loaded in ("m") when the file's
// unit is that one, otherwise "cm as m".
std::string UnitTaken(const std::string& unit, const char* loadedAs);

}  // namespace strativa
