// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/workspace/ConversionConstants.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/OneBasedArray.h"

namespace strativa {

// Converts elements 1..count of three parallel arrays (depth, tip, sleeve: the readings or
// the layers), element by element in that order; each rule takes the stored float widened to
// double and gives the new value in double. Every result is computed and checked first and
// only then stored, so a result that does not fit a float raises the run-time error with all
// three arrays untouched.
template <typename DepthRule, typename TipRule, typename SleeveRule>
void ConvertArrays(int count, OneBasedArray<float>& depth, OneBasedArray<float>& tip,
                   OneBasedArray<float>& sleeve, DepthRule depthRule, TipRule tipRule,
                   SleeveRule sleeveRule) {
    if (count < 1) {
        return;
    }
    std::vector<float> results;
    results.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 1; i <= count; ++i) {
        results.push_back(toSingle(depthRule(double{depth(i)})));
        results.push_back(toSingle(tipRule(double{tip(i)})));
        results.push_back(toSingle(sleeveRule(double{sleeve(i)})));
    }
    auto next = results.cbegin();
    for (int i = 1; i <= count; ++i) {
        depth(i) = *next++;
        tip(i) = *next++;
        sleeve(i) = *next++;
    }
}

inline auto TimesConstant(double factor) {
    return [factor](double value) { return value * factor; };
}

inline auto DividedByConstant(double divisor) {
    return [divisor](double value) { return value / divisor; };
}

}  // namespace strativa
