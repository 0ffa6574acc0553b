#pragma once

#include <string>

namespace strativa {

// Most characters AppendFloat writes for one value ("-1.17549435e-38" is 15).
inline constexpr int kFloatTextMax = 16;

// Appends a float with 9 significant digits, enough to read back to the same float: exactly
// the characters of printf's "%.9g" in the C locale, without its cost and locale lookups.
void AppendFloat(std::string& text, float value);

}  // namespace strativa
