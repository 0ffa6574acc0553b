// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "SoundingBuilder.h"
#include "engine/classification/Classification.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {
namespace {

using test::Decimal;
using test::MakeSounding;
using test::Reading;

struct Layers {
    std::vector<float> depth, tip, sleeve;  // index 0 is layer 1
    bool operator==(const Layers&) const = default;
};

Layers Refined(const Workspace& ws) {
    DepthGrid grid;
    SetLayerGrid(ws, grid);
    RefineLayers(ws, grid);
    Layers out;
    for (int k = 1; k <= grid.NumLayers; ++k) {
        out.depth.push_back(grid.LayerDepth(k));
        out.tip.push_back(grid.LayerQTip(k));
        out.sleeve.push_back(grid.LayerQSleeve(k));
    }
    return out;
}

// The averaging written the plain way, every layer scanning every reading in file order with
// float arithmetic throughout: the reference the engine must match bit for bit.
Layers NaiveRefined(const Workspace& ws, float dz, int numLayers) {
    const float d1 = ws.Depth(1);
    const float origin = d1 <= dz ? 0.0f : d1;
    Layers out{std::vector<float>(numLayers), std::vector<float>(numLayers),
               std::vector<float>(numLayers)};
    out.depth[0] = origin + dz / 2;
    out.tip[0] = ws.QTip(1);
    out.sleeve[0] = ws.QSleeve(1);
    float top = origin + dz;
    for (int k = 2; k <= numLayers; ++k) {
        const float bottom = dz + top;
        float tipSum = 0, sleeveSum = 0;
        int count = 0;
        for (int j = 1; j <= ws.NumPoints; ++j) {
            if (top < ws.Depth(j) && ws.Depth(j) <= bottom) {
                tipSum += ws.QTip(j);
                sleeveSum += ws.QSleeve(j);
                ++count;
            }
        }
        out.depth[k - 1] = dz + out.depth[k - 2];
        out.tip[k - 1] = count > 0 ? tipSum / static_cast<float>(count) : out.tip[k - 2];
        out.sleeve[k - 1] = count > 0 ? sleeveSum / static_cast<float>(count) : out.sleeve[k - 2];
        top = dz + top;
    }
    out.tip[0] = out.tip[1];
    out.sleeve[0] = out.sleeve[1];
    return out;
}

std::string Text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

TEST(RefineLayers, ReadingsEvery5CmFromTheSurface) {
    // qc = 100 × depth and fs = depth tell which readings a layer averaged.
    std::vector<Reading> readings;
    for (int i = 1; i <= 20; ++i) {
        const float d = Decimal(Text(0.05 * i));
        readings.push_back({d, Decimal(Text(5.0 * i)), d});
    }
    const Layers layers = Refined(MakeSounding(Units::SI, readings));
    ASSERT_EQ(layers.depth.size(), 9u);
    // Layer 2 averages 0.15 and 0.2 m; 0.05 and 0.1 m are never averaged; layer 1 repeats 2.
    EXPECT_EQ(layers.tip[1], (15.0f + 20.0f) / 2);
    EXPECT_EQ(layers.sleeve[1], (Decimal("0.15") + Decimal("0.2")) / 2);
    EXPECT_EQ(layers.tip[0], layers.tip[1]);
    EXPECT_EQ(layers.sleeve[0], layers.sleeve[1]);
    EXPECT_EQ(layers.depth[0], 0.05f);
    EXPECT_FLOAT_EQ(layers.depth[1], 0.15f);
    // Layer 9 averages (0.8, 0.9]; the reading at 1.0 m lies below the last layer.
    EXPECT_EQ(layers.tip[8], (85.0f + 90.0f) / 2);
    EXPECT_FLOAT_EQ(layers.depth[8], 0.85f);
}

TEST(RefineLayers, AReadingOnABoundaryBelongsToTheLayerAbove) {
    const float dz = 0.1f;
    const float bottomOfLayer3 = dz + (dz + dz);  // accumulated as the grid does
    const Layers layers = Refined(MakeSounding(
        Units::SI, {{0.0f, 1, 0}, {bottomOfLayer3, 30, 3}, {0.35f, 40, 4}, {0.6f, 60, 6}}));
    EXPECT_EQ(layers.tip[2], 30.0f);  // layer 3: (0.2, 0.3]
    EXPECT_EQ(layers.tip[3], 40.0f);  // layer 4: (0.3, 0.4]
}

TEST(RefineLayers, EmptyLayersCarryTheValuesOfTheLayerAbove) {
    // No reading in layer 2: it takes the first reading's values, and so does layer 3.
    // Readings further apart than a layer then repeat the last layer that had one.
    const Layers layers = Refined(MakeSounding(
        Units::SI, {{0.05f, 7, 0.7f}, {0.35f, 40, 4}, {0.75f, 80, 8}, {1.1f, 110, 11}}));
    ASSERT_EQ(layers.tip.size(), 11u);
    const std::vector<float> tip{7, 7, 7, 40, 40, 40, 40, 80, 80, 80, 110};
    EXPECT_EQ(layers.tip, tip);
    EXPECT_EQ(layers.sleeve[2], 0.7f);
    EXPECT_EQ(layers.sleeve[9], 8.0f);
}

TEST(RefineLayers, ADeepStartingSoundingIsLayeredFromItsFirstReading) {
    // English, first reading at 2 ft: layer 1 is drawn at 2 ft + Dz/2 and shows layer 2,
    // which averages (2 + Dz, 2 + 2 Dz] and is drawn at 2 ft + 1.5 Dz; readings down to
    // 2 ft + Dz are not averaged, and no layer lies below the last reading.
    const Layers layers = Refined(MakeSounding(Units::English, {{2.0f, 1, 0.01f},
                                                                {2.2f, 2, 0.02f},
                                                                {2.4f, 3, 0.03f},
                                                                {2.6f, 5, 0.05f},
                                                                {2.7f, 9, 0.09f},
                                                                {3.3f, 11, 0.11f},
                                                                {5.0f, 13, 0.13f}}));
    const float dz = 0.328f;
    ASSERT_EQ(layers.depth.size(), 9u);
    EXPECT_EQ(layers.depth[0], 2.0f + dz / 2);
    EXPECT_EQ(layers.depth[1], dz + (2.0f + dz / 2));
    EXPECT_FLOAT_EQ(layers.depth[1], 2.492f);
    EXPECT_EQ(layers.tip[1], 4.0f);  // 2.4 and 2.6 ft
    EXPECT_EQ(layers.tip[0], 4.0f);
    EXPECT_EQ(layers.tip[2], 9.0f);   // (2.656, 2.984]
    EXPECT_EQ(layers.tip[3], 11.0f);  // (2.984, 3.312]
    EXPECT_EQ(layers.tip[8], 11.0f);  // (4.624, 4.952]: 5 ft lies below the last layer
    EXPECT_FLOAT_EQ(layers.depth[8], 2.0f + 8.5f * dz);
}

TEST(RefineLayers, UnsortedReadingsAverageAsIfSortedAndTheFirstReadingSetsTheOrigin) {
    std::vector<Reading> sorted;
    for (int i = 0; i < 60; ++i) {
        const float d = 5.0f + 0.04f * static_cast<float>(i);
        sorted.push_back({d, static_cast<float>(i % 7 + 1), static_cast<float>(i % 3) / 4});
    }
    std::vector<Reading> shuffled = sorted;
    std::mt19937 random(7);
    std::shuffle(shuffled.begin() + 1, shuffled.end() - 1, random);  // first and last stay
    // Small integers and quarters add exactly in any order.
    EXPECT_EQ(Refined(MakeSounding(Units::SI, shuffled)), Refined(MakeSounding(Units::SI, sorted)));

    // A deeper reading put first moves the origin down to it.
    std::swap(shuffled.front(),
              *std::find_if(shuffled.begin(), shuffled.end() - 1,
                            [](const Reading& r) { return r.depth > 6.0f && r.depth < 6.3f; }));
    const Workspace ws = MakeSounding(Units::SI, shuffled);
    EXPECT_GT(Refined(ws).depth[0], 6.0f);
}

TEST(RefineLayers, MatchesTheLayerByLayerScanBitForBitOnRandomSoundings) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int compared = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const auto units = trial % 2 == 0 ? Units::SI : Units::English;
        const float dz = units == Units::English ? 0.328f : 0.1f;
        const int n = 2 + static_cast<int>(unit(random) * 400);
        // Surface starts, starts just inside and just outside one layer, and deep starts.
        const float starts[] = {0.0f, dz, dz * 1.01f, 0.02f, 3.0f + 40 * unit(random)};
        float depth = starts[trial % 5];
        const float step = dz * (0.05f + 3.0f * unit(random));  // mean spacing up to 1.5 dz
        std::vector<Reading> readings;
        for (int i = 0; i < n; ++i) {
            readings.push_back({depth, 50 * unit(random) - 1, 2 * unit(random) - 0.1f});
            depth += step * unit(random);
        }
        // Some readings sit exactly on layer bounds.
        float bound = (readings[0].depth <= dz ? 0.0f : readings[0].depth) + dz;
        for (int i = 1; i < n; i += 5) {
            readings[i].depth = bound;
            bound = dz + (dz + bound);
        }
        if (trial % 3 == 0) {
            std::shuffle(readings.begin() + 1, readings.end(), random);
        }
        // Mostly the deepest reading last, so the grid reaches down through the sounding.
        if (trial % 4 != 0) {
            std::swap(readings.back(), *std::max_element(readings.begin() + 1, readings.end(),
                                                         [](const Reading& a, const Reading& b) {
                                                             return a.depth < b.depth;
                                                         }));
        }
        const Workspace ws = MakeSounding(units, readings);
        DepthGrid grid;
        SetLayerGrid(ws, grid);
        if (grid.NumLayers < 2) {
            continue;
        }
        ASSERT_EQ(Refined(ws), NaiveRefined(ws, dz, grid.NumLayers)) << "trial " << trial;
        ++compared;
    }
    EXPECT_GT(compared, 150);  // the random soundings mostly yield a usable grid
}

TEST(RefineLayers, LeavesTheOtherArraysAndRefusesFewerThanTwoLayers) {
    const Workspace ws = MakeSounding(Units::SI, {{0.05f, 1, 0}, {1.0f, 2, 0.1f}});
    DepthGrid grid;
    SetLayerGrid(ws, grid);
    grid.LayerU(3) = 5.0f;
    RefineLayers(ws, grid);
    EXPECT_EQ(grid.LayerU(3), 5.0f);
    EXPECT_EQ(grid.LayerRatio(3), 0.0f);

    const Workspace shallow = MakeSounding(Units::SI, {{0.05f, 1, 0}, {0.15f, 2, 0.1f}});
    SetLayerGrid(shallow, grid);
    EXPECT_THROW(RefineLayers(shallow, grid), RuntimeError);
}

}  // namespace
}  // namespace strativa
