// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pieces the benchmark programs share: the synthetic 4000-reading sounding file, the steps
// from loaded readings to a classification, and the start of a benchmark program that draws
// with Qt.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/workspace/Workspace.h"

namespace strativa::bench {

inline constexpr int kSoundingTitleLines = 10;

// A 4000-reading English sounding with 10 title lines and CR LF line ends, written once per
// run into the temporary folder under a name that carries `tag` and the process id.
inline const std::string& SyntheticSoundingFile(const char* tag) {
    static const std::string path = [tag] {
        const auto file =
            std::filesystem::temp_directory_path() /
            ("strativa-" + std::string(tag) + "-bench-" + std::to_string(getpid()) + ".txt");
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kSoundingTitleLines; ++i) {
            out << "title line " << i + 1 << "\r\n";
        }
        char line[80];
        for (int i = 0; i < kMaxReadings; ++i) {
            const double tip = 40 + 30 * std::sin(i / 40.0);
            std::snprintf(line, sizeof line, "%.3f,%.3f,%.4f\r\n", 0.1 + 0.05 * i, tip,
                          tip * (0.01 + 0.004 * std::cos(i / 13.0)));
            out << line;
        }
        return file.string();
    }();
    return path;
}

// 4000 SI readings down to 300.08 m (3000 layers of 0.1 m), put straight into the workspace
// as a loaded sounding for the benchmarks of screens and pages.
inline void FillLargeSounding(Workspace& ws) {
    ws.FileUnits = kFileUnitsSI;
    ws.GraphUnits = kGraphUnitsSI;
    ws.LoadedFileName = "/tmp/large.txt";
    ws.NumPoints = kMaxReadings;
    for (int i = 1; i <= kMaxReadings; ++i) {
        ws.Depth(i) = 0.05f + 0.075025f * static_cast<float>(i - 1);
        ws.QTip(i) = 2.0f + 1.5f * std::sin(0.01f * i) + 0.002f * i;
        ws.QSleeve(i) = 0.04f + 0.02f * std::cos(0.013f * i);
    }
}

// The method of a benchmark argument: its index in the method table.
inline const ClassificationMethod& MethodOf(const benchmark::State& state, int arg) {
    return ClassificationMethods()[static_cast<std::size_t>(state.range(arg))];
}

// Registers one run per method of the table, named by its key.
inline void PerMethod(benchmark::internal::Benchmark* b) {
    b->ArgName("method");
    for (std::size_t i = 0; i < ClassificationMethods().size(); ++i) {
        b->Arg(static_cast<std::int64_t>(i));
    }
}

// The counter of the rows of the method's table: "layers" or "readings", and its value.
inline void CountRows(benchmark::State& state, const ClassificationMethod& method,
                      const MethodResults& results) {
    state.counters[method.tableRows == ColumnScope::Layer ? "layers" : "readings"] =
        results.rowCount(method.tableRows);
}

// Converts the loaded readings into the chart units, cleans them and runs the method on them,
// as the screens do; false (with the benchmark skipped) when a step fails.
inline bool ConvertAndClassify(benchmark::State& state, Workspace& ws,
                               const ClassificationMethod& method, MethodResults& results) {
    if (const ConvertOutcome converted = ConvertToChartUnits(ws, std::nullopt); !converted.ok()) {
        state.SkipWithError(converted.message.c_str());
        return false;
    }
    CleanSounding(ws);
    const ClassifyOutcome outcome = method.run({ws, &ws}, results);
    benchmark::DoNotOptimize(results.columns.data());
    if (!outcome.ok()) {
        state.SkipWithError(outcome.message.c_str());
        return false;
    }
    return true;
}

}  // namespace strativa::bench
