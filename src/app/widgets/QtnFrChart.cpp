// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/QtnFrChart.h"

#include <qcustomplot.h>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartNavigator.h"

namespace strativa {

namespace {

// Draws points as depth-coloured discs over lines and zone numbers on two logarithmic axes, both
// in a widget and on a page. Both outputs come from plot_ through the same build routine:
// rebuildScreen discards the screen plot and builds a fresh one when the data or the depth view
// changes, while drawInto builds a temporary plot holding all the points. Points outside the depth
// view, whose limits are inclusive, are neither drawn nor picked. The marked point moves without a
// rebuild and is shared by the pointer and setMarkedDepth, so whichever acted last decides where
// the ring is.
constexpr double kAxisPoints = 8.0;
constexpr double kTitlePoints = 9.0;
constexpr double kLegendPoints = 7.5;
constexpr double kZoneNumberPoints = 9.0;
// The points fall into this many depth colours: few enough to draw each colour as one series.
constexpr int kDepthColours = 32;
// The pointer picks a point within this many pixels.
constexpr double kPickPixels = 10.0;

// Shallow to deep: dark blue, light blue, yellow, dark red.
QCPColorGradient depthGradient() {
    // Stop positions are shares of the depth range handed to the gradient: with depths from 0 to
    // 20 the yellow stop lies at 13. The discs and the colour scale use this same gradient, so the
    // scale explains the discs.
    QCPColorGradient gradient;
    gradient.clearColorStops();
    gradient.setColorStopAt(0.0, QColor(35, 40, 150));
    gradient.setColorStopAt(0.35, QColor(30, 150, 210));
    gradient.setColorStopAt(0.65, QColor(235, 175, 30));
    gradient.setColorStopAt(1.0, QColor(165, 20, 20));
    return gradient;
}

// Both limits must be above zero, since the axis is logarithmic.
void logAxis(QCPAxis& axis, double low, double high, const QString& title) {
    axis.setScaleType(QCPAxis::stLogarithmic);
    axis.setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
    axis.setNumberFormat(QStringLiteral("g"));
    // Four digits keep 1000 written as "1000"; with three, the "g" format would turn it into an
    // exponent.
    axis.setNumberPrecision(4);
    axis.setRange(low, high);
    axis.setTickLabelFont(ChartFont(kAxisPoints));
    axis.setLabelFont(ChartFont(kAxisPoints));
    axis.setLabel(title);
    axis.setTickLabelPadding(3);
    axis.setLabelPadding(2);
    axis.setTickLengthIn(4);
    axis.setSubTickLengthIn(2);
    axis.grid()->setVisible(true);
    axis.grid()->setSubGridVisible(true);
    axis.grid()->setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
    axis.grid()->setSubGridPen(QPen(QColor(230, 230, 230), 0, Qt::DotLine));
}

// The smallest and largest depth, widened where needed so that the result has a length to divide
// by. A NaN depth fails both comparisons and leaves the limits alone.
QCPRange depthRange(const std::vector<QtnFrPlot::Point>& points) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const QtnFrPlot::Point& p : points) {
        low = std::min(low, p.depth);
        high = std::max(high, p.depth);
    }
    // With no usable depth, low is still plus infinity and high minus infinity, so a plain 0 to 1
    // stands in.
    if (!(low <= high)) {
        return {0.0, 1.0};
    }
    if (low < high) {
        return {low, high};
    }
    // One depth: a range around it that stays a range at any magnitude.
    const double half = std::max(0.5, std::abs(low) * 1e-6);
    // A single depth of 5 gives 4.5 to 5.5; one of 10,000,000 gives 10 to either side.
    return {low - half, high + half};
}

}  // namespace

// The readout is created before rebuildScreen runs, because that raises it above the new plot.
// Mouse tracking delivers moves without a pressed button, which the readout depends on.
QtnFrChart::QtnFrChart(QWidget* parent)
    : QWidget(parent), readout_(NewReadout(this, QStringLiteral("QtnFrReadout"))) {
    setMinimumSize(60, 60);
    setMouseTracking(true);
    rebuildScreen();
}

