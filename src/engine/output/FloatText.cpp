// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/FloatText.h"

#include <charconv>

namespace strativa {

char* WriteFloat(char* out, float value) {
    const float magnitude = value < 0.0f ? -value : value;
    // Plain decimals where people read them at a glance; the exponent form for the rest,
    // where a plain text would run to many zeros.
    if (magnitude == 0.0f || (magnitude >= 1e-4f && magnitude < 1e7f)) {
        return std::to_chars(out, out + kFloatTextMax, value, std::chars_format::fixed).ptr;
    }
    return std::to_chars(out, out + kFloatTextMax, value).ptr;
}

void AppendFloat(std::string& text, float value) {
    char buffer[kFloatTextMax];
    text.append(buffer, static_cast<std::size_t>(WriteFloat(buffer, value) - buffer));
}

std::string ShortestFloatText(float value) {
    std::string text;
    AppendFloat(text, value);
    return text;
}

}  // namespace strativa
