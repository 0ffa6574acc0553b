// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/site/SiteMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strativa {

namespace {

// A round length near `target`: 1, 2 or 5 times a power of ten.
double roundLength(double target) {
    // The largest such length that does not exceed `target`, which must be positive. For 130 the
    // power is 100; 500 and 200 are too long, so the result is 100. For 0.7 the power is 0.1 and
    // the result 0.5.
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * power <= target) {
            return step * power;
        }
    }
    // Reached when rounding in the logarithm leaves even one times the power just above `target`.
    return power;
}

// The scale bar in the lower left corner and the north arrow in the upper right one, drawn
// over the axis rectangle in pixels.
class MapMarks : public QCPLayerable {
  public:
    // QCustomPlot's "overlay" layer lies above the graphs and axes, so the marks stay on top of
    // the points.
    explicit MapMarks(QCustomPlot* plot) : QCPLayerable(plot, QStringLiteral("overlay")) {}

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        applyAntialiasingHint(painter, true, QCP::aeOther);
    }
    QRect clipRect() const override { return mParentPlot->axisRect()->rect(); }
    void draw(QCPPainter* painter) override {
        const QRect box = mParentPlot->axisRect()->rect();
        QCPAxis* x = mParentPlot->xAxis;
        // Pixels per metre, taken from the linear x axis. The test is written as a negation so
        // that it also stops a NaN.
        const double perMetre = std::abs(x->coordToPixel(1.0) - x->coordToPixel(0.0));
        if (!(perMetre > 0.0) || !std::isfinite(perMetre)) {
            return;
        }
        painter->setPen(QPen(Qt::black, 2));
        // At most a fifth of the box's width. With a box of 600 pixels at 2 pixels per metre the
        // target is 60 m, so the bar stands for 50 m and is 100 pixels long.
        const double metres = roundLength(box.width() * 0.2 / perMetre);
        const QPointF start(box.left() + 15, box.bottom() - 15);
        const QPointF end(start.x() + metres * perMetre, start.y());
        painter->drawLine(start, end);
        painter->drawLine(start, start - QPointF(0, 5));
        painter->drawLine(end, end - QPointF(0, 5));
        painter->drawText(QRectF(start.x(), start.y() - 22, end.x() - start.x(), 16),
                          Qt::AlignCenter, QStringLiteral("%1 m").arg(metres));
        const QPointF tip(box.right() - 25, box.top() + 12);
        QPolygonF arrow;
        arrow << tip << tip + QPointF(-7, 24) << tip + QPointF(0, 18) << tip + QPointF(7, 24);
        painter->setBrush(Qt::black);
        painter->drawPolygon(arrow);
        painter->drawText(QRectF(tip.x() - 10, tip.y() + 24, 20, 16), Qt::AlignCenter,
                          QStringLiteral("N"));
    }
};

}  // namespace

SiteMap::SiteMap(QWidget* parent) : QCustomPlot(parent) {
    setObjectName(QStringLiteral("SiteMap"));
    // Objects of one layer are drawn in the order they are created: the filled discs cover the
    // hollow circles, and the section line covers both.
    offSection_ = addGraph();
    offSection_->setLineStyle(QCPGraph::lsNone);
    offSection_->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QColor(120, 120, 120), Qt::white, 7));
    onSection_ = addGraph();
    onSection_->setLineStyle(QCPGraph::lsNone);
    onSection_->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssDisc, QColor(20, 60, 160), QColor(20, 60, 160), 7));
    // A curve, not a graph: a graph sorts its points by x, while the line may run in any direction
    // and must keep the order of its points.
    line_ = new QCPCurve(xAxis, yAxis);
    line_->setPen(QPen(QColor(200, 30, 30), 2));
    bandEdges_ = new QCPCurve(xAxis, yAxis);
    bandEdges_->setPen(QPen(QColor(200, 30, 30), 1, Qt::DashLine));
    // The plot is the parent of the marks and deletes them.
    new MapMarks(this);
    // Label places are worked out in pixels, so they hold for one zoom and size only and are found
    // anew before each replot.
    connect(this, &QCustomPlot::beforeReplot, this, &SiteMap::placeLabels);
    xAxis->setLabel(QStringLiteral("x (m)"));
    yAxis->setLabel(QStringLiteral("y (m)"));
    xAxis->ticker()->setTickCount(6);
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    connect(this, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        if (drawing_ && event->button() == Qt::LeftButton) {
            emit clicked(xAxis->pixelToCoord(event->position().x()),
                         yAxis->pixelToCoord(event->position().y()));
        }
    });
    // Ignored while drawing, so that two quick clicks for a line do not reset the view.
    connect(this, &QCustomPlot::mouseDoubleClick, this, [this] {
        if (!drawing_) {
            showAll();
        }
    });
}

