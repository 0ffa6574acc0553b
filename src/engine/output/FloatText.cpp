#include "engine/output/FloatText.h"

#include <charconv>

namespace strativa {

void AppendFloat(std::string& text, float value) {
    // to_chars with a precision is specified as printf with the matching conversion in the C
    // locale, so "general, 9" gives the bytes of "%.9g", computed exactly and without locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 9);
    text.append(buffer, result.ptr);
}

}  // namespace strativa
