// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a 4000-record data file with the program's reader, beside the simplest honest
// baselines for the same bytes: reading them whole, and reading them and converting every
// number with strtof alone (no checks, no second pass, no record structure).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {
namespace {

constexpr int kTitleLines = bench::kSoundingTitleLines;

const std::string& SoundingFile() {
    return bench::SyntheticSoundingFile("reader");
}

std::vector<char> ReadBytes(const std::string& path) {
    std::vector<char> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::fclose(file);
    bytes.push_back('\0');
    return bytes;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(SoundingFile())));
}

// The program's reader: recognition, both passes, every check, the records committed to a
// workspace.
void BM_LoadSounding(benchmark::State& state) {
    Workspace ws;
    LoadOptions options;
    options.titleLines = kTitleLines;
    for (auto _ : state) {
        const LoadOutcome outcome = LoadSounding(ws, SoundingFile(), options);
        if (!outcome.succeeded()) {
            state.SkipWithError(outcome.detail.c_str());
            break;
        }
        benchmark::DoNotOptimize(ws.QTip.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_LoadSounding)->Unit(benchmark::kMicrosecond);

// Floor: the bytes read once from the (cached) file, nothing else.
void BM_BaselineReadBytes(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<char> bytes = ReadBytes(SoundingFile());
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_BaselineReadBytes)->Unit(benchmark::kMicrosecond);

// Baseline: the bytes read once, the title lines skipped, and every number converted with
// strtof, stored in three arrays.
void BM_BaselineStrtof(benchmark::State& state) {
    std::vector<float> depth(kMaxReadings), tip(kMaxReadings), sleeve(kMaxReadings);
    for (auto _ : state) {
        const std::vector<char> bytes = ReadBytes(SoundingFile());
        const char* p = bytes.data();
        for (int line = 0; line < kTitleLines; ++line) {
            while (*p != '\0' && *p != '\n') {
                ++p;
            }
            if (*p == '\n') {
                ++p;
            }
        }
        int n = 0;
        while (*p != '\0' && n < kMaxReadings) {
            char* end = nullptr;
            depth[static_cast<std::size_t>(n)] = std::strtof(p, &end);
            tip[static_cast<std::size_t>(n)] = std::strtof(end + 1, &end);
            sleeve[static_cast<std::size_t>(n)] = std::strtof(end + 1, &end);
            p = end;
            while (*p == '\r' || *p == '\n') {
                ++p;
            }
            ++n;
        }
        if (n != kMaxReadings) {
            state.SkipWithError("the baseline did not read 4000 records");
            break;
        }
        benchmark::DoNotOptimize(tip.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_BaselineStrtof)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strativa

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(strativa::SoundingFile(), ignored);
    return 0;
}
