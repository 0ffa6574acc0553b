#include "engine/classification/methods/ZhangTumayMethod.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "engine/classification/Classification.h"

namespace strativa {

namespace {

constexpr std::string_view kTon = "ton/ft\u00B2";

// The columns in the order of the table; each is one array of the grid.
constexpr std::array<ColumnDeclaration, 9> kColumns{{
    {"depth", "ft", "m", ColumnScope::Layer},
    {"qc", kTon, "MPa", ColumnScope::Layer},
    {"fs", kTon, "MPa", ColumnScope::Layer},
    {"ratio", "%", "%", ColumnScope::Layer, -std::numeric_limits<float>::max(), 20.0f},
    {"U", "", "", ColumnScope::Layer},
    {"V", "", "", ColumnScope::Layer},
    {"sand", "%", "%", ColumnScope::Layer, 0.0f, 100.0f},
    {"silt", "%", "%", ColumnScope::Layer, 0.0f, 100.0f},
    {"clay", "%", "%", ColumnScope::Layer, 0.0f, 100.0f},
}};

constexpr std::array<OneBasedArray<float> DepthGrid::*, kColumns.size()> kArrays{
    &DepthGrid::LayerDepth, &DepthGrid::LayerQTip, &DepthGrid::LayerQSleeve,
    &DepthGrid::LayerRatio, &DepthGrid::LayerU,    &DepthGrid::LayerV,
    &DepthGrid::ProbSand,   &DepthGrid::ProbSilt,  &DepthGrid::ProbClay};

ClassifyOutcome run(const MethodInput& input, MethodResults& results) {
    const Workspace& ws = input.cleanedOrReadings();
    DepthGrid grid;
    ClassifyOutcome outcome = Classify(ws, grid);
    if (outcome.ok()) {
        // After the conversion the readings are in the chart system: its file units code.
        results = ZhangTumayResults(
            grid, ws.FileUnits == kFileUnitsEnglish ? kGraphUnitsEnglish : kGraphUnitsSI);
    }
    return outcome;
}

}  // namespace

const ClassificationMethod& ZhangTumayMethod() {
    static const ClassificationMethod method{"zhang-tumay", "Zhang & Tumay (1999)",
                                             ColumnScope::Layer, kColumns, run};
    return method;
}

MethodResults ZhangTumayResults(const DepthGrid& grid, std::int16_t graphUnits) {
    MethodResults results;
    results.method = ZhangTumayMethod().key;
    results.graphUnits = graphUnits;
    results.columns.reserve(kColumns.size());
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const OneBasedArray<float>& layer = grid.*kArrays[c];
        OneBasedArray<float> values(std::min<int>(std::max<int>(grid.NumLayers, 0), layer.size()));
        std::copy_n(layer.data(), values.size(), values.data());
        results.columns.push_back({kColumns[c], std::move(values)});
    }
    results.grid = grid;
    return results;
}

}  // namespace strativa