QtnFrChart::~QtnFrChart() = default;

void QtnFrChart::setPlot(QtnFrPlot plot) {
    plot_ = std::move(plot);
    // The mark is a copy of a point from the previous data, so it goes with it; the depth view
    // stays in force.
    marked_.reset();
    rebuildScreen();
}

void QtnFrChart::setDepthView(std::optional<DepthRange> range) {
    if (view_ != range) {
        view_ = range;
        rebuildScreen();
    }
}

std::vector<QtnFrPlot::Point> QtnFrChart::shownPoints() const {
    std::vector<QtnFrPlot::Point> shown;
    for (const QtnFrPlot::Point& p : plot_.points) {
        if (!view_ || (p.depth >= view_->first && p.depth <= view_->second)) {
            shown.push_back(p);
        }
    }
    return shown;
}

void QtnFrChart::setMarkedDepth(std::optional<double> depth) {
    // The first shown point is taken unconditionally and replaced only by a strictly nearer one,
    // so the earlier of two equally near points wins. Without a depth, or with nothing shown, the
    // ring disappears.
    marked_.reset();
    if (depth) {
        for (const QtnFrPlot::Point& p : shownPoints()) {
            if (!marked_ || std::abs(p.depth - *depth) < std::abs(marked_->depth - *depth)) {
                marked_ = p;
            }
        }
    }
    showMark();
}

void QtnFrChart::showMark() {
    ring_->data()->clear();
    if (marked_) {
        ring_->addData(marked_->Fr, marked_->Qtn);
    }
    screen_->layer(QStringLiteral("overlay"))->replot();
}

