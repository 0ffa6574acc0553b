// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/site/SectionChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/pages/SbtZoneLook.h"

namespace strativa {

namespace {

const QColor kSand(230, 200, 90);
const QColor kSilt(150, 190, 110);
const QColor kClay(150, 110, 80);
const QColor kQc(20, 60, 160);
const QColor kWater(40, 120, 220);

// The closest spacing of two columns along the line, in m; infinite for fewer than two.
double closestGap(const SitePageData& data) {
    double gap = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < data.columns.size(); ++i) {
        const double apart = data.columns[i].distance - data.columns[i - 1].distance;
        if (apart > 0.0) {
            gap = std::min(gap, apart);
        }
    }
    return gap;
}

// The qc line of column `c`, qcMax `across` wide from `from` (in m along the line), in pixels.
// Where many readings share a pixel row (a whole site at once), the row's first, leftmost,
// rightmost and last are kept, in their order: the line looks the same with a few points a row.
QPolygonF qcLine(const SitePageColumn& c, double from, double across, float qcMax, QCPAxis* x,
                 QCPAxis* y) {
    // The axes are linear: two points give every pixel.
    const double x0 = x->coordToPixel(from);
    const double perQc = (x->coordToPixel(from + across) - x0) / qcMax;
    const double y0 = y->coordToPixel(0.0);
    const double perV = y->coordToPixel(1.0) - y0;
    QPolygonF line;
    std::array<std::pair<std::size_t, QPointF>, 4> kept{};  // first, leftmost, rightmost, last
    double row = std::numeric_limits<double>::quiet_NaN();
    const auto flush = [&] {
        std::sort(kept.begin(), kept.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (k == 0 || kept[k].first != kept[k - 1].first) {
                line << kept[k].second;
            }
        }
    };
    for (std::size_t i = 0; i < c.qc.size(); ++i) {
        const QPointF at(x0 + perQc * c.qc[i].second, y0 + perV * c.qc[i].first);
        const double atRow = std::floor(at.y());
        if (atRow != row) {
            if (i > 0) {
                flush();
            }
            row = atRow;
            kept = {std::pair{i, at}, std::pair{i, at}, std::pair{i, at}, std::pair{i, at}};
            continue;
        }
        if (at.x() < kept[1].second.x()) {
            kept[1] = {i, at};
        }
        if (at.x() > kept[2].second.x()) {
            kept[2] = {i, at};
        }
        kept[3] = {i, at};
    }
    flush();
    return line;
}

// The columns, drawn in the plot's coordinates so that they zoom and pan with the axes.
class Columns : public QCPLayerable {
  public:
    // `data` is the chart's own pointer to the page it draws.
    Columns(QCustomPlot* plot, const SitePageData* const& data, const double& closestGap,
            const float& qcMax)
        : QCPLayerable(plot, QStringLiteral("main")),
          data_(data),
          closestGap_(closestGap),
          qcMax_(qcMax) {}

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        applyAntialiasingHint(painter, false, QCP::aePlottables);
    }
    QRect clipRect() const override { return mParentPlot->axisRect()->rect(); }
    void draw(QCPPainter* painter) override {
        const SitePageData& page = *data_;
        QCPAxis* x = mParentPlot->xAxis;
        QCPAxis* y = mParentPlot->yAxis;
        // As on the page: a third of the closest spacing, kept between a few pixels and a
        // broad bar whatever the zoom, in m along the line.
        const double perMetre = std::abs(x->coordToPixel(1.0) - x->coordToPixel(0.0));
        const double gap = closestGap_;
        const double pixels =
            std::clamp(std::isfinite(gap) ? gap * perMetre * 0.35 : 24.0, 6.0, 28.0);
        const double width = perMetre > 0.0 ? pixels / perMetre : 1.0;
        const float qcMax = qcMax_;
        const QCPRange shown = x->range();
        for (const SitePageColumn& c : page.columns) {
            const double left = c.distance - width;
            if (left + 2 * width < shown.lower - width || left > shown.upper + width) {
                continue;  // out of sight at this zoom
            }
            painter->setPen(Qt::NoPen);
            for (const SitePageLayer& l : c.layers) {
                if (!page.zones &&
                    (std::isnan(l.sand) || std::isnan(l.silt) || std::isnan(l.clay))) {
                    continue;  // an empty layer of a gap: nothing drawn
                }
                const double top = std::min(y->coordToPixel(l.top), y->coordToPixel(l.bottom));
                const double height = std::abs(y->coordToPixel(l.bottom) - y->coordToPixel(l.top));
                if (page.zones) {
                    if (const SbtZoneLook* look = FindSbtZoneLook(l.zone)) {
                        const double px = x->coordToPixel(left);
                        painter->fillRect(
                            QRectF(px, top, x->coordToPixel(left + width) - px, height),
                            look->colour.qColor());
                    }
                    continue;
                }
                double at = left;
                for (const auto& [share, colour] :
                     {std::pair{l.sand, kSand}, std::pair{l.silt, kSilt},
                      std::pair{l.clay, kClay}}) {
                    const double w = width * std::clamp(share, 0.0f, 100.0f) / 100.0;
                    const double px = x->coordToPixel(at);
                    painter->fillRect(QRectF(px, top, x->coordToPixel(at + w) - px, height),
                                      colour);
                    at += w;
                }
            }
            if (qcMax > 0.0f && c.qc.size() > 1) {
                painter->setPen(QPen(kQc, 1));
                painter->drawPolyline(qcLine(c, left + width, width, qcMax, x, y));
            }
            if (c.water) {
                painter->setPen(QPen(kWater, 2));
                painter->drawLine(
                    QPointF(x->coordToPixel(left) - 3, y->coordToPixel(*c.water)),
                    QPointF(x->coordToPixel(left + 2 * width) + 3, y->coordToPixel(*c.water)));
            }
        }
        // The names as the page places them: clear of the columns they pass over, moved aside
        // with a leader where they would cover the one before.
        std::vector<SectionNameSpot> spots;
        for (const SitePageColumn& c : page.columns) {
            spots.push_back({x->coordToPixel(c.distance - width * 0.5),
                             std::min(y->coordToPixel(c.top), y->coordToPixel(c.bottom)),
                             x->coordToPixel(c.distance - width),
                             x->coordToPixel(c.distance + width)});
        }
        const QFontMetricsF metrics(painter->font());
        const double mm = mParentPlot->logicalDpiX() / 25.4;
        // Where the columns stand too close for their names at this zoom, those that would
        // stand far aside are left out: zooming in shows them.
        const std::vector<SectionName> names =
            PlaceSectionNames(spots, metrics.height(), mm, 3 * metrics.height());
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!names[i].shown) {
                continue;
            }
            if (names[i].leader) {
                painter->setPen(QPen(Qt::darkGray, 1));
                painter->drawLine(QPointF(spots[i].own, spots[i].top),
                                  QPointF(names[i].centre, names[i].foot));
            }
            painter->setPen(Qt::black);
            painter->save();
            painter->translate(names[i].centre + metrics.ascent() * 0.35, names[i].foot);
            painter->rotate(-90);
            painter->drawText(QPointF(0, 0), page.columns[i].name);
            painter->restore();
        }
    }

  private:
    const SitePageData* const& data_;
    const double& closestGap_;
    const float& qcMax_;
};

}  // namespace

