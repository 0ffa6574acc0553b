// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start to the profile screen: a bare window with three QCustomPlot charts of
// the points of a sounding file (tip resistance, sleeve resistance and their ratio against
// depth), drawn as the profile screen draws its lines (1.5 pixels wide, antialiased, as runs of
// straight segments), shown until each chart has been painted and nothing more is waiting to
// be drawn (PaintedExit); then the process ends at once.
//   three_charts_floor FILE WIDTH HEIGHT [--stroked]
// FILE: 10 title lines, then depth,tip,sleeve a line. WIDTH x HEIGHT: the window (the size the
// profile window opens at, which profile_start_probe prints). --stroked draws each line as one
// stroked polyline, QCustomPlot's default, instead of straight segments.
#include <qcustomplot.h>
#include <QApplication>
#include <QHBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PaintedExit.h"

namespace {

struct Readings {
    QVector<double> depth, tip, sleeve, ratio;
};

bool readFile(const char* path, Readings& readings) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    char line[256];
    for (int i = 0; i < 10 && std::fgets(line, sizeof line, file) != nullptr; ++i) {
    }
    while (std::fgets(line, sizeof line, file) != nullptr) {
        char* end = nullptr;
        const double depth = std::strtod(line, &end);
        const double tip = std::strtod(end + 1, &end);
        const double sleeve = std::strtod(end + 1, &end);
        readings.depth.push_back(depth);
        readings.tip.push_back(tip);
        readings.sleeve.push_back(sleeve);
        readings.ratio.push_back(tip != 0.0 ? 100.0 * sleeve / tip : 0.0);
    }
    std::fclose(file);
    return !readings.depth.isEmpty();
}

// Drawn once as the window shows: QCustomPlot queues a replot as it is made and replots again
// at the first resize; a resize while the replot is queued only takes the new size here.
class OncePlot : public QCustomPlot {
  public:
    explicit OncePlot(QWidget* parent) : QCustomPlot(parent) {}

  protected:
    void resizeEvent(QResizeEvent* event) override {
        if (mReplotQueued) {
            setViewport(rect());
        } else {
            QCustomPlot::resizeEvent(event);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: three_charts_floor FILE WIDTH HEIGHT [--stroked]\n", stderr);
        return 2;
    }
    const bool stroked = argc > 4 && std::strcmp(argv[4], "--stroked") == 0;
    QApplication app(argc, argv);
    Readings readings;
    if (!readFile(argv[1], readings)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    std::vector<QCustomPlot*> plots;
    const QColor colours[] = {Qt::blue, Qt::green, Qt::red};
    const QVector<double>* values[] = {&readings.tip, &readings.sleeve, &readings.ratio};
    QVector<double> order(readings.depth.size());
    for (qsizetype i = 0; i < order.size(); ++i) {
        order[i] = static_cast<double>(i);
    }
    for (int k = 0; k < 3; ++k) {
        QCustomPlot* plot = new OncePlot(&window);
        plot->setPlottingHint(QCP::phFastPolylines, !stroked);
        auto* curve = new QCPCurve(plot->xAxis2, plot->yAxis);
        curve->setData(order, *values[k], readings.depth, true);
        curve->setPen(QPen(colours[k], 1.5));
        plot->xAxis2->setVisible(true);
        plot->yAxis->setRangeReversed(true);
        curve->rescaleAxes();
        row->addWidget(plot, k == 0 ? 4056 : 3816);
        plots.push_back(plot);
    }
    const strativa::bench::PaintedExit end([&plots] { return plots; });
    window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    window.show();
    return QApplication::exec();
}
