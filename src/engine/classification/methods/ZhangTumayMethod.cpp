// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/methods/ZhangTumayMethod.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "engine/classification/Classification.h"

namespace strativa {

namespace {

// Offers the layer classification done by Classify as a method with declared columns. The run
// function has Classify fill a DepthGrid from the workspace, and ZhangTumayResults copies the
// grid's layer arrays into one column each. The declarations and the list of grid arrays are
// paired by position, so a change to one needs the same change in the other.
constexpr std::string_view kTon = "ton/ft\u00B2";

// The columns in the order of the table; each is one array of the grid. A layer wholly inside
// a gap of the readings has its depth and nothing else (EmptyLayersInGaps). All are per layer,
// the declaration's default scope.
constexpr float kMax = std::numeric_limits<float>::max();
// The upper limit of 20 on ratio equals the cap CleanSounding puts on FrictionRatio.
constexpr std::array<ColumnDeclaration, 9> kColumns{{
    {.name = "depth", .englishUnit = "ft", .siUnit = "m"},
    {.name = "qc", .englishUnit = kTon, .siUnit = "MPa", .mayBeEmpty = true},
    {.name = "fs", .englishUnit = kTon, .siUnit = "MPa", .mayBeEmpty = true},
    {.name = "ratio",
     .englishUnit = "%",
     .siUnit = "%",
     .low = -kMax,
     .high = 20.0f,
     .mayBeEmpty = true},
    {.name = "U", .mayBeEmpty = true},
    {.name = "V", .mayBeEmpty = true},
    {.name = "sand",
     .englishUnit = "%",
     .siUnit = "%",
     .low = 0.0f,
     .high = 100.0f,
     .mayBeEmpty = true},
    {.name = "silt",
     .englishUnit = "%",
     .siUnit = "%",
     .low = 0.0f,
     .high = 100.0f,
     .mayBeEmpty = true},
    {.name = "clay",
     .englishUnit = "%",
     .siUnit = "%",
     .low = 0.0f,
     .high = 100.0f,
     .mayBeEmpty = true},
}};

// Pointers to members let one loop copy every array. They all have the same type, so two entries
// in the wrong order would still compile and put values under the wrong column name.
constexpr std::array<OneBasedArray<float> DepthGrid::*, kColumns.size()> kArrays{
    &DepthGrid::LayerDepth, &DepthGrid::LayerQTip, &DepthGrid::LayerQSleeve,
    &DepthGrid::LayerRatio, &DepthGrid::LayerU,    &DepthGrid::LayerV,
    &DepthGrid::ProbSand,   &DepthGrid::ProbSilt,  &DepthGrid::ProbClay};

// On failure `results` is left as it was and the outcome of Classify is passed on unchanged.
ClassifyOutcome run(const MethodInput& input, MethodResults& results) {
    const Workspace& ws = input.cleanedOrReadings();
    DepthGrid grid;
    ClassifyOutcome outcome = Classify(ws, grid);
    if (outcome.ok()) {
        results = ZhangTumayResults(grid, ShownUnits(ws));
    }
    return outcome;
}

}  // namespace

const ClassificationMethod& ZhangTumayMethod() {
    static const ClassificationMethod method{"zhang-tumay", "Zhang & Tumay (1999)",
                                             ColumnScope::Layer, kColumns, run};
    return method;
}

MethodResults ZhangTumayResults(const DepthGrid& grid, Units graphUnits) {
    MethodResults results;
    results.method = ZhangTumayMethod().key;
    results.graphUnits = graphUnits;
    results.columns.reserve(kColumns.size());
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const OneBasedArray<float>& layer = grid.*kArrays[c];
        // Only the layers in use are copied: 40 layers in an array of 100 give a column of 40. A
        // negative layer count is taken as zero, and the array's own size bounds the copy.
        OneBasedArray<float> values(std::min<int>(std::max<int>(grid.NumLayers, 0), layer.size()));
        std::copy_n(layer.data(), values.size(), values.data());
        results.columns.push_back({kColumns[c], std::move(values)});
    }
    results.grid = grid;
    return results;
}

}  // namespace strativa
