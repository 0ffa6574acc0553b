// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace strativa {

// Most characters WriteFloat writes for one value ("-1.1754944e-38" is 14).
inline constexpr int kFloatTextMax = 16;

// The shortest text that reads back to the same float (std::to_chars's shortest round trip,
// in the C locale): 0.03 is "0.03", not "0.0299999993". Plain decimals from 0.0001 up to below
// 10^7 ("0.03", "12.5", "100000"), beyond that the shorter of the plain and the exponent form
// ("1.5e-07", "1e+10"); "-0" for minus zero.
// Written at `out`, which must have room for kFloatTextMax; returns the end of what was written.
char* WriteFloat(char* out, float value);

// The same, appended to `text`, and as a text of its own.
void AppendFloat(std::string& text, float value);
std::string ShortestFloatText(float value);

}  // namespace strativa
