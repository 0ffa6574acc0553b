// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/LayerConversions.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/workspace/RuntimeError.h"

namespace strativa {
namespace {

// Tests the routines that convert a grid's layers between units in place, mostly down to the exact
// float, so that a constant or operation swapped for a nearly equal one shows. layersOf() turns
// rows of depth, tip and sleeve into layers numbered from 1, and puts a 7 one place beyond
// NumLayers to reveal a loop that runs too far.
DepthGrid layersOf(const std::vector<std::array<float, 3>>& layers) {
    DepthGrid grid;
    grid.NumLayers = static_cast<std::int16_t>(layers.size());
    for (auto* array : {&grid.LayerDepth, &grid.LayerQTip, &grid.LayerQSleeve}) {
        array->assign(grid.NumLayers + 1);  // one spare layer that no routine may touch
    }
    int i = 0;
    for (const auto& [depth, tip, sleeve] : layers) {
        ++i;
        grid.LayerDepth(i) = depth;
        grid.LayerQTip(i) = tip;
        grid.LayerQSleeve(i) = sleeve;
    }
    grid.LayerDepth(grid.NumLayers + 1) = 7.0f;
    return grid;
}

TEST(LayerConversionsTest, LayerRoutinesUseTheirOwnConstantsAndOperations) {
    const float x = 0.100009225f;  // where ÷ 0.3048 and × (1 ÷ 0.3048) give different floats
    DepthGrid grid = layersOf({{1.0f, 1.0f, 2.0f}, {x, 10.0f, 0.5f}});

    LayersEnglishToKgf(grid);
    EXPECT_EQ(grid.LayerDepth(1), 0.3048f);
    EXPECT_EQ(grid.LayerQTip(1), 0.976486f);
    EXPECT_EQ(grid.LayerQSleeve(1), 1.952972f);

    grid = layersOf({{1.0f, 1.0f, 2.0f}, {x, 10.0f, 0.5f}});
    LayersKgfToEnglish(grid);
    EXPECT_EQ(grid.LayerDepth(2), static_cast<float>(double{x} / 0.3048));
    EXPECT_NE(grid.LayerDepth(2), static_cast<float>(double{x} * (1.0 / 0.3048)));
    EXPECT_EQ(grid.LayerQTip(2), static_cast<float>(10.0 / 0.976486));

    grid = layersOf({{1.0f, 1.0f, 2.0f}});
    LayersSIToEnglish(grid);
    EXPECT_EQ(grid.LayerDepth(1), 3.28084f);
    EXPECT_EQ(grid.LayerQSleeve(1), static_cast<float>(2.0 * 10.44277));
    // The way back multiplies by the reciprocal, so the expected depth is computed that way too
    // and not simply set to 1.
    LayersEnglishToSI(grid);
    EXPECT_EQ(grid.LayerDepth(1), static_cast<float>(double{3.28084f} * (1.0 / 3.28084)));
    EXPECT_EQ(grid.LayerDepth(2), 7.0f);  // beyond NumLayers
}

TEST(LayerConversionsTest, LayerOverflowChangesNothing) {
    // 3.3e38 × 10.44277 exceeds the float maximum of about 3.4e38. The fault sits in the second
    // layer, so a routine that stored results as it went would already have changed the first.
    DepthGrid grid = layersOf({{1.0f, 1.0f, 2.0f}, {2.0f, 3.3e38f, 1.0f}});
    const DepthGrid before = grid;
    EXPECT_THROW(LayersSIToEnglish(grid), RuntimeError);
    EXPECT_EQ(grid.LayerDepth, before.LayerDepth);
    EXPECT_EQ(grid.LayerQTip, before.LayerQTip);
    EXPECT_EQ(grid.LayerQSleeve, before.LayerQSleeve);

    DepthGrid empty;
    LayersKgfToEnglish(empty);  // no layers, no arrays: nothing to touch
}

}  // namespace
}  // namespace strativa
