// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "SoundingBuilder.h"
#include "engine/classification/Classification.h"

namespace strativa {
namespace {

using test::MakeSounding;
using test::Reading;

// Stands for results left by a previous run: two layers, with 1.5 in the last one. The layer
// arrays count from 1, so index 2 is the end of an array assigned two elements.
DepthGrid EarlierResults() {
    DepthGrid grid;
    grid.LayerDz = 0.1f;
    grid.NumLayers = 2;
    grid.LayerU.assign(2);
    grid.LayerU(2) = 1.5f;
    return grid;
}

struct Refusal {
    const char* what;
    Workspace ws;
    ClassifyStatus status;
    const char* message;
};

// A refusal must come back as a status and a message, with the caller's grid untouched. The depth
// rows sit near the limits: with SI layers of 0.1 m, 0.19 m holds 1.9 layers, fewer than two, and
// 3300 m would need 33000 layers, above 32767.
TEST(Classify, ReportsASoundingItCannotClassifyAndKeepsEarlierResults) {
    const Refusal refusals[] = {
        {"nothing loaded", Workspace{}, ClassifyStatus::NoReadings, "No readings are loaded"},
        {"0.19 m deep", MakeSounding(Units::SI, {{0.05f, 10, 0.1f}, {0.19f, 10, 0.1f}}),
         ClassifyStatus::TooFewLayers,
         "The sounding is too shallow to classify: fewer than two layers"},
        {"0.6 ft deep", MakeSounding(Units::English, {{0.1f, 10, 0.1f}, {0.6f, 10, 0.1f}}),
         ClassifyStatus::TooFewLayers,
         "The sounding is too shallow to classify: fewer than two layers"},
        // Deep start: less than two layers between the first and the last reading.
        {"5.0 to 5.19 m", MakeSounding(Units::SI, {{5.0f, 10, 0.1f}, {5.19f, 10, 0.1f}}),
         ClassifyStatus::TooFewLayers,
         "The sounding is too shallow to classify: fewer than two layers"},
        {"last reading above the first",
         MakeSounding(Units::SI, {{5.0f, 10, 0.1f}, {9.0f, 10, 0.1f}, {1.0f, 10, 0.1f}}),
         ClassifyStatus::TooFewLayers,
         "The sounding is too shallow to classify: fewer than two layers"},
        {"3300 m deep", MakeSounding(Units::SI, {{0.0f, 10, 0.1f}, {3300.0f, 10, 0.1f}}),
         ClassifyStatus::TooManyLayers,
         "Too many layers: the sounding is deeper than 32767 layer thicknesses"},
        // The method works in kgf/cm² through English units: 3.3e38 MPa does not fit a float
        // there. The fault is an outcome, not an escaping error.
        {"qc beyond float range in the method's units",
         MakeSounding(Units::SI, {{0.0f, 10, 0.1f}, {0.5f, 3.3e38f, 0.1f}, {1.0f, 10, 0.1f}}),
         ClassifyStatus::ArithmeticFault,
         "The sounding cannot be classified: value does not fit a single float"},
    };
    for (const auto& r : refusals) {
        // Each row gets a fresh grid, so a change made by one refusal cannot hide or cause a
        // failure in the next.
        DepthGrid grid = EarlierResults();
        const ClassifyOutcome outcome = Classify(r.ws, grid);
        EXPECT_EQ(outcome.status, r.status) << r.what;
        EXPECT_FALSE(outcome.ok()) << r.what;
        EXPECT_EQ(outcome.message, r.message) << r.what;
        EXPECT_EQ(grid.NumLayers, 2) << r.what;
        EXPECT_EQ(grid.LayerU(2), 1.5f) << r.what;
    }
}

// Runs the steps by hand into one grid and through Classify into another, then demands exact
// equality. The readings are evenly spaced, so no depth gap arises; layers emptied for a gap hold
// NaN, which never compares equal to itself.
TEST(Classify, RunsTheFourStepsInOrder) {
    std::vector<Reading> readings;
    for (int i = 1; i <= 120; ++i) {
        // Depth comes from the index rather than a running sum, so rounding does not build up on
        // the way from 0.05 to 6.0. Tip cycles through 17 values and sleeve through 5, so a pair
        // repeats only after 85 readings.
        const float d = 0.05f * static_cast<float>(i);
        readings.push_back(
            {d, 5.0f + static_cast<float>(i % 17), 0.02f * static_cast<float>(i % 5)});
    }
    for (const auto units : {Units::SI, Units::English}) {
        const Workspace ws = MakeSounding(units, readings);
        DepthGrid expected;
        SetLayerGrid(ws, expected);
        RefineLayers(ws, expected);
        ComputeLayerRatios(expected);
        ClassifyTumay(ws, expected);

        // Starts from old two-layer results while the expected grid starts empty, so anything
        // Classify failed to overwrite would show up as a difference.
        DepthGrid grid = EarlierResults();
        const ClassifyOutcome outcome = Classify(ws, grid);
        EXPECT_TRUE(outcome.ok());
        EXPECT_EQ(outcome.message, "");
        EXPECT_EQ(grid.NumLayers, expected.NumLayers);
        for (const auto member :
             {&DepthGrid::LayerDepth, &DepthGrid::LayerQTip, &DepthGrid::LayerQSleeve,
              &DepthGrid::LayerRatio, &DepthGrid::LayerU, &DepthGrid::LayerV, &DepthGrid::ProbSand,
              &DepthGrid::ProbSilt, &DepthGrid::ProbClay}) {
            EXPECT_EQ(grid.*member, expected.*member);
        }
        EXPECT_GT(grid.LayerU(grid.NumLayers), 0.0f);  // classified, not left at zero
    }
}

}  // namespace
}  // namespace strativa