// Expects a fresh plot: the layout rows and graphs are added, not replaced. The view is a
// parameter, not read from view_, so that a page can show all the points while the screen shows a
// part.
void QtnFrChart::build(QCustomPlot& plot, std::optional<DepthRange> view) const {
    plot.setBackground(Qt::white);
    QLocale numbers = QLocale::c();
    // Keeps 1000 from being written as "1,000".
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    plot.setLocale(numbers);
    logAxis(*plot.xAxis, 0.1, 10.0, QStringLiteral("Normalised Friction Ratio Fr (%)"));
    logAxis(*plot.yAxis, 1.0, 1000.0, QStringLiteral("Normalised Cone Resistance Qtn"));
    // The top and right axes close the frame. They need the same scale type and range as their
    // partners for the ticks to line up.
    for (QCPAxis* mirror : {plot.xAxis2, plot.yAxis2}) {
        mirror->setVisible(true);
        mirror->setTickLabels(false);
        mirror->setScaleType(QCPAxis::stLogarithmic);
        mirror->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
        mirror->setTickLengthIn(4);
        mirror->setSubTickLengthIn(2);
    }
    plot.xAxis2->setRange(plot.xAxis->range());
    plot.yAxis2->setRange(plot.yAxis->range());

    for (const std::vector<QPointF>& line : plot_.lines) {
        QVector<double> t;
        QVector<double> fr;
        QVector<double> qtn;
        for (const QPointF& p : line) {
            // The running index 0, 1, 2 is the curve's sort key, which is why the data can be
            // passed as already sorted. A QCPCurve keeps this order, whereas a graph would sort by
            // x and break a line that doubles back.
            t.push_back(t.size());
            fr.push_back(p.x());
            qtn.push_back(p.y());
        }
        auto* curve = new QCPCurve(plot.xAxis, plot.yAxis);
        curve->setData(t, fr, qtn, true);
        curve->setPen(QPen(Qt::black, 1.2));
        curve->removeFromLegend();
    }
    for (const QtnFrPlot::Zone& zone : plot_.zones) {
        auto* number = new QCPItemText(&plot);
        number->position->setCoords(zone.place.x(), zone.place.y());
        number->setText(QString::number(zone.zone));
        number->setFont(ChartFont(kZoneNumberPoints, true));
        number->setColor(QColor(60, 60, 60));
    }

    // The points by depth colour, deepest last so that they lie on top.
    const QCPRange depths = depthRange(plot_.points);
    QCPColorGradient gradient = depthGradient();
    std::vector<QCPGraph*> colours(kDepthColours, nullptr);
    for (const QtnFrPlot::Point& p : plot_.points) {
        if (view && (p.depth < view->first || p.depth > view->second)) {
            continue;
        }
        // The range covers all the points, not just those in view, so a depth keeps its colour
        // when the view changes.
        const double place = (p.depth - depths.lower) / depths.size();
        // A NaN must not reach the conversion to int below, where its result would be undefined.
        const double share = std::isfinite(place) ? std::clamp(place, 0.0, 1.0) : 0.0;
        // With depths from 0 to 16, a depth of 4 has share 0.25 and falls into bin 8. The deepest
        // point has share 1, which would give bin 32, so it is held to the last one, 31.
        const auto bin =
            std::min(kDepthColours - 1, static_cast<int>(std::floor(share * kDepthColours)));
        QCPGraph*& graph = colours[static_cast<std::size_t>(bin)];
        if (graph == nullptr) {
            graph = plot.addGraph(plot.xAxis, plot.yAxis);
            // The colour is that of the bin's middle: for bin 8 of depths 0 to 16, the colour at
            // 4.25.
            const QColor colour =
                gradient.color(depths.lower + (bin + 0.5) / kDepthColours * depths.size(), depths);
            graph->setLineStyle(QCPGraph::lsNone);
            graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, 4.0));
            graph->removeFromLegend();
        }
        graph->addData(p.Fr, p.Qtn);
    }

    auto* title = new QCPTextElement(&plot, plot_.title.trimmed(), ChartFont(kTitlePoints, true));
    title->setMargins(QMargins(2, 3, 2, 1));
    // The new row pushes the axis rectangle down to row 1, so the colour scale goes beside it at
    // (1, 1) and the legend below it in row 2. The tiny stretch factors leave nearly all the
    // height to the plot.
    plot.plotLayout()->insertRow(0);
    plot.plotLayout()->addElement(0, 0, title);
    plot.plotLayout()->setRowStretchFactor(0, 0.001);

    auto* scale = new QCPColorScale(&plot);
    scale->setType(QCPAxis::atRight);
    scale->setGradient(gradient);
    scale->setDataRange(depths);
    scale->setBarWidth(8);
    // Depth grows downwards on the scale.
    scale->axis()->setRangeReversed(true);
    scale->axis()->setTickLabelFont(ChartFont(kAxisPoints));
    scale->axis()->setLabelFont(ChartFont(kAxisPoints));
    scale->setLabel(plot_.depthTitle);
    plot.plotLayout()->addElement(1, 1, scale);

    // The legend names the zones beneath the plot.
    for (const QtnFrPlot::Zone& zone : plot_.zones) {
        // These graphs hold no data; they exist for their legend entries. The other graphs and
        // curves are removed from the legend so that the zones alone are named.
        auto* entry = plot.addGraph(plot.xAxis, plot.yAxis);
        const QColor colour = zone.colour.qColor();
        entry->setLineStyle(QCPGraph::lsNone);
        entry->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(colour.darker(130)), colour, 8.0));
        entry->setName(zone.label);
    }
    plot.legend->setVisible(!plot_.zones.empty());
    plot.legend->setFont(ChartFont(kLegendPoints));
    plot.legend->setIconSize(10, 8);
    plot.legend->setRowSpacing(0);
    plot.legend->setBorderPen(Qt::NoPen);
    plot.legend->setMargins(QMargins(2, 1, 2, 1));
    plot.axisRect()->insetLayout()->take(plot.legend);
    plot.plotLayout()->addElement(2, 0, plot.legend);
    plot.plotLayout()->setRowStretchFactor(2, 0.001);
    plot.plotLayout()->setRowSpacing(0);
}

