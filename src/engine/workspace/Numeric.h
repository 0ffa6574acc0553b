// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

namespace strativa {

// Raises the run-time error of a value that does not fit a float (out of line: it is rare).
[[noreturn]] void throwNotSingle(double value);

// Stores a double-precision result as the nearest single-precision value. A value that is
// not finite, or whose nearest float is infinite, does not fit and raises the run-time error.
// (Inline: it is called for every value of every conversion.)
inline float toSingle(double value) {
    const auto single = static_cast<float>(value);
    if (!std::isfinite(single)) [[unlikely]] {
        throwNotSingle(value);
    }
    return single;
}

// Converts to a 16-bit integer, rounding half to even. Out of range raises the run-time error.
std::int16_t toInt16(double value);

// Converts to a 16-bit integer, rounding towards minus infinity. Out of range raises the
// run-time error.
std::int16_t floorToInt16(double value);

// Rounds half to even to the nearest integer, as a double (no range check).
double roundHalfEven(double value);

}  // namespace strativa