namespace {
const SitePageData kNoSection;
}  // namespace

SectionChart::SectionChart(QWidget* parent) : QCustomPlot(parent), data_(&kNoSection) {
    setObjectName(QStringLiteral("SectionChart"));
    new Columns(this, data_, closestGap_, qcMax_);
    xAxis->setLabel(QStringLiteral("distance along the line (m)"));
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    legend->setVisible(true);
    // In a row of its own under the chart, so that it hides no column.
    auto* row = new QCPLayoutGrid;
    plotLayout()->addElement(1, 0, row);
    row->setMargins(QMargins(0, 0, 0, 4));
    row->addElement(0, 0, legend);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setBorderPen(Qt::NoPen);
    plotLayout()->setRowStretchFactor(1, 0.001);
    connect(this, &QCustomPlot::mouseDoubleClick, this, [this] { showAll(); });
}

// A legend of its own: the colours of the bands (sand, silt and clay, or the nine zones), qc
// and the water table.
void SectionChart::fillLegend() {
    clearGraphs();
    const auto entry = [this](const QString& name, const QPen& pen) {
        QCPGraph* graph = addGraph();
        graph->setName(name);
        graph->setPen(pen);
    };
    if (data_->zones) {
        for (const SbtZoneLook& look : SbtZoneLooks()) {
            entry(look.label(), QPen(look.colour.qColor(), 8));
        }
    } else {
        entry(QStringLiteral("sand"), QPen(kSand, 8));
        entry(QStringLiteral("silt"), QPen(kSilt, 8));
        entry(QStringLiteral("clay"), QPen(kClay, 8));
    }
    entry(QStringLiteral("qc"), QPen(kQc, 1));
    entry(QStringLiteral("water table"), QPen(kWater, 2));
}

