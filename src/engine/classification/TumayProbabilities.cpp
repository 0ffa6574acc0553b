// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/TumayProbabilities.h"

#include <cmath>

#include "engine/workspace/Numeric.h"

namespace strativa {

SoilFractions TumayFractions(double u) {
    // Outside the range of the fitted polynomials the method gives fixed values.
    if (u < -0.14) {
        return {0.0035f, 0.0184f, 0.9781f};
    }
    if (u > 2.91) {
        return {0.9771f, 0.0229f, 0.0f};
    }
    const double u2 = std::pow(u, 2);
    const double u3 = std::pow(u, 3);
    SoilFractions p;
    p.sand = toSingle(0.0900763 * u2 + 0.0741935 * u + 0.00132408);
    p.silt = toSingle(0.0611049 * u3 - 0.499014 * u2 + 0.896769 * u + 0.147853);
    p.clay = toSingle(-0.0296526 * u3 + 0.275413 * u2 - 0.841851 * u + 0.848617);
    // The polynomials dip below the method's floor near the ends of the range.
    if (p.sand < 0.0035f) {
        p.sand = 0.0035f;
    }
    if (p.silt < 0.0184f) {
        p.silt = 0.0184f;
    }
    if (p.clay < 0.0f) {
        p.clay = 0.0f;
    }
    return p;
}

SoilFractions TumayPercentages(double u) {
    const SoilFractions p = TumayFractions(u);
    const double total =
        static_cast<double>(p.silt) + static_cast<double>(p.sand) + static_cast<double>(p.clay);
    return {toSingle(p.sand * 100.0 / total), toSingle(p.silt * 100.0 / total),
            toSingle(p.clay * 100.0 / total)};
}

}  // namespace strativa
