// SPDX-License-Identifier: GPL-3.0-or-later
// The soil behaviour type at the capacity of a sounding: the method on 4000 readings down to
// 300 m (the chain per reading: qt, unit weight, stresses, Isbt, the exponent iteration for Ic,
// zones, and the declared columns filled), and the same with its table written as CSV text.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/output/CsvTables.h"

namespace strativa {
namespace {

MethodChoices Choices() {
    MethodChoices choices;
    choices.waterDepth = 1.5;
    return choices;
}

void BM_RobertsonMethod(benchmark::State& state) {
    Workspace ws;
    bench::FillLargeSounding(ws);
    const ClassificationMethod& method = RobertsonMethod();
    for (auto _ : state) {
        MethodResults results;
        const ClassifyOutcome outcome = method.run({ws, &ws, Choices()}, results);
        benchmark::DoNotOptimize(results.columns.data());
        if (!outcome.ok()) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    state.counters["readings"] = ws.NumPoints;
}
BENCHMARK(BM_RobertsonMethod)->Unit(benchmark::kMicrosecond);

void BM_RobertsonMethodAndCsv(benchmark::State& state) {
    Workspace ws;
    bench::FillLargeSounding(ws);
    const ClassificationMethod& method = RobertsonMethod();
    for (auto _ : state) {
        MethodResults results;
        method.run({ws, &ws, Choices()}, results);
        std::string text = ResultsCsvHeader(method.columns, ColumnScope::Reading);
        AppendResultRows(text, results, ColumnScope::Reading);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RobertsonMethodAndCsv)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strativa

BENCHMARK_MAIN();
