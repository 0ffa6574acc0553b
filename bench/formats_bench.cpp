// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and classifying soundings in the formats engineers receive, shaped like the largest
// public soundings the reader was checked against: a GEF-CPT file of 5939 records (loaded as
// every 2nd reading, as the program offers for a sounding beyond its capacity) and a headed
// CSV table of 2765 records after 23 lines of metadata.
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

// The name ends in the process id, so parallel runs do not overwrite each other's files, and it
// has no extension that would tell the format.
std::string scratchPath(const char* stem) {
    return (std::filesystem::temp_directory_path() /
            (std::string("strativa-formats-bench-") + stem + "-" + std::to_string(getpid())))
        .string();
}

// Tip resistance for both files: a wave between 1 and 7 that repeats about every 251 records. It
// stays above zero, and the sleeve values derived from it lie between 0.6 % and 1.4 % of the tip.
double tipAt(int i) {
    return 4 + 3 * std::sin(i / 40.0);
}

// 23 header lines, then 5939 records of penetration length (negative downwards), qc and fs
// in E-notation separated by blanks, about 220 KB.
const std::string& GefFile() {
    // A static local, so the lambda runs once, at the first call, and later calls return the
    // stored path.
    static const std::string path = [] {
        const std::string file = scratchPath("gef");
        std::ofstream out(file);
        out << "#GEFID = 1,0,0\n#PROCEDURECODE = CPT-Report,1,0,0\n#COMPANYID = A, 0, 31\n";
        for (int i = 0; i < 4; ++i) {
            out << "#COMMENT = comment line " << i << "\n";
        }
        // The COLUMNINFO entries give the order and units of the three values in each record, and
        // LASTSCAN states the number of records, so it must change along with the loop bound
        // below.
        out << "#FILEOWNER = X\n#PROJECTID = 12.153\n#PROJECTNAME = BENCH\n"
               "#FILEDATE = 2000,04,10\n#STARTDATE = 2000,04,07\n#TESTID = A01-1\n"
               "#XYID = 31000, 110885, 493345\n#ZID = 31000, 1.240\n"
               "#MEASUREMENTTEXT = 4, CONE\n#MEASUREMENTTEXT = 6, NEN 5140\n"
               "#COLUMNINFO =  1,m,sondeerlengte,1\n#COLUMNINFO =  2,MPa,conus,2\n"
               "#COLUMNINFO =  3,MPa,kleef,3\n#COLUMN =  3\n#LASTSCAN = 5939\n#EOH =\n";
        char line[96];
        for (int i = 1; i <= 5939; ++i) {
            const double tip = tipAt(i);
            // Lengths step by 5 mm, from -0.005 to -29.695 m in the last record.
            std::snprintf(line, sizeof line, " %.4E  %.4E  %.4E\n", -0.005 * i, tip,
                          tip * (0.01 + 0.004 * std::cos(i / 13.0)));
            out << line;
        }
        // The stream is closed as the lambda ends, so the file is complete on disk before a caller
        // receives its path.
        return file;
    }();
    return path;
}

// 23 lines of metadata (mostly ",,,"), the header row "Depth (m),qc (MPa),fs (MPa),u2 (MPa)"
// and 2765 records, about 73 KB.
const std::string& TableFile() {
    static const std::string path = [] {
        const std::string file = scratchPath("csv");
        std::ofstream out(file);
        for (int i = 0; i < 23; ++i) {
            // One metadata line among the empty ones carries text and a number, so the lines
            // before the header row are not all blank cells.
            out << (i == 10 ? "Assumed GWL:,0.94,m below ground level,\n" : ",,,\n");
        }
        out << "Depth (m),qc (MPa),fs (MPa),u2 (MPa)\n";
        char line[96];
        for (int i = 0; i < 2765; ++i) {
            const double tip = tipAt(i);
            // Depths run from 0.00 to 27.64 m in steps of 0.01 m. The fourth column swings between
            // -0.05 and 0.05, so the table has negative values as well.
            std::snprintf(line, sizeof line, "%.2f,%.2f,%.5f,%.3f\n", 0.01 * i, tip,
                          tip * (0.01 + 0.004 * std::cos(i / 13.0)), 0.05 * std::sin(i / 7.0));
            out << line;
        }
        return file;
    }();
    return path;
}

// Getting a path writes its file if that has not happened yet, so after a filtered run an unused
// file is created here and deleted straight away.
void RemoveFiles() {
    std::error_code ignored;
    std::filesystem::remove(GefFile(), ignored);
    std::filesystem::remove(TableFile(), ignored);
}

// The shared body of the four benchmarks. Title lines and file units are left at their defaults in
// the options. The callers pass the path as an argument, so the file is written before the timed
// loop begins.
void loadAndClassify(benchmark::State& state, const std::string& file, int everyNth,
                     bool classify) {
    LoadOptions options;
    options.longSounding.everyNth = everyNth;
    for (auto _ : state) {
        Workspace ws;
        ws.GraphUnits = kGraphUnitsSI;
        const LoadOutcome loaded = LoadSounding(ws, file, options);
        if (!loaded.succeeded()) {
            state.SkipWithError(loaded.detail.c_str());
            break;
        }
        if (!classify) {
            // Keeps the loaded depths observable, so that the compiler cannot drop the work of a
            // pass that stops after loading.
            benchmark::DoNotOptimize(ws.Depth.data());
            continue;
        }
        // Uses the first method of the table, as the subject here is the file format and not the
        // choice of method.
        const ClassificationMethod& method = ClassificationMethods().front();
        MethodResults results;
        if (!bench::ConvertAndClassify(state, ws, method, results)) {
            break;
        }
        state.counters["readings"] = ws.NumPoints;
        // For a method whose table has a row per reading, this writes to the "readings" counter
        // too, and as the later call its value stands.
        bench::CountRows(state, method, results);
    }
}

// The file's 5939 records exceed the capacity of 4000 readings; taking every 2nd leaves about
// 2970.
void BM_GefEverySecondLoad(benchmark::State& state) {
    loadAndClassify(state, GefFile(), 2, false);
}
// The same load followed by conversion, cleaning and classification; the difference from the
// load-only run is the cost of those steps.
void BM_GefEverySecondLoadClassify(benchmark::State& state) {
    loadAndClassify(state, GefFile(), 2, true);
}
// With 2765 records the table fits the capacity, so each reading is kept.
void BM_TableLoad(benchmark::State& state) {
    loadAndClassify(state, TableFile(), 1, false);
}
void BM_TableLoadClassify(benchmark::State& state) {
    loadAndClassify(state, TableFile(), 1, true);
}
BENCHMARK(BM_GefEverySecondLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GefEverySecondLoadClassify)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableLoadClassify)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strativa

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both files serve more than one benchmark, so they are removed after all runs have ended.
    strativa::RemoveFiles();
    return 0;
}