void SectionChart::setSection(const SitePageData& data) {
    data_ = &data;
    closestGap_ = closestGap(data);
    qcMax_ = 0.0f;
    for (const SitePageColumn& c : data.columns) {
        for (const auto& [v, qc] : c.qc) {
            qcMax_ = std::max(qcMax_, qc);
        }
    }
    fillLegend();
    wrapLegend();
    double d0 = std::numeric_limits<double>::infinity(), d1 = -d0, v0 = d0, v1 = -d0;
    for (const SitePageColumn& c : data_->columns) {
        d0 = std::min(d0, c.distance);
        d1 = std::max(d1, c.distance);
        for (const SitePageLayer& l : c.layers) {
            v0 = std::min({v0, l.top, l.bottom});
            v1 = std::max({v1, l.top, l.bottom});
        }
        for (const auto& [v, qc] : c.qc) {
            v0 = std::min(v0, v);
            v1 = std::max(v1, v);
        }
    }
    if (!std::isfinite(d0) || !std::isfinite(v0)) {
        d0 = 0, d1 = 100, v0 = 0, v1 = 10;
    }
    const double dm = std::max(d1 - d0, 1.0) * 0.04, vm = std::max(v1 - v0, 1.0) * 0.08;
    xFull_ = QCPRange(d0 - dm, d1 + dm);
    // Room above the columns for their names.
    yFull_ = data_->byElevation ? QCPRange(v0 - vm, v1 + 3 * vm) : QCPRange(v0 - 3 * vm, v1 + vm);
    yAxis->setRangeReversed(!data_->byElevation);
    yAxis->setLabel(!data_->byElevation ? QStringLiteral("depth (m)")
                    : data_->datum.isEmpty()
                        ? QStringLiteral("elevation (m)")
                        : QStringLiteral("elevation (m %1)").arg(data_->datum));
    showAll();
}

void SectionChart::resizeEvent(QResizeEvent* event) {
    QCustomPlot::resizeEvent(event);
    wrapLegend();
    replot(QCustomPlot::rpQueuedReplot);
}

void SectionChart::wrapLegend() {
    std::vector<int> widths;
    for (int i = 0; i < legend->itemCount(); ++i) {
        if (QCPAbstractLegendItem* item = legend->item(i)) {  // the grid's empty cells skipped
            widths.push_back(item->minimumOuterSizeHint().width());
        }
    }
    const QMargins margins = legend->margins();
    const int room = width() - margins.left() - margins.right() - 8;
    // The most entries to a row whose columns, each as wide as its widest entry, fit.
    int across = std::max<int>(static_cast<int>(widths.size()), 1);
    for (; across > 1; --across) {
        int needed = (across - 1) * legend->columnSpacing();
        for (int column = 0; column < across; ++column) {
            int widest = 0;
            for (std::size_t i = static_cast<std::size_t>(column); i < widths.size();
                 i += static_cast<std::size_t>(across)) {
                widest = std::max(widest, widths[i]);
            }
            needed += widest;
        }
        if (needed <= room) {
            break;
        }
    }
    legend->setWrap(across);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);  // the entries laid out anew
}

void SectionChart::showAll() {
    xAxis->setRange(xFull_);
    yAxis->setRange(yFull_);
    replot();
}

}  // namespace strativa
