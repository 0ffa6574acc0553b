// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/DepthGaps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/classification/Classification.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {
namespace {

const std::string kFixtures = std::string(STRATIVA_TEST_DATA) + "/engine/classification/fixtures/";

struct GapCase {
    const char* what;
    std::vector<float> depths;
    float dz;
    std::vector<DepthGap> gaps;
};

// Depths and thicknesses in binary fractions, so that the limit is met exactly where meant.
TEST(DepthGaps, LieWhereConsecutiveDepthsAreFurtherApartThanTheRuleAllows) {
    const GapCase cases[] = {
        {"one jump above twice the layer thickness",
         {0, 0.125f, 0.25f, 0.375f, 1.0f, 1.125f},
         0.25f,
         {{0.375f, 1.0f}}},
        {"a jump of exactly twice the layer thickness is none",
         {0, 0.125f, 0.25f, 0.75f, 0.875f},
         0.25f,
         {}},
        {"out of depth order: sorted first",
         {1.125f, 0.25f, 0, 1.0f, 0.375f, 0.125f},
         0.25f,
         {{0.375f, 1.0f}}},
        // Steps 1, 2, 3, 8.5: the median is 2.5, so the limit is 10, not 8.
        {"even count: the mean of the two middle steps", {0, 1, 3, 6, 14.5f}, 0.1f, {}},
        {"even count: a step above four medians", {0, 1, 3, 6, 16.5f}, 0.1f, {{6, 16.5f}}},
        {"odd count: the middle step", {0, 1, 2, 3, 6, 15.5f}, 0.1f, {{6, 15.5f}}},
        {"sparse but regular", {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, 0.1f, {}},
        {"repeated depths: a median of zero leaves twice the thickness",
         {1, 1, 1, 1, 1.5f, 1.5f},
         0.25f,
         {}},
        {"repeated depths, one jump", {1, 1, 1, 1, 1.75f, 1.75f}, 0.25f, {{1, 1.75f}}},
        {"two pushes and a run of voids",
         {0, 0.25f, 0.5f, 2.0f, 2.25f, 2.5f, 4.0f, 4.25f},
         0.25f,
         {{0.5f, 2.0f}, {2.5f, 4.0f}}},
        {"one reading", {3}, 0.1f, {}},
        {"none", {}, 0.1f, {}},
    };
    for (const GapCase& c : cases) {
        EXPECT_EQ(FindDepthGaps(c.depths, c.dz), c.gaps) << c.what;
    }
    EXPECT_EQ(DescribeGaps({{38.91f, 40.0f}, {51.2f, 52.42f}}, "m"),
              "2 gaps: 38.91-40.0 m, 51.2-52.42 m");
    EXPECT_EQ(DescribeGaps({{5.55f, 5.8f}}, "ft"), "1 gap: 5.55-5.8 ft");
    EXPECT_EQ(DescribeGaps({}, "m"), "");
}

struct FixtureCase {
    const char* file;
    FileFormat format;
    const char* gaps;  // as the load names them
    int firstEmpty;    // the layers wholly inside the gap; 0 for none
    int lastEmpty;
};

// A fixture loaded, converted and cleaned as the screens do, then classified: the layers wholly
// inside the gap are empty but for their depth, every other layer is what the four steps give.
TEST(DepthGaps, EmptyTheLayersWhollyInsideAGapAndLeaveTheRest) {
    const FixtureCase cases[] = {
        // Two pushes of one location, 0.50-1.45 m and 2.75-3.50 m: layers 1.5-1.6 to 2.6-2.7.
        {"ags-two-pushes.ags", FileFormat::Auto, "1 gap: 1.45-2.75 m", 11, 22},
        // Readings every 0.05 m from 0.03 m; 1.03 to 1.58 m are void: layers 1.0-1.1 to 1.5-1.6.
        {"gef-void-run.gef", FileFormat::Auto, "1 gap: 0.98-1.63 m", 11, 16},
        // A reading every 0.5 m: no gap, the layers between take over the values above.
        {"sparse-regular.txt", FileFormat::Plain, "", 0, 0},
    };
    for (const FixtureCase& c : cases) {
        Workspace ws;
        ws.GraphUnits = kGraphUnitsSI;
        LoadOptions options;
        options.format = c.format;
        options.titleLines = 0;
        options.fileUnits = Units::SI;
        const LoadOutcome loaded = LoadSounding(ws, kFixtures + c.file, options);
        ASSERT_TRUE(loaded.succeeded()) << c.file << ": " << loaded.detail;
        EXPECT_EQ(loaded.gaps, c.gaps) << c.file;
        EXPECT_EQ(loaded.message->text.find(c.gaps + std::string(": no readings there")) !=
                      std::string::npos,
                  c.firstEmpty > 0)
            << c.file;
        ASSERT_TRUE(ConvertToChartUnits(ws, std::nullopt).ok()) << c.file;
        CleanSounding(ws);

        DepthGrid expected;
        SetLayerGrid(ws, expected);
        RefineLayers(ws, expected);
        ComputeLayerRatios(expected);
        ClassifyTumay(ws, expected);
        DepthGrid grid;
        ASSERT_TRUE(Classify(ws, grid).ok()) << c.file;
        ASSERT_EQ(grid.NumLayers, expected.NumLayers) << c.file;
        EXPECT_EQ(grid.LayerDepth, expected.LayerDepth) << c.file;
        for (int k = 1; k <= grid.NumLayers; ++k) {
            const bool empty = k >= c.firstEmpty && k <= c.lastEmpty;
            EXPECT_EQ(IsEmptyLayer(grid, k), empty) << c.file << " layer " << k;
            for (const auto member :
                 {&DepthGrid::LayerQTip, &DepthGrid::LayerQSleeve, &DepthGrid::LayerRatio,
                  &DepthGrid::LayerU, &DepthGrid::LayerV, &DepthGrid::ProbSand,
                  &DepthGrid::ProbSilt, &DepthGrid::ProbClay}) {
                if (empty) {
                    EXPECT_TRUE(std::isnan((grid.*member)(k))) << c.file << " layer " << k;
                } else {
                    EXPECT_EQ((grid.*member)(k), (expected.*member)(k)) << c.file << " layer " << k;
                }
            }
        }
    }
}

// Readings 0.02 m apart, then 24 readings 0.3 m apart: each of those steps is a gap, and the
// warning about readings far apart points to them.
TEST(DepthGaps, TheWarningAboutReadingsFarApartPointsToTheGaps) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("strativa-gaps-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path);
        float depth = 0.0f;
        for (int i = 0; i < 100; ++i) {
            out << (depth += 0.02f) << ",5,0.05\n";
        }
        for (int i = 0; i < 24; ++i) {
            out << (depth += 0.3f) << ",5,0.05\n";
        }
    }
    LoadOptions options;
    options.titleLines = 0;
    options.fileUnits = Units::SI;
    const LoadOutcome outcome = ReadSounding(path.string(), options, nullptr);
    std::filesystem::remove(path);
    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    EXPECT_EQ(outcome.gaps.rfind("24 gaps: 2.0-2.3 m, ", 0), 0u) << outcome.gaps;
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_NE(outcome.warnings[0].find("Where they lie further apart than elsewhere (" +
                                       outcome.gaps + "), the layers inside are left empty"),
              std::string::npos)
        << outcome.warnings[0];
}

}  // namespace
}  // namespace strativa
