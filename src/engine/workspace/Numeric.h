// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace strativa {

// Stores a double-precision result as the nearest single-precision value. A value that is
// not finite, or whose nearest float is infinite, does not fit and raises the run-time error.
float toSingle(double value);

// Converts to a 16-bit integer, rounding half to even. Out of range raises the run-time error.
std::int16_t toInt16(double value);

// Converts to a 16-bit integer, rounding towards minus infinity. Out of range raises the
// run-time error.
std::int16_t floorToInt16(double value);

// Rounds half to even to the nearest integer, as a double (no range check).
double roundHalfEven(double value);

}  // namespace strativa
