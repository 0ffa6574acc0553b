// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the result screens for the largest soundings, and writing their printed pages.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "BenchSupport.h"
#include "QtBenchMain.h"
#include "app/flow/AppState.h"
#include "app/pages/SoundingReport.h"
#include "app/print/ReportPage.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/AppContext.h"
#include "app/shell/NullDesktop.h"

namespace strativa {
namespace {

// 4000 SI readings down to 300.08 m: 3000 layers of 0.1 m.
void loadLargeSounding(Workspace& ws) {
    bench::FillLargeSounding(ws);
    ws.ProjNum = "P-1";
    ws.ProjTitle = "Benchmark sounding";
}

// The desktop, the state and the filled workspace are set up once before the loop and shared by
// all iterations, so their cost is not timed. Each iteration builds a new Screen on the same
// app.context.
template <class Screen>
void openScreen(benchmark::State& state) {
    NullDesktop desktop;
    AppState app(desktop);
    loadLargeSounding(app.ws);
    for (auto _ : state) {
        auto* screen = new Screen(app.context);
        screen->load();
        benchmark::DoNotOptimize(screen);
        // Deleting inside the loop keeps one screen alive at a time and makes the measured time
        // cover construction, load() and destruction together.
        delete screen;
    }
    // Read after the last iteration; if app.grid has no layers by then, the counter is left out
    // rather than reported as 0.
    if (app.grid.NumLayers > 0) {
        state.counters["layers"] = app.grid.NumLayers;
    }
}

void BM_OpenProfileScreen(benchmark::State& state) {
    openScreen<ProfileScreen>(state);
}
void BM_OpenClassificationScreen(benchmark::State& state) {
    openScreen<ClassificationScreen>(state);
}

// The page of the kind `key`, drawn from the results, written again and again.
void writePage(benchmark::State& state, const char* key) {
    Workspace ws;
    loadLargeSounding(ws);
    // The report and its page are made before the loop, so only WriteReportPdf is timed.
    const SoundingReport report(ws, {FindPageKind(key)});
    // Every iteration writes to the same path; the directory and the PDF are removed when dir goes
    // out of scope.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("page.pdf"));
    // front() needs at least one page; the copy is the only page written.
    const ReportPage page = report.pages().front();
    for (auto _ : state) {
        WriteReportPdf(path, ws, page.count, page.charts);
    }
}

void BM_OpenUandVScreen(benchmark::State& state) {
    openScreen<UVScreen>(state);
}
void BM_WriteProfilePage(benchmark::State& state) {
    writePage(state, "profile");
}
void BM_WriteClassificationPage(benchmark::State& state) {
    writePage(state, "classification");
}
void BM_WriteUandVPage(benchmark::State& state) {
    writePage(state, "uv");
}

BENCHMARK(BM_OpenProfileScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenClassificationScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUandVScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProfilePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteClassificationPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUandVPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strativa

// A QWidget needs a QApplication to exist first, which BENCHMARK_MAIN() would not create.
int main(int argc, char** argv) {
    return strativa::bench::RunQtBenchmarks(argc, argv);
}
