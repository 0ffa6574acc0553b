// SPDX-License-Identifier: GPL-3.0-or-later
// Exploring the charts of a 4000-reading profile screen: redrawing its three charts after a
// zoom or pan step or back to the whole sounding, and following the pointer (crosshair and
// readout).
#include <benchmark/benchmark.h>
#include <qcustomplot.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <cmath>
#include <cstdint>

#include "app/flow/AppState.h"
#include "app/results/ProfileScreen.h"
#include "app/results/ResultTools.h"
#include "app/shell/NullDesktop.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartNavigator.h"

#include "BenchSupport.h"
#include "QtBenchMain.h"

namespace strativa {
namespace {

// 4000 SI readings down to 300 m, shown on a profile screen of 1200 x 800 pixels.
struct Rig {
    NullDesktop desktop;
    AppState app{desktop};
    ProfileScreen* screen = nullptr;

    // `noisy`: every reading scattered across the chart's width instead of a smooth log.
    explicit Rig(bool linesOnly, bool noisy = false) {
        bench::FillLargeSounding(app.ws);
        if (noisy) {
            std::uint32_t seed = 4;
            const auto next = [&seed] {
                seed = seed * 1664525u + 1013904223u;
                return static_cast<float>(seed >> 8) / 16777216.0f;
            };
            for (int i = 1; i <= app.ws.NumPoints; ++i) {
                app.ws.QTip(i) = 1.0f + 4.0f * next();
                app.ws.QSleeve(i) = 0.01f + 0.05f * next();
            }
        }
        screen = &app.screens.show<ProfileScreen>();
        // The window is fitted inside the display a moment after it shows: the size is set
        // once that has happened, so that it holds for the whole run.
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 300) {
            QApplication::processEvents();
        }
        screen->setMinimumSize(0, 0);
        screen->resize(1200, 800);
        screen->findChild<ResultTools*>()->setLinesOnly(linesOnly);
        QApplication::processEvents();
    }

    ChartNavigator& navigator() { return screen->findChild<ResultTools*>()->navigator(); }

    void redrawNow() {
        for (ChartControl* chart : screen->charts) {
            chart->plot()->replot(QCustomPlot::rpImmediateRefresh);
        }
    }
};

// One zoom step in and one out about the middle of a view of a quarter of the sounding
// (about 1000 readings on screen), each followed by the redraw of all three charts.
void zoomAndRedraw(benchmark::State& state, bool linesOnly) {
    Rig rig(linesOnly);
    ChartNavigator& navigator = rig.navigator();
    const auto [top, bottom] = navigator.fullRange();
    navigator.zoom((top + bottom) / 2, std::log(0.25) / std::log(ChartNavigator::kZoomPerStep));
    const double middle = (navigator.view()->first + navigator.view()->second) / 2;
    bool in = true;
    for (auto _ : state) {
        navigator.zoom(middle, in ? 1.0 : -1.0);
        rig.redrawNow();
        in = !in;
    }
    state.counters["redraws"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ZoomedRedrawMarkers(benchmark::State& state) {
    zoomAndRedraw(state, false);
}
void BM_ZoomedRedrawLinesOnly(benchmark::State& state) {
    zoomAndRedraw(state, true);
}

// A pan step on the zoomed view, then the redraw.
void BM_PanRedraw(benchmark::State& state) {
    Rig rig(false);
    ChartNavigator& navigator = rig.navigator();
    const auto [top, bottom] = navigator.fullRange();
    navigator.zoom((top + bottom) / 2, std::log(0.25) / std::log(ChartNavigator::kZoomPerStep));
    double shift = 0.5;
    for (auto _ : state) {
        navigator.pan(shift);
        rig.redrawNow();
        shift = -shift;
    }
}

// The whole sounding drawn again after a zoom (Home, or a double-click on a chart): the three
// charts back at their full view, 4000 readings each, each replotted and painted once, as the
// event loop does it. The zoom before each step is drawn outside the timing. Argument 1: the
// noisy readings.
void BM_WholeSoundingRedraw(benchmark::State& state) {
    Rig rig(true, state.range(0) == 1);
    ChartNavigator& navigator = rig.navigator();
    const auto [top, bottom] = navigator.fullRange();
    for (auto _ : state) {
        state.PauseTiming();
        navigator.zoom((top + bottom) / 2, 2.0);
        QApplication::processEvents();
        state.ResumeTiming();
        navigator.reset();
        QApplication::processEvents();
    }
}

// The pointer moving over a chart: the nearest reading of each chart, the readout's text and
// the crosshair layer of all three charts redrawn.
void BM_PointerReadout(benchmark::State& state) {
    Rig rig(false);
    ChartControl& chart = *rig.screen->charts[1];
    int y = 100;
    for (auto _ : state) {
        QMouseEvent move(QEvent::MouseMove, QPointF(60, y), chart.mapToGlobal(QPointF(60, y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        y = y >= 500 ? 100 : y + 7;
    }
}

BENCHMARK(BM_ZoomedRedrawMarkers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedRedrawLinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSoundingRedraw)->ArgName("noisy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerReadout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strativa

int main(int argc, char** argv) {
    return strativa::bench::RunQtBenchmarks(argc, argv);
}
