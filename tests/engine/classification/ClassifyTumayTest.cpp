// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/classification/Classification.h"
#include "engine/classification/TumayProbabilities.h"
#include "engine/workspace/Numeric.h"

namespace strativa {
namespace {

// Compares with a value as printed to a few digits: within half a unit of its last digit.
void ExpectShown(double actual, const std::string& shown, const std::string& what) {
    // The tolerance follows from the text: "97.8" has one decimal and allows 0.05, "0" has none
    // and allows 0.5. A trailing zero counts, so "-0.30" is held to 0.005. The extra 1e-9 lets a
    // value lying exactly on the half unit pass despite rounding.
    const auto point = shown.find('.');
    const int decimals = point == std::string::npos ? 0 : int(shown.size() - point - 1);
    EXPECT_NEAR(actual, std::stod(shown), 0.5 * std::pow(10.0, -decimals) + 1e-9) << what;
}

// The percentages are kept as text because the number of digits shown sets how closely each one is
// compared.
struct ProbabilityCase {
    double u;
    const char *sand, *silt, *clay;
};

TEST(TumayPercentages, ReproduceTheReferenceTable) {
    const ProbabilityCase cases[] = {
        {-1.0, "0.35", "1.84", "97.81"}, {-0.14, "0.35", "1.85", "97.8"},
        {0.0, "0.35", "14.8", "84.9"},   {0.5, "5.90", "46.4", "47.7"},
        {1.0, "16.2", "59.2", "24.6"},   {1.5, "31.6", "57.8", "10.6"},
        {2.0, "52.4", "44.6", "3.01"},   {2.5, "76.7", "23.1", "0.2"},
        {2.91, "96.3", "3.68", "0.03"},  {2.92, "97.71", "2.29", "0"},
    };
    for (const auto& c : cases) {
        const SoilFractions p = TumayPercentages(c.u);
        const std::string at = "U = " + std::to_string(c.u);
        ExpectShown(p.sand, c.sand, at);
        ExpectShown(p.silt, c.silt, at);
        ExpectShown(p.clay, c.clay, at);
        // The percentages are the fractions divided by their own sum. At U = -0.14 the fractions
        // 0.0035, 0.0184 and 0.9719556 add up to 0.9938556, which turns silt into 1.85 and clay
        // into 97.8. The cast makes the addition run in double, so the sum itself adds no
        // single-precision error.
        EXPECT_NEAR(double(p.sand) + p.silt + p.clay, 100.0, 1e-4) << at;
    }
}

TEST(TumayFractions, OuterRangesAreFixedSinglesAndTheLimitsTakeThePolynomials) {
    // The first value lies just below the limit of -0.14, and the others show that the result
    // stays constant however far out U goes.
    for (const double u : {-0.1400001, -5.0, -1e6}) {
        const SoilFractions p = TumayFractions(u);
        EXPECT_EQ(p.sand, 0.0035f);
        EXPECT_EQ(p.silt, 0.0184f);
        EXPECT_EQ(p.clay, 0.9781f);
    }
    for (const double u : {2.9100001, 2.92, 40.0}) {
        const SoilFractions p = TumayFractions(u);
        EXPECT_EQ(p.sand, 0.9771f);
        EXPECT_EQ(p.silt, 0.0229f);
        EXPECT_EQ(p.clay, 0.0f);
    }
    // Both limits take the polynomials: clay differs from the fixed values on either side.
    const SoilFractions low = TumayFractions(-0.14);
    EXPECT_EQ(low.sand, 0.0035f);  // both clipped to their floor
    EXPECT_EQ(low.silt, 0.0184f);
    EXPECT_NEAR(low.clay, 0.9719556, 1e-7);
    // At this limit all three fractions differ from the fixed set. They add up to about 1.01786,
    // so fractions need not total one; dividing by that sum gives the 96.3 percent sand expected
    // at U = 2.91 in the percentage table.
    const SoilFractions high = TumayFractions(2.91);
    EXPECT_NEAR(high.sand, 0.9800023, 1e-7);
    EXPECT_NEAR(high.silt, 0.0375077, 1e-7);
    EXPECT_NEAR(high.clay, 0.000351, 1e-6);
    // Inside the range the clips act where a polynomial dips below its floor.
    EXPECT_EQ(TumayFractions(0.0).sand, 0.0035f);
    EXPECT_EQ(TumayFractions(2.75).clay, 0.0f);
    EXPECT_NEAR(TumayFractions(2.75).silt, 0.1109653, 1e-7);
}

// Tip and sleeve are in the chart units of the row's unit system, and the texts are the results to
// the digits shown.
struct LayerCase {
    Units units;
    float tip, sleeve;
    const char *ratio, *u, *v, *sand, *silt, *clay;
};

// One layer through ComputeLayerRatios and ClassifyTumay.
DepthGrid ClassifiedLayer(Units units, float depth, float tip, float sleeve) {
    DepthGrid grid;
    grid.NumLayers = 1;
    // SetLayerGrid is not called here, so each array the two steps read or write must be given its
    // single element by hand.
    for (auto* array :
         {&grid.LayerDepth, &grid.LayerQTip, &grid.LayerQSleeve, &grid.LayerRatio, &grid.LayerU,
          &grid.LayerV, &grid.ProbSand, &grid.ProbSilt, &grid.ProbClay}) {
        array->assign(1);
    }
    grid.LayerDepth(1) = depth;
    grid.LayerQTip(1) = tip;
    grid.LayerQSleeve(1) = sleeve;
    Workspace ws;
    ChooseFileUnits(ws, units);  // converted into the chart units
    ShowUnits(ws, units);
    // The ratio has to be computed first: ClassifyTumay may replace the tip and sleeve in the
    // grid, and the ratio must come from the measured values.
    ComputeLayerRatios(grid);
    ClassifyTumay(ws, grid);
    return grid;
}

// Besides ordinary layers, the rows cover the cap and a negative tip: 3 over 10 gives 30 percent,
// which is cut to 20, while 0.1 over -2 gives -5, which is kept since there is no lower cap.
TEST(ClassifyTumay, ReproducesTheWorkedExamplesOfOneLayer) {
    const LayerCase cases[] = {
        {Units::English, 30, 0.45f, "1.5", "1.75", "2.09", "41.6", "52.4", "6.03"},
        {Units::English, 100, 0.5f, "0.5", "3.11", "2.36", "97.71", "2.29", "0"},
        {Units::English, 20, 0.4f, "2", "1.29", "2.07", "24.5", "60.0", "15.6"},
        {Units::English, 10, 3, "20", "-5.03", "3.26", "0.35", "1.84", "97.81"},
        {Units::English, -2, 0.1f, "-5", "0.81", "-2.31", "11.7", "56.2", "32.1"},
        {Units::SI, 10, 0.1f, "1", "2.85", "2.69", "93.7", "6.33", "0"},
        {Units::SI, 1, 0.05f, "5", "-0.30", "2.70", "0.35", "1.84", "97.81"},
    };
    for (const auto& c : cases) {
        const DepthGrid grid = ClassifiedLayer(c.units, 3.0f, c.tip, c.sleeve);
        const std::string at = "qc " + std::to_string(c.tip) + " fs " + std::to_string(c.sleeve);
        // The ratios are exact: 100 × fs / qc stored as a float, capped at exactly 20.
        EXPECT_EQ(grid.LayerRatio(1), std::min(toSingle(double(c.sleeve) / c.tip * 100), 20.0f))
            << at;
        ExpectShown(grid.LayerRatio(1), c.ratio, at);
        ExpectShown(grid.LayerU(1), c.u, at);
        ExpectShown(grid.LayerV(1), c.v, at);
        ExpectShown(grid.ProbSand(1), c.sand, at);
        ExpectShown(grid.ProbSilt(1), c.silt, at);
        ExpectShown(grid.ProbClay(1), c.clay, at);
    }
}

// Tip 100 with sleeve 0.5 gives U = 3.11, above 2.91, and the SI layer gives U = -0.30, below
// -0.14, so both take the fixed fractions.
TEST(ClassifyTumay, OuterRangesGiveTheFixedPercentagesExactly) {
    const DepthGrid sand = ClassifiedLayer(Units::English, 1, 100, 0.5f);
    // The fixed fractions are singles, so their sum in double need not be exactly 1. The expected
    // value therefore divides by that sum, multiplying by 100 first, because the comparison allows
    // no difference at all.
    const double sandTotal = double(0.9771f) + double(0.0229f);
    EXPECT_EQ(sand.ProbSand(1), toSingle(0.9771f * 100.0 / sandTotal));
    EXPECT_EQ(sand.ProbClay(1), 0.0f);
    const DepthGrid clay = ClassifiedLayer(Units::SI, 1, 1, 0.05f);
    const double clayTotal = double(0.0184f) + double(0.0035f) + double(0.9781f);
    EXPECT_EQ(clay.ProbClay(1), toSingle(0.9781f * 100.0 / clayTotal));
}

TEST(ClassifyTumay, SubstitutesANonPositiveTipAndNegativeSleeveButKeepsTheRatio) {
    // A tip of -2 cannot be classified as it stands and is replaced by 1 kgf/cm², handed back in
    // the layer's own units. The ratio still shows the measured pair, 0.1 / -2 × 100 = -5.
    const DepthGrid english = ClassifiedLayer(Units::English, 1, -2, 0.1f);
    EXPECT_EQ(english.LayerRatio(1), -5.0f);
    EXPECT_EQ(english.LayerQTip(1), toSingle(1.0 / 0.976486));  // 1 kgf/cm² in ton/ft²
    EXPECT_NEAR(english.LayerQTip(1), 1.02, 0.005);
    // Two negative readings give a positive ratio, -0.1 / -0.5 × 100 = 20, which the cap leaves
    // alone. The tip is then replaced and the sleeve raised to zero.
    const DepthGrid si = ClassifiedLayer(Units::SI, 1, -0.5f, -0.1f);
    EXPECT_EQ(si.LayerRatio(1), 20.0f);           // exactly 20: kept as it is
    EXPECT_NEAR(si.LayerQTip(1), 0.098, 0.0005);  // 1 kgf/cm² in MPa
    EXPECT_EQ(si.LayerQSleeve(1), 0.0f);
}

// The method converts the layer to its own units and back, so the values return equal only to
// within a few units in the last place, which EXPECT_FLOAT_EQ permits.
TEST(ClassifyTumay, ReturnsTheLayersInTheSoundingsUnitsAndAgreesAcrossUnits) {
    const DepthGrid si = ClassifiedLayer(Units::SI, 12.3f, 10, 0.1f);
    EXPECT_FLOAT_EQ(si.LayerDepth(1), 12.3f);
    EXPECT_FLOAT_EQ(si.LayerQTip(1), 10.0f);
    EXPECT_FLOAT_EQ(si.LayerQSleeve(1), 0.1f);
    // The same layer in feet and ton/ft²: 12.3 m becomes about 40.354 ft and 10 MPa about 104.43
    // ton/ft². The ratio stays 1 percent, but conversion rounding means U, V and the percentages
    // agree only within a tolerance.
    const DepthGrid english = ClassifiedLayer(Units::English, toSingle(12.3 * 3.28084),
                                              toSingle(10 * 10.44277), toSingle(0.1 * 10.44277));
    EXPECT_FLOAT_EQ(english.LayerDepth(1), toSingle(12.3 * 3.28084));
    EXPECT_NEAR(english.LayerU(1), si.LayerU(1), 1e-5);
    EXPECT_NEAR(english.LayerV(1), si.LayerV(1), 1e-5);
    EXPECT_NEAR(english.ProbSand(1), si.ProbSand(1), 1e-3);
    EXPECT_NEAR(english.ProbSilt(1), si.ProbSilt(1), 1e-3);
}

}  // namespace
}  // namespace strativa
