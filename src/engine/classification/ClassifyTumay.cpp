// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "engine/classification/Classification.h"
#include "engine/classification/LayerConversions.h"
#include "engine/classification/TumayProbabilities.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

struct Indices {
    double u;
    double v;
};

// U and V of one layer from qc in kgf/cm² (positive) and the friction ratio in percent:
// minus the real part, and the imaginary part plus 10, of (C + iD) / (A + iB).
Indices TumayIndices(float qc, float ratio) {
    const double l = std::log(static_cast<double>(qc)) / std::log(10.0);
    const double r = ratio;
    const double x = 0.1539 * r + 0.887 * l - 3.35;
    const double y = -0.2957 * r + 0.4617 * l - 0.37;
    const double a = -0.269 * x + 0.759 * y - 2.96;
    const double b = -0.759 * x - 0.269 * y + 2.477;
    const double c = 3.795 * y - 11.345 * x + 15.202;
    const double d = -3.795 * x - 11.345 * y + 5.085;
    const double s = std::pow(a, 2) + std::pow(b, 2);
    return {-(a * c) / s - (d * b) / s, (a * d) / s + 10.0 - (c * b) / s};
}

}  // namespace

void ClassifyTumay(const Workspace& ws, DepthGrid& grid) {
    // The method's coefficients are fitted for qc in kgf/cm²; the layers are converted there
    // through English units and back again afterwards.
    const bool si = ShownUnits(ws) != Units::English;
    if (si) {
        LayersSIToEnglish(grid);
    }
    LayersEnglishToKgf(grid);

    const int numLayers = grid.NumLayers;
    for (int i = 1; i <= numLayers; ++i) {
        // The substitutes stay in the layer arrays; the ratio keeps the value computed from
        // the means before them.
        if (grid.LayerQTip(i) <= 0.0f) {
            grid.LayerQTip(i) = 1.0f;
        }
        if (grid.LayerQSleeve(i) < 0.0f) {
            grid.LayerQSleeve(i) = 0.0f;
        }
        const Indices indices = TumayIndices(grid.LayerQTip(i), grid.LayerRatio(i));
        grid.LayerU(i) = toSingle(indices.u);
        grid.LayerV(i) = toSingle(indices.v);
        // The probabilities follow from the double-precision U, not from the stored one.
        const SoilFractions percent = TumayPercentages(indices.u);
        grid.ProbSand(i) = percent.sand;
        grid.ProbSilt(i) = percent.silt;
        grid.ProbClay(i) = percent.clay;
    }

    LayersKgfToEnglish(grid);
    if (si) {
        LayersEnglishToSI(grid);
    }
}

}  // namespace strativa
