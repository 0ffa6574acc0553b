// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace strativa {

// The raw probabilities of sand, silt and clay (fractions, each stored as a float) that the
// Zhang & Tumay method gives for a soil classification index U.
struct SoilFractions {
    float sand = 0.0f;
    float silt = 0.0f;
    float clay = 0.0f;
};

SoilFractions TumayFractions(double u);

// The same, normalised to percent: each fraction × 100 / (silt + sand + clay), the sum formed
// in double from the stored floats, and each result stored as a float.
SoilFractions TumayPercentages(double u);

}  // namespace strativa