void SiteMap::setContent(const std::vector<SitePagePoint>& points,
                         const std::vector<std::pair<double, double>>& line,
                         std::optional<double> band, const QString& system, bool keepView) {
    QVector<double> ox, oy, fx, fy;
    // Removing an item also deletes it, so the pointers in `labels_` must be dropped before the
    // list is filled again.
    for (const Label& label : labels_) {
        removeItem(label.text);
        removeItem(label.leader);
    }
    labels_.clear();
    // The bounds start inside out; with neither points nor line they stay infinite, which is
    // tested below.
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const SitePagePoint& p : points) {
        const bool onSection = p.column >= 0;
        (onSection ? ox : fx).push_back(p.x);
        (onSection ? oy : fy).push_back(p.y);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
        y1 = std::max(y1, p.y);
        auto* label = new QCPItemText(this);
        // The item's position is its top left corner, as `placeLabels` sets it.
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setPadding(QMargins(0, 0, 0, 0));
        label->setText(p.name);
        label->setClipToAxisRect(true);
        auto* leader = new QCPItemLine(this);
        leader->setPen(QPen(QColor(120, 120, 120), 1));
        leader->setClipToAxisRect(true);
        labels_.push_back({label, leader, p.x, p.y});
    }
    onSection_->setData(ox, oy, true);
    offSection_->setData(fx, fy, true);
    QVector<double> lx, ly;
    for (const auto& [x, y] : line) {
        lx.push_back(x);
        ly.push_back(y);
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    line_->setData(lx, ly);
    // The band's edges: each segment of the line moved half the band to either side.
    QVector<double> bx, by;
    // A NaN point breaks the curve, so that one segment's edge is not joined to the next.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (band) {
        for (const double side : {-0.5, 0.5}) {
            for (std::size_t i = 1; i < line.size(); ++i) {
                const double dx = line[i].first - line[i - 1].first;
                const double dy = line[i].second - line[i - 1].second;
                const double length = std::hypot(dx, dy);
                // Repeated points give a segment without a direction, and its length could not be
                // divided by.
                if (length <= 0.0) {
                    continue;
                }
                // The segment's unit normal times half the band. From (0, 0) to (100, 0) with a
                // band of 20, the edges lie at y = -10 and y = 10.
                const double nx = -dy / length * *band * side, ny = dx / length * *band * side;
                bx << line[i - 1].first + nx << line[i].first + nx << nan;
                by << line[i - 1].second + ny << line[i].second + ny << nan;
            }
        }
    }
    bandEdges_->setData(bx, by);
    xAxis->setLabel(system.isEmpty() ? QStringLiteral("x (m)")
                                     : QStringLiteral("x (m, %1)").arg(system));
    yAxis->setLabel(system.isEmpty() ? QStringLiteral("y (m)")
                                     : QStringLiteral("y (m, %1)").arg(system));
    // Testing `x0` is enough, as the four bounds are updated together. The margin is 8% of the
    // larger extent, taken as at least 10 m: 16 m for a site of 200 by 50 m, 0.8 m for a single
    // point, whose range would otherwise be empty.
    if (std::isfinite(x0)) {
        const double margin = std::max({x1 - x0, y1 - y0, 10.0}) * 0.08;
        xFull_ = QCPRange(x0 - margin, x1 + margin);
        yFull_ = QCPRange(y0 - margin, y1 + margin);
    } else {
        xFull_ = QCPRange(0, 100);
        yFull_ = QCPRange(0, 100);
    }
    // The full ranges are stored either way, so a later double-click shows the new content even if
    // the view was kept now.
    if (keepView) {
        replot();
    } else {
        showAll();
    }
}

