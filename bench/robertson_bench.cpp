// The soil behaviour type chain at the capacity of a sounding: 4000 piezocone readings down to
// 80 m, the whole chain per reading (qt, unit weight, stresses, Isbt, the exponent iteration
// for Ic, zones), and the same with the rows written as CSV text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/classification/methods/RobertsonSbt.h"
#include "engine/output/SbtCsv.h"
#include "engine/workspace/Workspace.h"

namespace strativa {
namespace {

SbtInput LargeSounding() {
    SbtInput input;
    input.graphUnits = kGraphUnitsSI;
    input.waterDepth = 1.5;
    input.areaRatio = 0.8;
    for (int i = 0; i < kMaxReadings; ++i) {
        const double band = 1 + 0.8 * std::sin(i / 25.0);
        const double qc = 5 * band * (0.6 + 0.4 * std::cos(i / 7.0));
        const double fs = qc * (0.005 + 0.03 * (1 + std::sin(i / 11.0)) / (2 * band));
        input.readings.push_back({0.02 * (i + 1), qc, fs, 0.05 + 0.3 * (1 - band / 2)});
    }
    return input;
}

void BM_RobertsonChain(benchmark::State& state) {
    const SbtInput input = LargeSounding();
    for (auto _ : state) {
        SbtOutcome outcome = ClassifyRobertson(input);
        benchmark::DoNotOptimize(outcome.rows.data());
        if (!outcome.ok()) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    state.counters["readings"] = static_cast<double>(input.readings.size());
}
BENCHMARK(BM_RobertsonChain)->Unit(benchmark::kMicrosecond);

void BM_RobertsonChainAndCsv(benchmark::State& state) {
    const SbtInput input = LargeSounding();
    for (auto _ : state) {
        const SbtOutcome outcome = ClassifyRobertson(input);
        std::string text(kRobertsonCsvHeader);
        AppendSbtRows(text, outcome.rows);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RobertsonChainAndCsv)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strativa

BENCHMARK_MAIN();