void QtnFrChart::rebuildScreen() {
    // The plot owns its graphs, so ring_ dies with it and has to be created again below.
    delete screen_;
    screen_ = new QCustomPlot(this);
    // The plot covers the whole widget; this lets mouse moves through to mouseMoveEvent here.
    screen_->setAttribute(Qt::WA_TransparentForMouseEvents);
    screen_->setPlottingHint(QCP::phFastPolylines, true);
    screen_->setGeometry(rect());
    build(*screen_, view_);
    // The ring lives on the buffered top layer, which redraws alone.
    QCPLayer* overlay = screen_->layer(QStringLiteral("overlay"));
    overlay->setMode(QCPLayer::lmBuffered);
    ring_ = screen_->addGraph(screen_->xAxis, screen_->yAxis);
    ring_->setLayer(overlay);
    ring_->setLineStyle(QCPGraph::lsNone);
    ring_->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 2.0), Qt::NoBrush, 11.0));
    ring_->removeFromLegend();
    if (marked_) {
        ring_->addData(marked_->Fr, marked_->Qtn);
    }
    screen_->replot(QCustomPlot::rpQueuedReplot);
    screen_->show();
    // The new plot is stacked above its older siblings and would otherwise hide the readout.
    readout_->raise();
}

std::optional<QtnFrPlot::Point> QtnFrChart::nearestTo(QPoint at) const {
    std::optional<QtnFrPlot::Point> nearest;
    // The limit shrinks to each nearer point found. A point exactly 10 pixels away still counts,
    // and of equally near ones the later wins.
    double best = kPickPixels;
    for (const QtnFrPlot::Point& p : shownPoints()) {
        const double dx = screen_->xAxis->coordToPixel(p.Fr) - at.x();
        const double dy = screen_->yAxis->coordToPixel(p.Qtn) - at.y();
        const double distance = std::hypot(dx, dy);
        if (distance <= best) {
            best = distance;
            nearest = p;
        }
    }
    return nearest;
}

std::optional<QString> QtnFrChart::readoutAt(QPoint at) const {
    const std::optional<QtnFrPlot::Point> p = nearestTo(at);
    if (!p) {
        return std::nullopt;
    }
    // The bare number remains if no zone in the plot matches it.
    QString zone = QString::number(p->zone);
    for (const QtnFrPlot::Zone& z : plot_.zones) {
        if (z.zone == p->zone) {
            zone = z.label;
        }
    }
    return plot_.depthTitle + QStringLiteral(": ") + QString::number(p->depth, 'f', 2) +
           QStringLiteral("\nFr: ") + QString::number(p->Fr, 'g', 4) + QStringLiteral(" %") +
           QStringLiteral("\nQtn: ") + QString::number(p->Qtn, 'g', 4) +
           QStringLiteral("\nZone: ") + zone;
}

void QtnFrChart::drawInto(QPainter& painter, const QRect& target) const {
    DrawPlotInto(painter, target, [this](QCustomPlot& plot) { build(plot, std::nullopt); });
}

void QtnFrChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    screen_->setGeometry(rect());
    // Only the geometry changes, so no rebuild is needed; queuing lets a burst of resizes share
    // one replot.
    screen_->replot(QCustomPlot::rpQueuedReplot);
}

void QtnFrChart::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<QString> text = readoutAt(at);
    marked_ = text ? nearestTo(at) : std::nullopt;
    showMark();
    if (!text) {
        readout_->hide();
        return;
    }
    readout_->setText(*text);
    // The size must follow the new text before the placement below measures it.
    readout_->adjustSize();
    QPoint place = at + QPoint(14, 14);
    // Flips to the pointer's other side when it would stick out: in a widget 300 wide, with the
    // pointer at 250 and a readout 100 wide, 264 becomes 136. The clamp to 0 below keeps the start
    // of the text visible in a small widget.
    if (place.x() + readout_->width() > width()) {
        place.setX(at.x() - 14 - readout_->width());
    }
    if (place.y() + readout_->height() > height()) {
        place.setY(at.y() - 14 - readout_->height());
    }
    readout_->move(QPoint(std::max(0, place.x()), std::max(0, place.y())));
    readout_->show();
    readout_->raise();
}

void QtnFrChart::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    readout_->hide();
    // This also clears a mark that setMarkedDepth had set.
    marked_.reset();
    showMark();
}

}  // namespace strativa
