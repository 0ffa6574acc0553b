// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/Numeric.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/workspace/RuntimeError.h"

namespace strativa {

void throwNotSingle(double value) {
    throw RuntimeError(RuntimeError::Kind::Overflow, std::isfinite(value)
                                                         ? "value does not fit a single float"
                                                         : "value is not a finite number");
}

double roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even unless
    // someone changed it; say so explicitly rather than rely on it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    // Restores the caller's rounding mode.
    std::fesetround(saved);
    return rounded;
}

namespace {

std::int16_t checkedInt16(double integral) {
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(integral >= std::numeric_limits<std::int16_t>::min() &&
          integral <= std::numeric_limits<std::int16_t>::max())) {
        throw RuntimeError(RuntimeError::Kind::Overflow, "value does not fit a 16-bit integer");
    }
    return static_cast<std::int16_t>(integral);
}

}  // namespace

// Rounding comes before the check: 32767.4 fits, 32767.5 becomes 32768 and raises the error.
std::int16_t toInt16(double value) {
    return checkedInt16(roundHalfEven(value));
}

std::int16_t floorToInt16(double value) {
    return checkedInt16(std::floor(value));
}

}  // namespace strativa
