// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "SoundingBuilder.h"
#include "engine/classification/Classification.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {
namespace {

using test::Decimal;
using test::MakeSounding;

// Checks the layer count, the thickness and the arrays that SetLayerGrid derives from a sounding's
// units and depths. The parameterised test turns a CountCase into a two-reading workspace and
// compares the resulting count; the two suites below feed it soundings counted from the surface
// and from their first reading. The plain tests cover the stored float thickness, a grid that
// already holds data, and the calls that throw.
struct CountCase {
    Units fileUnits;
    // Depths stay as text so that Decimal yields the float a file would give. "10.3" reads as
    // about 10.3000002 and just reaches 103 layers, while "10.2" reads as about 10.1999998 and
    // gives 101, not 102.
    const char* firstDepth;
    const char* lastDepth;
    int expectedLayers;
};

class LayerCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(LayerCount, IsFloorOfDepthBelowOriginOverStoredThickness) {
    const CountCase c = GetParam();
    const Workspace ws = MakeSounding(
        c.fileUnits, {{Decimal(c.firstDepth), 10, 0.1f}, {Decimal(c.lastDepth), 10, 0.1f}});
    DepthGrid grid;
    SetLayerGrid(ws, grid);
    // For English "2" to "5" the first reading lies deeper than 0.328, so the origin is 2 and 3 /
    // 0.328 = 9.15 gives 9 layers.
    EXPECT_EQ(grid.NumLayers, c.expectedLayers);
}

// Soundings starting at the surface count from it. The stored thickness lies just above its
// decimal value, so an exact multiple of it gives one layer fewer.
INSTANTIATE_TEST_SUITE_P(
    FromSurface, LayerCount,
    ::testing::Values(
        CountCase{Units::SI, "0.05", "10.0", 99}, CountCase{Units::SI, "0.05", "10.2", 101},
        CountCase{Units::SI, "0.05", "10.3", 103}, CountCase{Units::SI, "0.05", "20.0", 199},
        CountCase{Units::SI, "0.1", "0.2", 2}, CountCase{Units::SI, "0.05", "0.19", 1},
        CountCase{Units::English, "0.1", "32.8", 99}, CountCase{Units::English, "0.1", "33.0", 100},
        CountCase{Units::English, "0.328", "100", 304}, CountCase{Units::English, "0.1", "0.7", 2},
        CountCase{Units::English, "0.1", "0.6", 1}, CountCase{Units::Millivolts, "0", "10.0", 99}));

// Soundings starting deeper than one layer count from their first reading, so no layer lies
// below the last reading.
INSTANTIATE_TEST_SUITE_P(FromFirstReading, LayerCount,
                         ::testing::Values(CountCase{Units::SI, "5.0", "15.0", 99},
                                           CountCase{Units::SI, "0.11", "0.3", 1},
                                           CountCase{Units::English, "2", "5", 9},
                                           CountCase{Units::English, "2", "2.6", 1},
                                           CountCase{Units::English, "10", "110", 304}));

TEST(SetLayerGrid, ThicknessIsTheNearestFloatOfTheUnitsLayer) {
    for (const auto& [units, dz] : {std::pair{Units::English, 0.328f}, std::pair{Units::SI, 0.1f},
                                    std::pair{Units::Millivolts, 0.1f}}) {
        const Workspace ws = MakeSounding(units, {{0, 1, 0}, {5, 1, 0}});
        DepthGrid grid;
        SetLayerGrid(ws, grid);
        EXPECT_EQ(grid.LayerDz, dz);
        // The comparison is made in double because 0.1f is about 0.1000000015 there. That excess
        // makes 10 / 0.1f fall just under 100, hence 99 layers in the cases above.
        EXPECT_GT(static_cast<double>(grid.LayerDz), units == Units::English ? 0.328 : 0.1);
    }
}

TEST(SetLayerGrid, RecreatesNineZeroFilledArrays) {
    const Workspace ws = MakeSounding(Units::SI, {{0.05f, 1, 0}, {2.0f, 1, 0}});
    DepthGrid grid;
    // The grid starts with one array too long and one too short. Index 7 lies inside the new 19
    // layers, so a resize that kept old contents would leave the 3 visible.
    grid.LayerU.assign(500);
    grid.LayerU(7) = 3.0f;
    grid.ProbClay.assign(3);
    SetLayerGrid(ws, grid);
    ASSERT_EQ(grid.NumLayers, 19);
    for (const auto* array :
         {&grid.LayerDepth, &grid.LayerQTip, &grid.LayerQSleeve, &grid.LayerRatio, &grid.LayerU,
          &grid.LayerV, &grid.ProbSand, &grid.ProbSilt, &grid.ProbClay}) {
        // Equality with a newly built array covers length and contents together.
        EXPECT_EQ(*array, OneBasedArray<float>(19));
    }
}

TEST(SetLayerGrid, RaisesTheRunTimeErrorWithoutReadingOrWhenTheCountDoesNotFit16Bits) {
    DepthGrid grid;
    EXPECT_THROW(SetLayerGrid(Workspace{}, grid), RuntimeError);
    // 3276.75 m gives 32767 layers, the most that fit; 3276.8 m gives one more.
    const Workspace fits = MakeSounding(Units::SI, {{0, 1, 0}, {Decimal("3276.75"), 1, 0}});
    SetLayerGrid(fits, grid);
    EXPECT_EQ(grid.NumLayers, 32767);
    // 3276.8 reads as exactly 32768 times the float 0.1f, one more than a signed 16-bit count can
    // hold.
    const Workspace deep = MakeSounding(Units::SI, {{0, 1, 0}, {Decimal("3276.8"), 1, 0}});
    // The grid is reused on purpose: it still holds the 32767 layers of the call before, so the
    // next check can show that the throw came before the count was overwritten.
    EXPECT_THROW(SetLayerGrid(deep, grid), RuntimeError);
    EXPECT_EQ(grid.NumLayers, 32767);  // nothing changed
}

}  // namespace
}  // namespace strativa
