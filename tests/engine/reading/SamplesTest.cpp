// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {
namespace {

// The bundled samples load with the title-line counts their README gives and come out of
// conversion and cleaning as plausible soundings: depths rising from near the surface,
// clays with high friction ratios and sands with low ones.
TEST(SamplesTest, LoadConvertAndCleanIntoPlausibleSoundings) {
    struct Case {
        const char* file;
        std::int16_t titleLines;
        std::int16_t fileUnits;
        std::int16_t graphUnits;
        int records;
        float lastDepth;  // in the graph units
    };
    const Case cases[] = {
        {"english-10-title-lines.txt", 10, kFileUnitsEnglish, kGraphUnitsEnglish, 300, 49.213f},
        {"english-10-title-lines.txt", 10, kFileUnitsEnglish, kGraphUnitsSI, 300, 15.0f},
        {"si-sounding.txt", 3, kFileUnitsSI, kGraphUnitsSI, 320, 16.0f},
        {"millivolt-sounding.txt", 3, kFileUnitsMillivolts, kGraphUnitsSI, 280, 14.0f},
        {"millivolt-sounding.txt", 3, kFileUnitsMillivolts, kGraphUnitsEnglish, 280, 45.93f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Workspace ws;
        ws.NumTitleLines = c.titleLines;
        ws.FileUnits = c.fileUnits;
        ws.GraphUnits = c.graphUnits;
        const LoadOutcome outcome =
            LoadSounding(ws, std::string(STRATIVA_SAMPLES) + "/" + c.file, LoadOptionsOf(ws));
        ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
        ASSERT_EQ(ws.NumPoints, c.records);
        ASSERT_TRUE(ConvertToChartUnits(ws, ConeFactors{50.0f, 0.5f}).ok());
        EXPECT_EQ(ws.FileUnits, c.graphUnits + 1);
        CleanSounding(ws);

        EXPECT_NEAR(ws.Depth(ws.NumPoints), c.lastDepth, 0.01f);
        const float mpa = c.graphUnits == kGraphUnitsSI ? 1.0f : 10.44277f;
        int clayLike = 0;
        int sandLike = 0;
        for (int i = 1; i <= ws.NumPoints; ++i) {
            if (i > 1) {
                EXPECT_GT(ws.Depth(i), ws.Depth(i - 1));
            }
            EXPECT_GT(ws.QTip(i), 0.3f * mpa);
            EXPECT_LT(ws.QTip(i), 30.0f * mpa);
            clayLike += ws.QTip(i) < 2.0f * mpa && ws.FrictionRatio(i) > 3.0f ? 1 : 0;
            sandLike += ws.QTip(i) > 8.0f * mpa && ws.FrictionRatio(i) < 1.0f ? 1 : 0;
        }
        EXPECT_GT(clayLike, 50);
        EXPECT_GT(sandLike, 50);
    }
}

}  // namespace
}  // namespace strativa
