#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace strativa {

// The ground water table's depth in the chart units, when its text reads as one: blanks
// around, a number of zero or more in the C syntax (optional sign, digits with an optional
// decimal point, optional exponent), optionally followed by the depth unit of the charts ("m"
// for SI chart units, "ft" for English ones, in any letter case, blanks before it allowed).
// Anything else ("unknown", "1,2 m", "4 ft" on metre charts) gives nullopt: the text is shown
// as it is and no line is drawn.
std::optional<double> WaterTableDepth(std::string_view text, std::int16_t graphUnits);

}  // namespace strativa
