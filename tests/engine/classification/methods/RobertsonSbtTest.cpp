// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../../support/CsvFloats.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/classification/methods/RobertsonSbt.h"
#include "engine/output/CsvTables.h"
#include "engine/workspace/ArrayConversion.h"
#include "engine/workspace/Workspace.h"

namespace strativa {
namespace {

// The expected rows were computed apart from this code: a short double-precision script that
// evaluates the formulas as the method states them (qt, Rf, the unit weight estimate with its
// filling, the summed stresses, Qt, Bq, Fr, the exponent iteration with its halving fallback,
// Ic and the zones), each value rounded to a float and written as "%.9g"; the program's rows
// must read back to the same floats.

struct Case {
    const char* what;
    SbtInput input;
    const char* rows;
};

SbtReading R(double depth, double qc, double fs, std::optional<double> u2 = std::nullopt) {
    return {depth, qc, fs, u2};
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back(
        {"SI, a = 0.8, water 1 m down: every zone and every edge",
         {Units::SI,
          {R(0.0, 1.5, 0.02, 0.0),      // at the surface: σ'v0 = 0, Bq still given
           R(0.002, 0.1, 0.001, 0.0),   // 2 mm down: the exponent step swings, halving
           R(0.02, 2.0, 0.015, 0.001),  // shallow, settles
           R(0.5, 8.0, 0.05, 0.01),     // sand above the water
           R(2.0, 0.5, 0.02, 0.15),     // clayey silt below the water
           R(3.0, 0.03, 0.001, 0.01),   // qt <= σv0: only Isbt
           R(3.5, 5.0, 0.0, 0.05),      // fs = 0: γ carried from above, Rf 0, Bq given
           R(4.0, 4.0, 0.03),           // no u2: qt = qc, no Bq
           R(4.5, -0.1, 0.01, 0.2),     // qt <= 0
           R(5.0, 20.0, 0.1, -0.01),    // negative u2
           R(6.0, 3.0, 0.2, 0.3),       // high Fr, zone 4
           R(7.0, 60.0, 0.3, 0.1),      // zone 7
           R(8.0, 0.3, 0.001, 0.25),    // zone 1, n = 1
           R(9.0, 40.0, 1.2, 0.05),     // zone 8, γ clamped at 22
           R(10.0, 15.0, 0.9, 0.1)},    // zone 9
          0.8,
          1.0,
          std::nullopt},
         "1,0,1.5,0.0199999996,0,1.5,1.33333337,16.6095695,0,0,0,,0,,,,,,2.65911222,4\n"
         "2,0.00200000009,0.100000001,0.00100000005,0,0.100000001,1,12.1251602,0.0242503192,0,0."
         "0242503192,4122.65674,0,1.00024259,0.5652318,110.501282,1.87721539,6,3.6782198,2\n"
         "3,0.0199999996,2,0.0149999997,0.00100000005,2.00020003,0.749925017,16.3889904,0."
         "319252163,0,0.319252163,6264.26709,0.000500029826,0.750044703,0.43622297,245.33429,1."
         "53822565,6,2.429672,5\n"
         "4,0.5,8,0.0500000007,0.00999999978,8.00199986,0.624843776,18.3055553,9.10591888,0,9."
         "10591888,877.769104,0.00125111127,0.625555634,0.430543333,224.264359,1.51178503,6,1."
         "86725962,6\n"
         "5,2,0.5,0.0199999996,0.150000006,0.529999971,3.77358484,16.2106609,33.4219093,9.81000042,"
         "23.6119118,21.0308304,0.282312095,4.02756405,0.945421219,19.4376011,2.84413433,4,3."
         "28136039,3\n"
         "6,3,0.0299999993,0.00100000005,0.00999999978,0.0320000015,3.125,11.6882572,45.1101685,19."
         "6200008,25.4901676,,,,,,,,4.31980848,2\n"
         "7,3.5,5,0,0.0500000007,5.01000023,0,,50.9542961,24.5249996,26.4292965,,0.00513707707,,,,,"
         ",,\n"
         "8,4,4,0.0299999993,,4,0.75,17.4520702,59.6803322,29.4300003,30.2503319,130.25708,,0."
         "761359572,0.594525814,80.2141113,1.91443741,6,2.16526198,5\n"
         "9,4.5,-0.100000001,0.00999999978,0.200000003,-0.0599999987,,,68.4063644,34.3349991,34."
         "0713654,,,,,,,,,\n"
         "10,5,20,0.100000001,-0.00999999978,19.9979992,0.500050008,19.4541016,78.1334152,39."
         "2400017,38.8934174,512.165527,-0.00247190404,0.502011418,0.390329182,287.984924,1."
         "36714554,6,1.48700309,6\n"
         "11,6,3,0.200000003,0.300000012,3.05999994,6.5359478,19.531641,97.665062,49.0499992,48."
         "6150589,60.9345131,0.0847135782,6.75143099,0.8933267,56.4222183,2.67459106,4,2.84250641,"
         "4\n"
         "12,7,60,0.300000012,0.100000001,60.0200005,0.499833375,21.1392689,118.804329,58.8600006,"
         "59.9443283,999.280457,0.000686797663,0.500824749,0.303644449,699.714783,1.1120007,7,1."
         "1500845,7\n"
         "13,8,0.300000012,0.00100000005,0.25,0.349999994,0.285714298,12.6055174,131.409851,68."
         "6699982,62.7398453,3.48407221,0.829543293,0.457477152,1,3.48407221,3.05740476,1,3."
         "00299215,3\n"
         "14,9,40,1.20000005,0.0500000007,40.0099983,2.99925017,22,153.409851,78.4800034,74."
         "9298477,531.918762,-0.000714561902,3.0107944,0.601882458,474.179962,1.8751117,8,1."
         "90603864,6\n"
         "15,10,15,0.899999976,0.100000001,15.0200005,5.99201059,21.8718433,175.281693,88.2900009,"
         "86.9916916,170.645248,0.000788832724,6.06276226,0.793032706,165.793716,2.36098909,9,2."
         "37970567,5\n"});
    cases.push_back(
        {"English, a = 0.75, water 2 ft above ground, one unit weight for all",
         {Units::English,
          {R(1.0, 20.0, 0.5, 2.0), R(2.0, -1.0, 0.0), R(10.0, 100.0, 1.0, 10.0)},
          0.75,
          -2.0,
          19.5},
         "1,1,20,0.5,2,20.5,2.43902445,19.5,11.9237757,8.97026348,2.95351195,660.622681,0."
         "0935597792,2.45392966,0.62271601,174.9189,2.02424932,6,2.70605659,4\n"
         "2,2,-1,0,,-1,,19.5,17.8673763,11.9603519,5.90702391,,,,,,,,,\n"
         "3,10,100,1,10,102.5,0.975609779,19.5,65.4161758,35.8810539,29.5351181,330.115051,0."
         "0945354328,0.982155502,0.516613245,183.077133,1.71088088,6,1.90973938,6\n"});
    cases.push_back(
        {"no unit weight before the third reading: the first ones take the later one",
         {Units::SI,
          {R(0.5, 0.0, 0.01), R(1.0, 3.0, 0.0), R(1.5, 3.0, 0.05), R(2.0, 0.0, 0.0)},
          0.8,
          0.8,
          std::nullopt},
         "1,0.5,0,0.00999999978,,0,,,8.96468639,0,8.96468639,,,,,,,,,\n"
         "2,1,3,0,,3,0,,17.9293728,1.96200001,15.9673719,,,,,,,,,\n"
         "3,1.5,3,0.0500000007,,3,1.66666663,17.9293728,26.8940582,6.8670001,20.0270576,148.454453,"
         ",1.68174291,0.663058162,86.3532715,2.10772896,5,2.45977521,5\n"
         "4,2,0,0,,0,,,35.8587456,11.7720003,24.0867443,,,,,,,,,\n"});
    cases.push_back(
        {"a unit weight below that of water: sigma'v0 < 0 below the water, no Qt or Ic, Bq given",
         {Units::SI, {R(1.0, 2.0, 0.02, 0.1), R(2.0, 3.0, 0.03, 0.2)}, 0.8, 0.0, 5.0},
         "1,1,2,0.0199999996,0.100000001,2.01999998,0.990099013,5,5,9.81000042,-4.80999994,,0."
         "0447593071,,,,,,2.48265553,5\n"
         "2,2,3,0.0299999993,0.200000003,3.03999996,0.986842096,5,10,19.6200008,-9.61999989,,0."
         "0595313534,,,,,,2.32874823,5\n"});
    cases.push_back({"no reading gives a unit weight: 18 for all",
                     {Units::SI, {R(1.0, 0.0, 0.01), R(2.0, 5.0, 0.0)}, 0.8, 0.0, std::nullopt},
                     "1,1,0,0.00999999978,,0,,,18,9.81000042,8.18999958,,,,,,,,,\n"
                     "2,2,5,0,,5,0,,36,19.6200008,16.3799992,,,,,,,,,\n"});
    return cases;
}

TEST(RobertsonSbt, GivesTheChainOfAnIndependentComputation) {
    for (const Case& c : Cases()) {
        const SbtOutcome outcome = ClassifyRobertson(c.input);
        ASSERT_TRUE(outcome.ok()) << c.what << ": " << outcome.message;
        std::string text;
        AppendResultRows(text, RobertsonResults(outcome.rows, c.input.graphUnits),
                         ColumnScope::Reading);
        // Each value reads back to the float of the independent computation.
        EXPECT_TRUE(test::SameCsvFloats(text, c.rows)) << c.what;
    }
}

TEST(RobertsonSbt, ZonesFallInTheFinerZoneOnABoundary) {
    const struct {
        double index;
        int zone;
    } boundaries[] = {{1.3099, 7}, {1.31, 6}, {2.05, 5}, {2.60, 4}, {2.95, 3}, {3.60, 2}, {9.0, 2}};
    for (const auto& b : boundaries) {
        EXPECT_EQ(ZoneOfIndex(b.index), b.zone) << b.index;
    }
    // Zone 1 lies strictly under Qtn = 12 exp(-1.4 Fr); zones 8 and 9 strictly above Qtn = 1/g,
    // split at Fr = 4.5.
    const double onZone1Line = 12.0 * std::exp(-1.4 * 0.5);
    EXPECT_EQ(NormalisedZone(0.5, std::nextafter(onZone1Line, 0.0), 3.0), 1);
    EXPECT_EQ(NormalisedZone(0.5, onZone1Line, 3.0), 3);
    const auto g = [](double fr) {
        return 0.005 * (fr - 1) - 0.0003 * (fr - 1) * (fr - 1) - 0.002;
    };
    EXPECT_EQ(NormalisedZone(4.5, 1.0 / g(4.5), 1.9), 6);
    EXPECT_EQ(NormalisedZone(4.5, std::nextafter(1.0 / g(4.5), 1e9), 1.9), 8);
    EXPECT_EQ(NormalisedZone(std::nextafter(4.5, 9.0), 1000.0, 1.9), 9);
    // Outside 1.41 < Fr < 17.26 g is not positive: no zone 8 or 9 however high Qtn is.
    EXPECT_EQ(NormalisedZone(1.4, 1e6, 1.0), 7);
    EXPECT_EQ(NormalisedZone(17.3, 1e6, 2.0), 6);
}

TEST(RobertsonSbt, TheExponentSettlesOnItsFixedPointEvenWhereTheStepSwings) {
    // Net tip (kPa), σ'v0 (kPa), Fr (%): from a few millimetres below the surface, where the
    // plain step swings around its fixed point, to great depth.
    const struct {
        double net, stress, fr;
        bool swings;
    } points[] = {
        {1.0, 0.01, 0.1, true},    {100.0, 0.05, 1.0, true}, {1000.0, 0.01, 0.5, true},
        {1e5, 0.05, 0.1, true},    {1.0, 0.1, 0.1, true},    {5000.0, 80.0, 0.6, false},
        {300.0, 60.0, 3.0, false}, {2e5, 1e5, 0.2, false},   {1e4, 1e-9, 0.1, false},
        {0.5, 1e6, 9.0, false},
    };
    for (const auto& p : points) {
        const NormalisedIndex index = SolveNormalisedIndex(p.net, p.stress, p.fr);
        EXPECT_EQ(index.bisected, p.swings) << p.net << " " << p.stress;
        EXPECT_GE(index.n, 0.0);
        EXPECT_LE(index.n, 1.0);
        // Qtn and Ic are those of the n returned, and that n is the one they give back.
        const double qtn = p.net / 100.0 * std::pow(100.0 / p.stress, index.n);
        EXPECT_EQ(index.Qtn, qtn);
        const double ic = std::hypot(3.47 - std::log10(qtn), std::log10(p.fr) + 1.22);
        EXPECT_NEAR(index.Ic, ic, 1e-12);
        const double again = std::clamp(0.381 * ic + 0.05 * p.stress / 100.0 - 0.15, 0.0, 1.0);
        EXPECT_NEAR(again, index.n, p.swings ? 1e-4 : 1e-5) << p.net << " " << p.stress;
    }
}

TEST(RobertsonSbt, RefusesWhatIsNotANumberOrDoesNotFitAFloat) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SbtInput refused[] = {
        {Units::SI, {R(1.0, nan, 0.1)}, 0.8, 1.0, std::nullopt},
        {Units::SI, {R(1.0, 1.0, 0.1, nan)}, 0.8, 1.0, std::nullopt},
        {Units::SI, {R(1.0, 1.0, 0.1)}, 0.8, std::numeric_limits<double>::infinity(), std::nullopt},
        // σv0 of a depth near the largest float, in kPa, is beyond it.
        {Units::SI, {R(3e38, 1.0, 0.1)}, 0.8, 1.0, std::nullopt},
    };
    for (const SbtInput& input : refused) {
        const SbtOutcome outcome = ClassifyRobertson(input);
        EXPECT_FALSE(outcome.ok());
        EXPECT_TRUE(outcome.rows.empty());
    }
    EXPECT_TRUE(ClassifyRobertson({Units::SI, {}, 0.8, 1.0, std::nullopt}).ok());
}

TEST(RobertsonSbt, NamesTheZonesAsTheChartsDo) {
    EXPECT_EQ(SbtZoneName(1), "sensitive fine grained");
    EXPECT_EQ(SbtZoneName(4), "silt mixtures \u2013 clayey silt to silty clay");
    EXPECT_EQ(SbtZoneName(9), "very stiff fine grained");
    EXPECT_EQ(SbtZoneName(0), "");
}

}  // namespace
}  // namespace strativa

