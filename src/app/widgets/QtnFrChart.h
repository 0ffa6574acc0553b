// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/widgets/ChartColour.h"
#include "app/widgets/PlotPainting.h"

class QCPGraph;
class QCustomPlot;
class QLabel;

namespace strativa {

// What the Qtn-Fr chart shows: the readings as points (Fr in %, Qtn, their depth and zone), the
// lines where the zones meet, and the zones (a number written at a place inside each, and a
// legend row with the zone's colour and label).
struct QtnFrPlot {
    struct Point {
        double Fr = 0.0;
        double Qtn = 0.0;
        double depth = 0.0;
        int zone = 0;
    };
    struct Zone {
        int zone = 0;
        QPointF place;  // (Fr, Qtn)
        ChartColour colour{};
        QString label;
    };
    QString title;
    QString depthTitle;  // the title of the depth colour scale
    std::vector<Point> points;
    std::vector<std::vector<QPointF>> lines;  // polylines of (Fr, Qtn)
    std::vector<Zone> zones;
};

// The normalised soil behaviour type chart: Qtn against Fr, both axes logarithmic (Fr 0.1 to
// 10 %, Qtn 1 to 1000), the zone lines in black with the zone numbers, each reading a point
// coloured by its depth on a colour scale (shallow at its top), and beneath the plot a legend
// naming the zones in their colours. On screen it follows the depth charts: only the readings
// within their depth range are drawn (setDepthView), and the reading nearest the depth under
// the pointer there is ringed (setMarkedDepth); the pointer over the chart rings the point
// nearest to it and a readout (objectName "QtnFrReadout") gives its depth, Fr, Qtn and zone.
// Printing (drawInto) always draws every reading, without a ring.
class QtnFrChart : public QWidget, public PageDrawing {
    Q_OBJECT

  public:
    explicit QtnFrChart(QWidget* parent = nullptr);
    ~QtnFrChart() override;

    void setPlot(QtnFrPlot plot);
    const QtnFrPlot& plot() const { return plot_; }

    using DepthRange = std::pair<double, double>;
    void setDepthView(std::optional<DepthRange> range);
    void setMarkedDepth(std::optional<double> depth);
    // The points drawn on screen now, and the one ringed.
    std::vector<QtnFrPlot::Point> shownPoints() const;
    std::optional<QtnFrPlot::Point> marked() const { return marked_; }

    // The readout for the pointer at widget position `at`: the point nearest to it within a
    // few pixels, or nothing.
    std::optional<QString> readoutAt(QPoint at) const;
    QLabel* readout() const { return readout_; }

    void drawInto(QPainter& painter, const QRect& target) const override;

    // The on-screen plot, for screenshots.
    QCustomPlot* customPlot() const { return screen_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Lays out `plot` with the points within `view`.
    void build(QCustomPlot& plot, std::optional<DepthRange> view) const;
    void rebuildScreen();
    void showMark();
    std::optional<QtnFrPlot::Point> nearestTo(QPoint at) const;

    QtnFrPlot plot_;
    std::optional<DepthRange> view_;
    std::optional<QtnFrPlot::Point> marked_;
    QCustomPlot* screen_ = nullptr;
    QCPGraph* ring_ = nullptr;
    QLabel* readout_;
};

}  // namespace strativa
