// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversion/SoundingCleaning.h"

#include <gtest/gtest.h>

namespace strativa {
namespace {

// Runs CleanSounding once over a table of readings stored from index 1 and compares tip, sleeve
// and ratio exactly, so the inexact expected ratios are computed in double and rounded once to
// float. The cases fix the rules: a tip that is zero or negative becomes 1, a negative sleeve
// becomes 0, and the ratio is sleeve * 100 / tip with the replaced values, capped at 20.
TEST(SoundingCleaningTest, ReplacesBadReadingsAndCapsTheRatio) {
    struct Case {
        float tip;
        float sleeve;
        float tipAfter;
        float sleeveAfter;
        float ratio;
    };
    const Case cases[] = {
        {2.0f, 0.2f, 2.0f, 0.2f, 10.0f},
        {2.0f, 0.5f, 2.0f, 0.5f, 20.0f},  // 25 capped
        {0.0f, 0.1f, 1.0f, 0.1f, static_cast<float>(double{0.1f} * 100.0)},
        {0.0f, 0.3f, 1.0f, 0.3f, 20.0f},  // 30 capped
        {-4.0f, 0.05f, 1.0f, 0.05f, static_cast<float>(double{0.05f} * 100.0)},
        {-0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
        {5.0f, -0.2f, 5.0f, 0.0f, 0.0f},
        {7.0f, 0.3f, 7.0f, 0.3f, static_cast<float>(double{0.3f} * 100.0 / 7.0)},
        {0.4f, 0.08f, 0.4f, 0.08f, static_cast<float>(double{0.08f} * 100.0 / double{0.4f})},
        {1e-30f, 1e30f, 1e-30f, 1e30f, 20.0f},  // a ratio too large for a float is capped too
    };
    Workspace ws;
    int i = 0;
    for (const Case& c : cases) {
        ++i;
        ws.QTip(i) = c.tip;
        ws.QSleeve(i) = c.sleeve;
    }
    ws.NumPoints = static_cast<std::int16_t>(i);
    ws.QTip(i + 1) = -1.0f;  // beyond the sounding: untouched
    CleanSounding(ws);
    i = 0;
    for (const Case& c : cases) {
        ++i;
        SCOPED_TRACE(i);
        EXPECT_EQ(ws.QTip(i), c.tipAfter);
        EXPECT_EQ(ws.QSleeve(i), c.sleeveAfter);
        EXPECT_EQ(ws.FrictionRatio(i), c.ratio);
    }
    // A loop running one reading too far would turn this tip into 1.
    EXPECT_EQ(ws.QTip(i + 1), -1.0f);
    EXPECT_EQ(ws.FrictionRatio(i + 1), 0.0f);
}

}  // namespace
}  // namespace strativa
