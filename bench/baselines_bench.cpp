// SPDX-License-Identifier: GPL-3.0-or-later
// The simplest honest baselines for the engine and screen benchmarks: what the same amount
// of work costs when done directly, without the program's checks, state or layout.
//   - averaging 4000 readings into 3000 layers in one pass of plain binning (RefineLayers);
//   - a window with three QCustomPlot charts of 4000 points each, drawn once (opening the
//     profile screen);
//   - a landscape A4 PDF page with one framed line of text (writing a printed page), and the
//     same page with three such charts drawn on it.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <vector>

#include "QtBenchMain.h"

namespace {

constexpr int kReadings = 4000;
constexpr int kLayers = 3000;

struct Readings {
    std::vector<float> depth, tip, sleeve;
};

// 4000 readings down to 300 m, like the screens benchmark's sounding.
const Readings& LargeSounding() {
    static const Readings readings = [] {
        Readings r;
        for (int i = 0; i < kReadings; ++i) {
            r.depth.push_back(0.05f + 0.075025f * static_cast<float>(i));
            r.tip.push_back(2.0f + 1.5f * std::sin(0.01f * i) + 0.002f * i);
            r.sleeve.push_back(0.04f + 0.02f * std::cos(0.013f * i));
        }
        return r;
    }();
    return readings;
}

void BM_BaselineBinning(benchmark::State& state) {
    const Readings& r = LargeSounding();
    const float dz = r.depth.back() / kLayers;
    std::vector<double> tip(kLayers), sleeve(kLayers);
    std::vector<int> count(kLayers);
    for (auto _ : state) {
        std::fill(tip.begin(), tip.end(), 0.0);
        std::fill(sleeve.begin(), sleeve.end(), 0.0);
        std::fill(count.begin(), count.end(), 0);
        for (int i = 0; i < kReadings; ++i) {
            const int layer = std::min(kLayers - 1, static_cast<int>(r.depth[i] / dz));
            tip[layer] += r.tip[i];
            sleeve[layer] += r.sleeve[i];
            ++count[layer];
        }
        for (int k = 0; k < kLayers; ++k) {
            if (count[k] > 0) {
                tip[k] /= count[k];
                sleeve[k] /= count[k];
            }
        }
        benchmark::DoNotOptimize(tip.data());
    }
}
BENCHMARK(BM_BaselineBinning)->Unit(benchmark::kMicrosecond);

// Three charts of depth against tip, sleeve and ratio, in a window of their own.
struct ThreePlots {
    QWidget window;
    std::array<QCustomPlot*, 3> plots{};

    ThreePlots() {
        window.resize(792, 549);
        const Readings& r = LargeSounding();
        for (int c = 0; c < 3; ++c) {
            auto* plot = new QCustomPlot(&window);
            plot->setGeometry(c * 264, 0, 264, 549);
            QVector<double> depth, value;
            for (int i = 0; i < kReadings; ++i) {
                depth.push_back(r.depth[i]);
                value.push_back(c == 0   ? r.tip[i]
                                : c == 1 ? r.sleeve[i]
                                         : 100.0 * r.sleeve[i] / r.tip[i]);
            }
            auto* curve = new QCPCurve(plot->xAxis, plot->yAxis);
            curve->setData(value, depth);
            plot->yAxis->setRangeReversed(true);
            plot->rescaleAxes();
            plots[c] = plot;
        }
    }
};

void BM_BaselineThreePlotsWindow(benchmark::State& state) {
    for (auto _ : state) {
        ThreePlots plots;
        for (QCustomPlot* plot : plots.plots) {
            plot->replot(QCustomPlot::rpImmediateRefresh);
        }
        benchmark::DoNotOptimize(&plots);
    }
}
BENCHMARK(BM_BaselineThreePlotsWindow)->Unit(benchmark::kMillisecond);

void WritePage(const QString& path, ThreePlots* plots) {
    QPdfWriter writer(path);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    writer.setResolution(600);
    QCPPainter painter(&writer);
    const QRect page = painter.viewport();
    painter.drawRect(page.adjusted(200, 200, -200, -200));
    painter.drawText(page.adjusted(300, 300, -300, -300), Qt::AlignTop | Qt::AlignLeft,
                     QStringLiteral("Project Number: P-1    Title: Benchmark sounding"));
    if (plots != nullptr) {
        const int width = (page.width() - 600) / 3;
        painter.translate(300, 900);
        for (QCustomPlot* plot : plots->plots) {
            plot->toPainter(&painter, width, page.height() - 1200);
            painter.translate(width, 0);
        }
    }
}

void BM_BaselinePdfPageText(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("page.pdf"));
    for (auto _ : state) {
        WritePage(path, nullptr);
    }
}
BENCHMARK(BM_BaselinePdfPageText)->Unit(benchmark::kMillisecond);

void BM_BaselinePdfPageThreePlots(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("page.pdf"));
    ThreePlots plots;
    for (auto _ : state) {
        WritePage(path, &plots);
    }
}
BENCHMARK(BM_BaselinePdfPageThreePlots)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return strativa::bench::RunQtBenchmarks(argc, argv);
}
