// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files built to cost the reader time or memory, each refused or read through:
//   BM_AgsOneReadingPushes/N   an AGS4 file of N pushes of one reading each at one location
//                              (as `inspect` reads it: refused for its count once the count is
//                              read through); linear in N
//   BM_GefLongHeader           a GEF file whose header runs 200 MB without its end: refused at
//                              the header bound. The counter peak_MiB is the process's peak
//                              resident set so far: run this case alone
//                              (--benchmark_filter=Gef) to read it for the case.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/reading/LoadSounding.h"

namespace strativa {
namespace {

std::string scratchPath(const std::string& stem) {
    return (std::filesystem::temp_directory_path() /
            ("strativa-hostile-bench-" + stem + "-" + std::to_string(getpid())))
        .string();
}

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return static_cast<double>(std::strtol(line.c_str() + 6, nullptr, 10)) / 1024.0;
        }
    }
    return -1;
}

std::string AgsFile(int pushes) {
    const std::string file = scratchPath("ags-" + std::to_string(pushes));
    std::ofstream out(file, std::ios::binary);
    out << "\"GROUP\",\"SCPT\"\r\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\","
           "\"SCPT_RES\",\"SCPT_FRES\"\r\n\"UNIT\",\"\",\"\",\"m\",\"MN/m2\",\"kN/m2\"\r\n";
    for (int i = 1; i <= pushes; ++i) {
        out << "\"DATA\",\"CPT1\",\"" << i << "\",\"" << i * 0.01 << "\",\"5.2\",\"52\"\r\n";
    }
    return file;
}

void BM_AgsOneReadingPushes(benchmark::State& state) {
    const int pushes = static_cast<int>(state.range(0));
    const std::string file = AgsFile(pushes);
    for (auto _ : state) {
        const LoadOutcome outcome = ReadSounding(file, LoadOptions{}, nullptr);
        if (outcome.succeeded() || outcome.detail.find(std::to_string(pushes) + " readings") != 0) {
            state.SkipWithError(("not refused for its count: " + outcome.detail).c_str());
        }
        benchmark::DoNotOptimize(outcome);
    }
    std::filesystem::remove(file);
}

void BM_GefLongHeader(benchmark::State& state) {
    const std::string file = scratchPath("gef-header");
    {
        std::ofstream out(file, std::ios::binary);
        out << "#GEFID= 1, 1, 0\n";
        const std::string line = "#COMMENT= a header line that is written again and again\n";
        for (std::size_t written = 0; written < 200u << 20; written += line.size()) {
            out << line;
        }
    }
    for (auto _ : state) {
        LoadOptions options;
        const LoadOutcome outcome = ReadSounding(file, options, nullptr);
        if (outcome.detail.find("the GEF header goes on past 4 MB") == std::string::npos) {
            state.SkipWithError(("not refused at the bound: " + outcome.detail).c_str());
        }
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["peak_MiB"] = PeakMiB();
    std::filesystem::remove(file);
}

BENCHMARK(BM_AgsOneReadingPushes)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GefLongHeader)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace strativa

BENCHMARK_MAIN();
