// SPDX-License-Identifier: GPL-3.0-or-later
// The engine at the capacity of a sounding: loading, converting and classifying a file of
// 4000 readings, and the layer averaging alone at 4000 readings and 3000 layers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "engine/classification/Classification.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {
namespace {

// Times the engine on one generated file that the load benchmarks share. The first call here
// writes it, and later calls in the process return the same path, so main deletes it only after
// the runs. One benchmark repeats the whole path from file to classification in each pass, while
// the other two prepare their data before the timed loop and repeat a single step.
const std::string& SoundingFile() {
    return bench::SyntheticSoundingFile("engine");
}

// The title line count has to match kSoundingTitleLines, the number written at the head of the
// file.
LoadOptions SoundingOptions() {
    LoadOptions options;
    options.titleLines = 10;
    options.fileUnits = Units::English;
    return options;
}

// The error code overload keeps a failed removal from throwing at the end of a run.
void RemoveSoundingFile() {
    std::error_code ignored;
    std::filesystem::remove(SoundingFile(), ignored);
}

void BM_LoadConvertClassify(benchmark::State& state) {
    const bool toSI = state.range(0) != 0;
    const ClassificationMethod& method = bench::MethodOf(state, 1);
    state.SetLabel(std::string(method.key));
    for (auto _ : state) {
        // A new workspace in each pass makes every pass start from the file, not from readings
        // already converted and cleaned.
        Workspace ws;
        ws.GraphUnits = toSI ? kGraphUnitsSI : kGraphUnitsEnglish;
        if (!LoadSounding(ws, SoundingFile(), SoundingOptions()).succeeded()) {
            state.SkipWithError("the sounding could not be read");
            // SkipWithError does not leave the loop by itself, hence the break.
            break;
        }
        MethodResults results;
        if (!bench::ConvertAndClassify(state, ws, method, results)) {
            break;
        }
        // Counted inside the loop because the results end with the pass; each pass overwrites the
        // counter.
        bench::CountRows(state, method, results);
    }
}
// The dense range includes its upper end, hence the - 1: three methods would give indexes 0 to 2
// and, with both values of toSI, six runs.
BENCHMARK(BM_LoadConvertClassify)
    ->ArgsProduct(
        {{0, 1},
         benchmark::CreateDenseRange(0, static_cast<int>(ClassificationMethods().size()) - 1, 1)})
    ->ArgNames({"toSI", "method"})
    ->Unit(benchmark::kMicrosecond);

// Each method alone, on the loaded and cleaned 4000-reading sounding.
void BM_Classify(benchmark::State& state) {
    const ClassificationMethod& method = bench::MethodOf(state, 0);
    state.SetLabel(std::string(method.key));
    Workspace ws;
    if (!LoadSounding(ws, SoundingFile(), SoundingOptions()).succeeded()) {
        state.SkipWithError("the sounding could not be read");
        return;
    }
    CleanSounding(ws);
    MethodResults results;
    for (auto _ : state) {
        method.run({ws, &ws}, results);
        benchmark::DoNotOptimize(results.columns.data());
    }
    bench::CountRows(state, method, results);
}
BENCHMARK(BM_Classify)->Apply(bench::PerMethod)->Unit(benchmark::kMicrosecond);

void BM_RefineLayers(benchmark::State& state) {
    // 4000 readings 0.075 m apart from the surface, the last at 300.05 m: 3000 layers of 0.1 m.
    Workspace ws;
    ws.FileUnits = kFileUnitsSI;
    ws.NumPoints = kMaxReadings;
    for (int i = 1; i <= kMaxReadings; ++i) {
        ws.Depth(i) = static_cast<float>(0.075 * i);
        ws.QTip(i) = static_cast<float>(5 + 3 * std::sin(i / 30.0));
        ws.QSleeve(i) = static_cast<float>(0.05 + 0.02 * std::cos(i / 7.0));
    }
    // The loop leaves this reading at 0.075 * 4000 = 300 m, so the last gap grows from 0.075 to
    // 0.125 m.
    ws.Depth(kMaxReadings) = 300.05f;
    DepthGrid grid;
    // The grid has to be set before RefineLayers uses it, and stays outside the timing.
    SetLayerGrid(ws, grid);
    for (auto _ : state) {
        RefineLayers(ws, grid);
        benchmark::DoNotOptimize(grid.LayerQTip.data());
    }
    state.counters["layers"] = grid.NumLayers;
    state.counters["readings"] = ws.NumPoints;
}
BENCHMARK(BM_RefineLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strativa

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If the filter chose only BM_RefineLayers, this call itself writes the file and then deletes
    // it.
    strativa::RemoveSoundingFile();
    return 0;
}