namespace strativa {
namespace {

// The method takes u2 (kept in MPa as read) in the units of qc and the file's area ratio; a
// stated 0 leaves the ratio open, and then 0.8 is assumed with a warning.
TEST(RobertsonMethod, TakesTheFilesPorePressureAndAreaRatio) {
    const struct {
        Units units;
        std::optional<double> stated;
        std::optional<double> given;
        double a;
        const char* used;
        std::size_t warnings;
    } cases[] = {
        {Units::SI, 0.75, std::nullopt, 0.75, "a = 0.75 (from file)", 0},
        {Units::English, 0.75, std::nullopt, 0.75, "a = 0.75 (from file)", 0},
        {Units::SI, 0.0, std::nullopt, 0.8, "a = 0.8 (assumed)", 1},
        {Units::SI, std::nullopt, std::nullopt, 0.8, "a = 0.8 (assumed)", 1},
        {Units::SI, 0.75, 0.7, 0.7, "a = 0.7 (given)", 0},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ChooseFileUnits(ws, c.units);  // already in the chart units
        ShowUnits(ws, c.units);
        ws.NumPoints = 2;
        ws.LoadedHeader.areaRatio = c.stated;
        for (int i = 1; i <= 2; ++i) {
            ws.Depth(i) = static_cast<float>(i);
            ws.QTip(i) = 3.0f;
            ws.QSleeve(i) = 0.03f;
        }
        ws.PoreU2(1) = 0.2f;  // in the units of qc, as the conversion leaves it
        ws.PoreU2(2) = std::numeric_limits<float>::quiet_NaN();
        MethodChoices choices;
        choices.waterDepth = 0.5;
        choices.areaRatio = c.given;
        MethodResults results;
        ASSERT_TRUE(RobertsonMethod().run({ws, &ws, choices}, results).ok());
        const double u2 = 0.2f;
        EXPECT_EQ(results.find("u2")->values(1), static_cast<float>(u2));
        EXPECT_EQ(results.find("qt")->values(1), static_cast<float>(3.0 + u2 * (1.0 - c.a)));
        EXPECT_TRUE(std::isnan(results.find("u2")->values(2)));
        EXPECT_EQ(results.find("qt")->values(2), 3.0f);
        EXPECT_TRUE(std::isnan(results.find("Bq")->values(2)));
        EXPECT_EQ(results.used.at(1), c.used);
        EXPECT_EQ(results.warnings.size(), c.warnings);
    }
}

// The water table: the one given, else the file header's (metres, in the chart depth unit),
// else the project information's GWT where it reads as a depth; else none, and nothing set.
TEST(RobertsonMethod, TakesTheWaterTableGivenElseStated) {
    const struct {
        std::optional<double> given;
        const char* header;
        const char* project;
        std::int16_t graphUnits;
        std::optional<double> depth;
        const char* source;
    } cases[] = {
        {2.0, "1.5", "3", kGraphUnitsSI, 2.0, "given"},
        {std::nullopt, "1.5", "3", kGraphUnitsSI, 1.5, "from file"},
        {std::nullopt, "1.5", "", kGraphUnitsEnglish, 1.5 * kFeetPerMetre, "from file"},
        {std::nullopt, "", "1.2 m", kGraphUnitsEnglish, 1.2 * kFeetPerMetre,
         "from project information"},
        {std::nullopt, "", "3.5", kGraphUnitsSI, 3.5, "from project information"},
        {std::nullopt, "", "dry", kGraphUnitsSI, std::nullopt, ""},
        {std::nullopt, "", "", kGraphUnitsSI, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ws.HeaderGWT = c.header;
        ws.ProjGWT = c.project;
        ws.GraphUnits = c.graphUnits;
        MethodChoices choices;
        choices.waterDepth = c.given;
        if (c.given) {
            choices.waterDepthSource = "given";
        }
        EXPECT_EQ(TakeStatedWaterTable(ws, choices), c.depth.has_value()) << c.project;
        EXPECT_EQ(choices.waterDepth, c.depth) << c.project;
        EXPECT_EQ(choices.waterDepthSource, c.source) << c.project;
    }
}

}  // namespace
}  // namespace strativa
