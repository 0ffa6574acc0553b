// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversion/UnitConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/workspace/RuntimeError.h"

namespace strativa {
namespace {

// Checks the routines that convert a sounding in place between SI, English and millivolt readings,
// and the ConvertToChartUnits step that chooses a conversion from the file and graph units.
// soundingOf fills the arrays from index 1 and sets NumPoints and FileUnits; the tests then look
// at both the readings and the unit code left behind. Many expected values are computed in double
// and rounded to float once, because the comparisons are exact. Slots above NumPoints are left
// alone, and a conversion that overflows leaves the workspace as it was.
Workspace soundingOf(std::int16_t fileUnits, const std::vector<std::array<float, 3>>& readings) {
    Workspace ws;
    int i = 0;
    for (const auto& [depth, tip, sleeve] : readings) {
        ++i;
        ws.Depth(i) = depth;
        ws.QTip(i) = tip;
        ws.QSleeve(i) = sleeve;
    }
    ws.NumPoints = static_cast<std::int16_t>(readings.size());
    ws.FileUnits = fileUnits;
    return ws;
}

TEST(UnitConversionsTest, SIToEnglishGivesTheNearestFloatOfEachProduct) {
    Workspace ws = soundingOf(kFileUnitsSI, {{1.0f, 1.0f, 0.1f}, {10.0f, 20.0f, 0.25f}});
    ws.Depth(3) = 5.0f;  // above NumPoints: left alone
    SIToEnglish(ws);
    EXPECT_EQ(ws.Depth(1), 3.28084f);
    EXPECT_EQ(ws.QTip(1), 10.44277f);
    EXPECT_EQ(ws.QSleeve(1), static_cast<float>(double{0.1f} * 10.44277));
    EXPECT_EQ(ws.Depth(2), 32.8084f);
    // 20 * 10.44277 = 208.8554; tip and sleeve share this factor, while depth has its own,
    // 3.28084.
    EXPECT_EQ(ws.QTip(2), 208.8554f);
    EXPECT_EQ(ws.Depth(3), 5.0f);
    EXPECT_EQ(ws.FileUnits, kFileUnitsEnglish);
}

// The tip factor comes first, the sleeve factor second: 0.2 * 50 = 10 and 0.04 * 0.5 = 0.02 are
// the SI values. The English route divides both by 0.09576 and also multiplies the depth by
// 3.28084.
TEST(UnitConversionsTest, MillivoltsWithFactors50AndHalf) {
    Workspace si = soundingOf(kFileUnitsMillivolts, {{10.0f, 0.2f, 0.04f}});
    MvToSI(si, 50.0f, 0.5f);
    EXPECT_EQ(si.Depth(1), 10.0f);
    EXPECT_EQ(si.QTip(1), 10.0f);
    EXPECT_EQ(si.QSleeve(1), 0.02f);
    EXPECT_EQ(si.FileUnits, kFileUnitsSI);

    Workspace english = soundingOf(kFileUnitsMillivolts, {{10.0f, 0.2f, 0.04f}});
    MvToEnglish(english, 50.0f, 0.5f);
    EXPECT_EQ(english.Depth(1), 32.8084f);
    EXPECT_EQ(english.QTip(1), static_cast<float>(10.0 / 0.09576));
    EXPECT_EQ(english.QSleeve(1), static_cast<float>(0.02 / 0.09576));
    EXPECT_EQ(english.FileUnits, kFileUnitsEnglish);
}

TEST(UnitConversionsTest, MillivoltFactorsMultiplyInDouble) {
    // 0.1f * 0.3f rounds differently in float than the double product stored once.
    Workspace ws = soundingOf(kFileUnitsMillivolts, {{1.0f, 0.1f, 0.3f}});
    MvToSI(ws, 0.3f, 0.1f);
    // A float has 24 significant bits, so the product of two fits a double exactly and the cast is
    // the only rounding.
    EXPECT_EQ(ws.QTip(1), static_cast<float>(double{0.1f} * double{0.3f}));
    EXPECT_EQ(ws.QSleeve(1), static_cast<float>(double{0.3f} * double{0.1f}));
}

// The reciprocal is formed in double and then multiplied; dividing by 3.28084 directly takes one
// rounding fewer and may end in a different float.
TEST(UnitConversionsTest, EnglishToSIMultipliesByTheReciprocals) {
    Workspace ws =
        soundingOf(kFileUnitsEnglish, {{3.28084f, 10.44277f, 1.0f}, {50.0f, 100.0f, 2.0f}});
    EnglishToSI(ws);
    EXPECT_EQ(ws.Depth(1), static_cast<float>(double{3.28084f} * (1.0 / 3.28084)));
    EXPECT_EQ(ws.QTip(1), static_cast<float>(double{10.44277f} * (1.0 / 10.44277)));
    EXPECT_EQ(ws.QSleeve(1), static_cast<float>(1.0 / 10.44277));
    EXPECT_EQ(ws.Depth(2), static_cast<float>(50.0 * (1.0 / 3.28084)));
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
}

// NumPoints is not set here, so a new Workspace has to start as an empty sounding. Depth(1) holds
// 2 to show that no slot is converted, while FileUnits is written whatever code it held.
TEST(UnitConversionsTest, EmptySoundingOnlyChangesTheUnitCode) {
    const std::vector<std::pair<std::function<void(Workspace&)>, std::int16_t>> routines = {
        {EnglishToSI, kFileUnitsSI},
        {SIToEnglish, kFileUnitsEnglish},
        {[](Workspace& ws) { MvToSI(ws, 50.0f, 0.5f); }, kFileUnitsSI},
        {[](Workspace& ws) { MvToEnglish(ws, 50.0f, 0.5f); }, kFileUnitsEnglish},
    };
    for (const auto& [routine, produced] : routines) {
        Workspace ws;
        ws.Depth(1) = 2.0f;
        ws.FileUnits = 9;
        routine(ws);
        EXPECT_EQ(ws.Depth(1), 2.0f);
        EXPECT_EQ(ws.FileUnits, produced);
    }
}

TEST(UnitConversionsTest, RoundTripAgreesToSinglePrecision) {
    std::vector<std::array<float, 3>> readings;
    for (int i = 1; i <= 400; ++i) {
        readings.push_back({0.0123f * static_cast<float>(i), 0.37f * static_cast<float>(i),
                            0.0031f * static_cast<float>(i)});
    }
    Workspace ws = soundingOf(kFileUnitsSI, readings);
    const Workspace before = ws;
    SIToEnglish(ws);
    EnglishToSI(ws);
    int changed = 0;
    for (int i = 1; i <= ws.NumPoints; ++i) {
        for (const auto array : {&Workspace::Depth, &Workspace::QTip, &Workspace::QSleeve}) {
            const float was = (before.*array)(i);
            const float now = (ws.*array)(i);
            // The allowed error is twice the gap between the old value and the next float above
            // it. Doubling both terms is exact, so the bound adds no rounding of its own.
            EXPECT_LE(std::fabs(now - was), 2.0f * std::nextafter(was, 1e30f) - 2.0f * was);
            changed += now != was ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0);  // not bit for bit: the constants are not exact reciprocals
}

TEST(UnitConversionsTest, OverflowChangesNothing) {
    // EnglishToSI is absent because its factors, 1 / 3.28084 and 1 / 10.44277, are below 1 and
    // cannot push a finite float out of range.
    const std::vector<std::function<void(Workspace&)>> routines = {
        SIToEnglish,
        [](Workspace& ws) { MvToSI(ws, 50.0f, 0.5f); },
        [](Workspace& ws) { MvToEnglish(ws, 50.0f, 0.5f); },
    };
    for (const auto& routine : routines) {
        // The largest float is about 3.4e38, so 3.3e38 is a finite reading that overflows when
        // multiplied by 10.44277 or 50. It stands second of three, so a routine that stored
        // results as it went would leave reading 1 converted when it threw.
        Workspace ws = soundingOf(kFileUnitsSI,
                                  {{1.0f, 2.0f, 0.1f}, {2.0f, 3.3e38f, 0.1f}, {3.0f, 4.0f, 0.1f}});
        const Workspace before = ws;
        try {
            routine(ws);
            // This records a failure without leaving the test, so the checks for unchanged data
            // still run.
            ADD_FAILURE() << "no run-time error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), RuntimeError::Kind::Overflow);
        }
        EXPECT_EQ(ws.Depth, before.Depth);
        EXPECT_EQ(ws.QTip, before.QTip);
        EXPECT_EQ(ws.QSleeve, before.QSleeve);
        EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    }
}

TEST(UnitConversionsTest, ChartUnitsStepConvertsOnceWithTheFactorsOnlyForMillivolts) {
    struct Case {
        std::int16_t fileUnits;
        std::int16_t graphUnits;
        std::optional<ConeFactors> factors;
        ConvertStatus status;
        std::int16_t fileUnitsAfter;
        float depthAfter;
        float tipAfter;
    };
    const float si = static_cast<float>(double{3.28084f} * (1.0 / 3.28084));
    const float english = static_cast<float>(double{3.28084f} * 3.28084);
    const ConeFactors factors{50.0f, 0.5f};
    // Readings already in the chart units stay as they are, factors given with SI readings are
    // ignored, and millivolts without factors are refused. The first millivolt row goes 1 * 50 =
    // 50, then 50 / 0.09576.
    const Case cases[] = {
        {kFileUnitsEnglish, kGraphUnitsEnglish, std::nullopt, ConvertStatus::Ok, kFileUnitsEnglish,
         3.28084f, 1.0f},
        {kFileUnitsEnglish, kGraphUnitsSI, std::nullopt, ConvertStatus::Ok, kFileUnitsSI, si,
         static_cast<float>(1.0 / 10.44277)},
        {kFileUnitsSI, kGraphUnitsEnglish, factors, ConvertStatus::Ok, kFileUnitsEnglish, english,
         10.44277f},
        {kFileUnitsSI, kGraphUnitsSI, factors, ConvertStatus::Ok, kFileUnitsSI, 3.28084f, 1.0f},
        {kFileUnitsMillivolts, kGraphUnitsEnglish, factors, ConvertStatus::Ok, kFileUnitsEnglish,
         static_cast<float>(double{3.28084f} * 3.28084), static_cast<float>(50.0 / 0.09576)},
        {kFileUnitsMillivolts, kGraphUnitsSI, ConeFactors{25.0f, 0.5f}, ConvertStatus::Ok,
         kFileUnitsSI, 3.28084f, 25.0f},
        {kFileUnitsMillivolts, kGraphUnitsEnglish, std::nullopt, ConvertStatus::NeedsConeFactors,
         kFileUnitsMillivolts, 3.28084f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileUnits << "/" << c.graphUnits);
        Workspace ws = soundingOf(c.fileUnits, {{3.28084f, 1.0f, 0.1f}});
        ws.GraphUnits = c.graphUnits;
        const ConvertOutcome outcome = ConvertToChartUnits(ws, c.factors);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.ok(), outcome.message.empty());
        EXPECT_EQ(ws.FileUnits, c.fileUnitsAfter);
        EXPECT_EQ(ws.Depth(1), c.depthAfter);
        EXPECT_EQ(ws.QTip(1), c.tipAfter);
        // A second confirmation finds the readings in the chart units already.
        ConvertToChartUnits(ws, c.factors);
        // The changed FileUnits is what prevents a second conversion: with the tip factor 25,
        // applying it again would give 25 * 25 = 625.
        EXPECT_EQ(ws.Depth(1), c.depthAfter);
        EXPECT_EQ(ws.QTip(1), c.tipAfter);
    }
}

TEST(UnitConversionsTest, ChartUnitsStepReportsAResultBeyondFloatRangeAndChangesNothing) {
    for (const std::int16_t fileUnits : {kFileUnitsSI, kFileUnitsMillivolts}) {
        Workspace ws = soundingOf(fileUnits, {{1.0f, 2.0f, 0.1f}, {2.0f, 3.3e38f, 0.1f}});
        ws.GraphUnits = kGraphUnitsEnglish;
        const Workspace before = ws;
        // The step reports the overflow as a status and a message, where the conversion routines
        // themselves throw RuntimeError.
        const ConvertOutcome outcome = ConvertToChartUnits(ws, ConeFactors{});
        EXPECT_EQ(outcome.status, ConvertStatus::OutOfRange);
        EXPECT_EQ(outcome.message,
                  "The readings cannot be converted into the chart units (value does not fit a "
                  "single float)");
        EXPECT_EQ(ws.QTip, before.QTip);
        EXPECT_EQ(ws.FileUnits, fileUnits);
    }
}

}  // namespace
}  // namespace strativa