void SiteMap::placeLabels() {
    const QRect box = axisRect()->rect();
    if (labels_.empty() || box.width() <= 0 || box.height() <= 0) {
        return;
    }
    // Pixels per millimetre.
    const double mm = logicalDpiX() / 25.4;
    std::vector<QPointF> points;
    std::vector<QSizeF> sizes;
    for (const Label& label : labels_) {
        points.emplace_back(xAxis->coordToPixel(label.x), yAxis->coordToPixel(label.y));
        const QFontMetricsF metrics(label.text->font());
        sizes.push_back(metrics.size(0, label.text->text()) + QSizeF(2, 0));
    }
    // The scale bar in the lower left corner and the north arrow in the upper right one.
    const std::vector<QRectF> drawn{
        QRectF(box.left(), box.bottom() - 40, box.width() * 0.2 + 30, 40),
        QRectF(box.right() - 45, box.top(), 45, 60)};
    // The results are matched to `labels_` by index, so points and sizes must be in its order. A
    // label without a box is hidden together with its leader.
    const std::vector<MapLabel> placed = PlaceMapLabels(points, sizes, QRectF(box), drawn, mm);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const Label& label = labels_[i];
        const bool shown = i < placed.size() && placed[i].box;
        label.text->setVisible(shown);
        label.leader->setVisible(shown && placed[i].leader);
        if (!shown) {
            continue;
        }
        const QRectF& at = *placed[i].box;
        // Items are positioned in plot coordinates, so the pixel place is converted back.
        label.text->position->setCoords(xAxis->pixelToCoord(at.left()),
                                        yAxis->pixelToCoord(at.top()));
        if (placed[i].leader) {
            // From the point to the nearest point of the label's box.
            const QPointF from = points[i];
            // Clamping gives the nearest point: from (10, 50) to a box spanning 20 to 60 across
            // and 40 to 52 down, the leader ends at (20, 50).
            const QPointF to(std::clamp(from.x(), at.left(), at.right()),
                             std::clamp(from.y(), at.top(), at.bottom()));
            label.leader->start->setCoords(label.x, label.y);
            label.leader->end->setCoords(xAxis->pixelToCoord(to.x()), yAxis->pixelToCoord(to.y()));
        }
    }
}

void SiteMap::setDrawing(bool drawing) {
    drawing_ = drawing;
    // Dragging is off while drawing, so that a press sets a point without panning the map; the
    // wheel still zooms.
    setInteractions(drawing ? QCP::iRangeZoom : QCP::iRangeDrag | QCP::iRangeZoom);
    setCursor(drawing ? Qt::CrossCursor : Qt::ArrowCursor);
}

void SiteMap::showAll() {
    xAxis->setRange(xFull_);
    yAxis->setRange(yFull_);
    // `keepEqualScale` divides by the size of the axis rectangle, so this must come before it; the
    // second replot draws the corrected ranges.
    replot();  // lays the axis rectangle out
    keepEqualScale();
    replot();
}

// Whichever axis has room to spare is widened about its middle, so that the whole site stays in
// view at one scale.
void SiteMap::keepEqualScale() {
    const QRect box = axisRect()->rect();
    if (box.width() <= 0 || box.height() <= 0) {
        return;
    }
    const double xPerPixel = xAxis->range().size() / box.width();
    const double yPerPixel = yAxis->range().size() / box.height();
    // The axis with fewer metres per pixel has the room. Ranges of 200 by 100 m on 400 by 400
    // pixels give 0.5 and 0.25, so y is widened to 200 m.
    if (xPerPixel < yPerPixel) {
        xAxis->setScaleRatio(yAxis, 1.0);
    } else {
        yAxis->setScaleRatio(xAxis, 1.0);
    }
}

void SiteMap::resizeEvent(QResizeEvent* event) {
    // The base class must take the new size first, as the scale is computed from the resized axis
    // rectangle. Ranges are only widened here, so going back to the former size does not bring
    // back the former view; `showAll` does that.
    QCustomPlot::resizeEvent(event);
    keepEqualScale();
    replot();
}

}  // namespace strativa
