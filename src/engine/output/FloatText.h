#pragma once

#include <string>

namespace strativa {

// Most characters AppendFloat writes for one value ("-1.17549435e-38" is 15).
inline constexpr int kFloatTextMax = 16;

// Appends a float with 9 significant digits, enough to read back to the same float: exactly
// the characters of printf's "%.9g" in the C locale, without its cost and locale lookups.
void AppendFloat(std::string& text, float value);

// The same characters written at `out`, which must have room for kFloatTextMax; returns the
// end of what was written.
char* WriteFloat(char* out, float value);

// The shortest text that reads back to the same float (std::to_chars's shortest round trip):
// plain decimals from 0.0001 up to below 10^15 ("0.03", "12.5", "100000"), the exponent form
// beyond ("1.5e-07"). Written at `out`, which must have room for kShortestFloatTextMax; returns
// the end of what was written.
inline constexpr int kShortestFloatTextMax = 24;
char* WriteShortestFloat(char* out, float value);
std::string ShortestFloatText(float value);

}  // namespace strativa
