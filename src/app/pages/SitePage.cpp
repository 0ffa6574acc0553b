// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SitePage.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "app/pages/SbtZoneLook.h"
#include "engine/output/SourceDate.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// Paints a site as landscape A4 pages, a map on the left and a section of the soundings on the
// right, and returns them as PDF bytes. RenderSitePdf asks SiteSectionPages to split the columns
// into half-open ranges, then PaintSitePage paints header, map, section and footer for each range.
// Both take their rectangles from partsOf, so they need the same page, dpi and data.
// PlaceMapLabels and PlaceSectionNames only compute positions, which drawMap and drawSection then
// paint. Lengths are millimetres multiplied by `mm`, the device units in one millimetre.
constexpr int kPdfDpi = 300;
constexpr double kMarginMm = 10.0;

const QColor kSand(230, 200, 90);
const QColor kSilt(150, 190, 110);
const QColor kClay(150, 110, 80);
const QColor kQc(20, 60, 160);
const QColor kWater(40, 120, 220);
const QColor kLine(200, 30, 30);

// A round step (1, 2 or 5 times a power of ten) near `span / count`.
double niceStep(double span, int count) {
    // Written as a negation so that NaN is caught too; zero or less would give the logarithm no
    // usable value.
    if (!(span > 0.0)) {
        return 1.0;
    }
    // The smallest round step that is not below span / count. For a span of 130 and a count of 8,
    // raw is 16.25 and power 10; 10 is too small, so the step is 20.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0}) {
        if (f * power >= raw) {
            return f * power;
        }
    }
    // Reached only if rounding in the logarithm left power too small for every factor.
    return 10.0 * power;
}

// Ten significant digits keep a large coordinate such as 5400000 out of exponent form, and a whole
// number gets no decimals.
QString number(double value) {
    return QString::number(value, 'g', 10);
}

// Where the parts of a page lie: the header, the map, the section and its plot.
struct PageParts {
    // Device units per millimetre, about 11.8 at 300 dpi.
    double mm = 1.0;
    QRectF header;
    QRectF map;
    QRectF section;
    QRectF plot;  // the section's columns, inside its axes
    QRectF legend;
    QRectF foot;
};

// The legend of the zones takes three rows below the section's distance axis.
double legendHeight(const SitePageData& data, double mm) {
    // Three rows of 3.6 mm and 2 mm of room make 12.8 mm. The row height is repeated in
    // drawZoneLegend, so both must change together. Without zones the height goes to the plot.
    return data.zones ? 3 * 3.6 * mm + 2 * mm : 0.0;
}

PageParts partsOf(const QRectF& page, double dpi, const SitePageData& data) {
    PageParts parts;
    const double mm = dpi / 25.4;
    parts.mm = mm;
    parts.header = QRectF(page.left(), page.top(), page.width(), 12 * mm);
    const double top = parts.header.bottom() + 3 * mm;
    // The 6 mm kept free hold the footer: 1 mm of distance and 5 mm of text, ending at the page's
    // lower edge.
    const double bottom = page.bottom() - 6 * mm;
    parts.map = QRectF(page.left(), top, page.width() * 0.36, bottom - top);
    parts.section = QRectF(parts.map.right() + 3 * mm, top,
                           page.right() - parts.map.right() - 3 * mm, bottom - top);
    const double legend = legendHeight(data, mm);
    // The insets leave room for the tick labels and axis title at the left, the section title
    // above, and the distance axis and legend below. The legend starts 10 mm under the plot, so
    // the last 4 mm of the section stay free for the line on columns without bands.
    parts.plot = parts.section.adjusted(18 * mm, 9 * mm, -6 * mm, -14 * mm - legend);
    parts.legend =
        QRectF(parts.plot.left(), parts.plot.bottom() + 10 * mm, parts.plot.width(), legend);
    parts.foot = QRectF(page.left(), bottom + mm, page.width(), 5 * mm);
    return parts;
}

// The point of the polyline at a distance along it, the ends taken as extended.
QPointF alongLine(const std::vector<std::pair<double, double>>& line, double distance) {
    // `start` is the length walked before the current segment. On (0,0), (10,0), (10,10) a
    // distance of 15 passes the first segment and gives t = 0.5 on the second, the point (10,5). A
    // distance of -5 gives t = -0.5 on the first, the point (-5,0).
    double start = 0.0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double dx = line[i + 1].first - line[i].first;
        const double dy = line[i + 1].second - line[i].second;
        const double length = std::hypot(dx, dy);
        const bool last = i + 2 == line.size();
        // Segments of no length are skipped, as t would divide by zero. The last segment takes any
        // distance left over, which extends the line beyond its end.
        if (length > 0.0 && (distance <= start + length || last)) {
            const double t = (distance - start) / length;
            return {line[i].first + t * dx, line[i].second + t * dy};
        }
        start += length;
    }
    // Reached for a line of a single point, for example. An empty line is not allowed, since
    // front() needs an element.
    return {line.front().first, line.front().second};
}

// A label's box beside a point, `away` from it in the direction (dx, dy), each -1, 0 or 1.
QRectF labelBox(const QPointF& c, const QSizeF& size, int dx, int dy, double away) {
    // About one over the square root of two, so that a diagonal offset is roughly as long as a
    // straight one.
    const double f = dx != 0 && dy != 0 ? 0.7 : 1.0;
    const QPointF a = c + QPointF(dx * away * f, dy * away * f);
    // The box grows away from the point: to the right its left edge touches the offset point, to
    // the left its right edge does, and with dx 0 it is centred. The next line does the same
    // vertically.
    const double x = dx > 0 ? a.x() : dx < 0 ? a.x() - size.width() : a.x() - size.width() / 2;
    const double y = dy > 0 ? a.y() : dy < 0 ? a.y() - size.height() : a.y() - size.height() / 2;
    return {QPointF(x, y), size};
}

// Boxes filed by the square cells of a grid they touch, so that whether a box meets one of
// them is asked of its neighbours only: a map of hundreds of labels stays quick.
class RectGrid {
  public:
    // The cell size must be greater than zero because coordinates are divided by it. It changes
    // only the speed, not the answers.
    explicit RectGrid(double cell) : cell_(cell) {}

    void add(const QRectF& box) {
        const std::size_t index = boxes_.size();
        boxes_.push_back(box);
        // A box is filed under every cell it touches, so a later query finds it from whichever
        // cell the two have in common.
        forCells(box, [&](std::int64_t key) { cells_[key].push_back(index); });
    }

    bool meets(const QRectF& box) const {
        // forCells has no early exit, so once a hit is found the remaining visits return at once.
        bool met = false;
        forCells(box, [&](std::int64_t key) {
            const auto found = cells_.find(key);
            if (met || found == cells_.end()) {
                return;
            }
            // The boxes themselves are compared, not just their cells. Boxes that only share an
            // edge do not intersect.
            met = std::any_of(found->second.begin(), found->second.end(),
                              [&](std::size_t i) { return boxes_[i].intersects(box); });
        });
        return met;
    }

  private:
    template <typename Visit>
    void forCells(const QRectF& box, Visit visit) const {
        // Rounds down instead of towards zero; otherwise the cells on both sides of zero would
        // fall together.
        const auto column = [&](double v) {
            return static_cast<std::int64_t>(std::floor(v / cell_));
        };
        for (std::int64_t x = column(box.left()); x <= column(box.right()); ++x) {
            for (std::int64_t y = column(box.top()); y <= column(box.bottom()); ++y) {
                // Folds the two cell numbers into one key. If two cells ever shared a key, that
                // would only cost extra comparisons, as meets() still tests the real boxes.
                visit(x * 1000003 + y);
            }
        }
    }

    double cell_;
    std::vector<QRectF> boxes_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

// The nearest point of a box to a point outside it, for a leader line.
QPointF nearestOf(const QRectF& box, const QPointF& p) {
    return {std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom())};
}

// Each page shows the whole map. The half-open range first..last only decides which points are
// filled black and which stretch of the line is bold.
void drawMap(QPainter& p, const QRectF& box, double mm, const SitePageData& data, std::size_t first,
             std::size_t last, bool severalPages) {
    p.setPen(QPen(Qt::black, 0.25 * mm));
    p.drawRect(box);
    const QString title =
        QStringLiteral("Map (") + (data.system.isEmpty() ? "x, y" : data.system) + ", m)";
    p.drawText(box.adjusted(mm, mm, 0, 0), Qt::AlignLeft | Qt::AlignTop, title);
    // Returns before the extent is computed; without points it would stay infinite and spoil every
    // coordinate.
    if (data.points.empty()) {
        p.drawText(box, Qt::AlignCenter, QStringLiteral("no sounding has a place"));
        return;
    }
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const SitePagePoint& pt : data.points) {
        x0 = std::min(x0, pt.x), x1 = std::max(x1, pt.x);
        y0 = std::min(y0, pt.y), y1 = std::max(y1, pt.y);
    }
    const double cx = (x0 + x1) / 2.0;
    const double cy = (y0 + y1) / 2.0;
    // Insets for what stands around the points: coordinates on the left and lower edges, the title
    // above, the scale bar below.
    const QRectF inner = box.adjusted(14 * mm, 12 * mm, -8 * mm, -20 * mm);
    // One scale for both axes, the map keeps its shape; a tenth of room round the points.
    const double scale =
        std::min(inner.width() / std::max(x1 - x0, 1.0), inner.height() / std::max(y1 - y0, 1.0)) /
        1.1;
    // Maps metres to device units around the middle of the extent; y is subtracted because device
    // y grows downwards. The extent counts as at least 1 m in each direction, so a single point
    // gives a finite scale.
    const auto at = [&](double x, double y) {
        return QPointF(inner.center().x() + (x - cx) * scale,
                       inner.center().y() - (y - cy) * scale);
    };
    QFont small = p.font();
    small.setPointSizeF(6);
    // Stays set after the return; PaintSitePage puts its own font back before it draws the
    // section.
    p.setFont(small);
    // Coordinates on the left and lower edges, at round steps.
    const double west = cx - (inner.width() / 2) / scale, east = cx + (inner.width() / 2) / scale;
    const double south = cy - (inner.height() / 2) / scale;
    const double north = cy + (inner.height() / 2) / scale;
    // One step for both axes, taken from the longer side, so that the coordinates are equally
    // dense.
    const double step = niceStep(std::max(east - west, north - south), 4);
    p.setPen(QPen(Qt::black, 0.15 * mm));
    // Starts at the first multiple of the step inside the map: from 1230 with a step of 500 the
    // first tick is 1500.
    for (double x = std::ceil(west / step) * step; x <= east; x += step) {
        const double px = at(x, cy).x();
        p.drawLine(QPointF(px, inner.bottom()), QPointF(px, inner.bottom() + mm));
        p.drawText(QRectF(px - 10 * mm, inner.bottom() + mm, 20 * mm, 3 * mm), Qt::AlignCenter,
                   number(x));
    }
    for (double y = std::ceil(south / step) * step; y <= north; y += step) {
        const double py = at(cx, y).y();
        p.drawLine(QPointF(inner.left() - mm, py), QPointF(inner.left(), py));
        // Turning the text changes the painter's coordinate system, so it is saved and restored
        // around each label.
        p.save();
        p.translate(inner.left() - 1.5 * mm, py);
        p.rotate(-90);
        p.drawText(QRectF(-10 * mm, -3 * mm, 20 * mm, 3 * mm), Qt::AlignCenter, number(y));
        p.restore();
    }
    p.drawLine(inner.bottomLeft(), inner.bottomRight());
    p.drawLine(inner.bottomLeft(), inner.topLeft());
    if (data.line.size() >= 2) {
        QPainterPath line;
        line.moveTo(at(data.line.front().first, data.line.front().second));
        for (std::size_t i = 1; i < data.line.size(); ++i) {
            line.lineTo(at(data.line[i].first, data.line[i].second));
        }
        p.setPen(QPen(kLine, 0.3 * mm));
        p.drawPath(line);
        // On a section of several pages, this page's stretch of the line is drawn bold.
        if (severalPages && first < last) {
            QPainterPath stretch;
            const double from = data.columns[first].distance;
            // `last` is one past the range, and the test above ensures that it holds at least one
            // column.
            const double to = data.columns[last - 1].distance;
            const QPointF a = alongLine(data.line, from);
            stretch.moveTo(at(a.x(), a.y()));
            double start = 0.0;
            for (std::size_t i = 0; i + 1 < data.line.size(); ++i) {
                start += std::hypot(data.line[i + 1].first - data.line[i].first,
                                    data.line[i + 1].second - data.line[i].second);
                // Keeps the corners strictly between the page's outer columns. With corners at 100
                // and 250 and columns from 50 to 300, both are added, so the bold stretch follows
                // the bends. The line's end point is left out because alongLine continues the last
                // segment straight.
                if (start > from && start < to && i + 2 < data.line.size()) {
                    stretch.lineTo(at(data.line[i + 1].first, data.line[i + 1].second));
                }
            }
            const QPointF b = alongLine(data.line, to);
            stretch.lineTo(at(b.x(), b.y()));
            p.setPen(QPen(kLine, 1.0 * mm, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(stretch);
        }
    }
    // The points, then their labels where they cover no point, no other label and nothing
    // drawn on the map.
    const double radius = kPointRadiusMm * mm;
    std::vector<QPointF> centres;
    std::vector<QSizeF> sizes;
    // Measured for the painter's device, so the sizes fit the PDF's resolution and not the
    // screen's.
    const QFontMetricsF metrics(p.font(), p.device());
    for (const SitePagePoint& pt : data.points) {
        const QPointF c = at(pt.x, pt.y);
        // A negative column means the sounding is not on the section. The fill shows three cases:
        // black for this page, grey for another page, white for none.
        const bool here = pt.column >= 0 && static_cast<std::size_t>(pt.column) >= first &&
                          static_cast<std::size_t>(pt.column) < last;
        p.setPen(QPen(Qt::black, 0.2 * mm));
        p.setBrush(here             ? QBrush(Qt::black)
                   : pt.column >= 0 ? QBrush(Qt::gray)
                                    : QBrush(Qt::white));
        p.drawEllipse(c, radius, radius);
        centres.push_back(c);
        sizes.push_back(metrics.size(Qt::TextSingleLine, pt.name) + QSizeF(0.4 * mm, 0.0));
    }
    p.setBrush(Qt::NoBrush);
    const QPointF n(box.right() - 8 * mm, box.top() + 14 * mm);
    // Areas the labels must keep clear of. The north arrow and scale bar are drawn after the
    // labels, so their places have to be reserved here.
    std::vector<QRectF> drawn{
        QRectF(n - QPointF(3 * mm, 7 * mm), QSizeF(6 * mm, 12 * mm)),            // north arrow
        QRectF(box.left(), box.bottom() - 12 * mm, box.width() * 0.5, 12 * mm),  // scale bar
        // The coordinates along the left and lower edges.
        QRectF(box.left(), inner.top(), inner.left() - box.left(), inner.height()),
        QRectF(inner.left(), inner.bottom(), inner.width(), 4.5 * mm),
    };
    // The section line too, as small boxes a millimetre apart along it.
    for (std::size_t i = 0; i + 1 < data.line.size(); ++i) {
        const QPointF a = at(data.line[i].first, data.line[i].second);
        const QPointF b = at(data.line[i + 1].first, data.line[i + 1].second);
        // About one box per millimetre; at least one step, so that a segment without length does
        // not divide by zero.
        const int steps = std::max(1, static_cast<int>(QLineF(a, b).length() / mm));
        for (int k = 0; k <= steps; ++k) {
            const QPointF c = a + (b - a) * (static_cast<double>(k) / steps);
            drawn.emplace_back(c - QPointF(0.3 * mm, 0.3 * mm), QSizeF(0.6 * mm, 0.6 * mm));
        }
    }
    // centres, sizes and the returned labels all follow the order of data.points, which is why one
    // index serves them below.
    const std::vector<MapLabel> labels =
        PlaceMapLabels(centres, sizes, box.adjusted(mm, 5 * mm, -mm, -mm), drawn, mm);
    int leftOut = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // No free place was found. The name is dropped and counted, and the count is printed
        // beside the scale bar.
        if (!labels[i].box) {
            ++leftOut;
            continue;
        }
        if (labels[i].leader) {
            p.setPen(QPen(Qt::darkGray, 0.12 * mm));
            p.drawLine(centres[i], nearestOf(*labels[i].box, centres[i]));
        }
        p.setPen(Qt::black);
        p.drawText(*labels[i].box, Qt::AlignCenter, data.points[i].name);
    }
    // Scale bar: a round length near a fifth of the map's width.
    const double length = niceStep(inner.width() / scale, 5);
    const QPointF s0(box.left() + 6 * mm, box.bottom() - 5 * mm);
    const QPointF s1 = s0 + QPointF(length * scale, 0.0);
    p.setPen(QPen(Qt::black, 0.4 * mm));
    p.drawLine(s0, s1);
    p.drawLine(s0, s0 - QPointF(0, 1.5 * mm));
    p.drawLine(s1, s1 - QPointF(0, 1.5 * mm));
    p.drawText(QRectF(s0.x(), s0.y() - 5 * mm, s1.x() - s0.x(), 3 * mm), Qt::AlignCenter,
               number(length) + " m");
    if (leftOut > 0) {
        p.drawText(QRectF(s1.x() + 4 * mm, s0.y() - 5 * mm, box.right() - s1.x() - 5 * mm, 6 * mm),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 labels left out: no room").arg(leftOut));
    }
    // North arrow: the map's y axis points north.
    QPainterPath arrow;
    arrow.moveTo(n + QPointF(0, -6 * mm));
    arrow.lineTo(n + QPointF(2 * mm, 0));
    arrow.lineTo(n + QPointF(-2 * mm, 0));
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 0.2 * mm));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(n.x() - 3 * mm, n.y() + 0.5 * mm, 6 * mm, 4 * mm), Qt::AlignCenter, "N");
}

// The zone's colour; none for a number that is no zone.
QColor zoneColour(int zone) {
    const SbtZoneLook* look = FindSbtZoneLook(zone);
    return look != nullptr ? look->colour.qColor() : QColor(Qt::transparent);
}

// The nine zones in three columns of three.
void drawZoneLegend(QPainter& p, const QRectF& box, double mm) {
    const double width = box.width() / 3.0;
    for (const SbtZoneLook& look : SbtZoneLooks()) {
        // Zones run down the columns: zone 5 has row 4 % 3 = 1 and column 4 / 3 = 1, the middle of
        // the legend.
        const int row = (look.zone - 1) % 3;
        const int col = (look.zone - 1) / 3;
        const QPointF at(box.left() + col * width, box.top() + row * 3.6 * mm);
        p.fillRect(QRectF(at, QSizeF(3 * mm, 2.6 * mm)), zoneColour(look.zone));
        p.setPen(Qt::black);
        p.drawText(QRectF(at + QPointF(4 * mm, -0.5 * mm), QSizeF(width - 5 * mm, 3.6 * mm)),
                   Qt::AlignLeft | Qt::AlignVCenter, look.label());
    }
}

// The vertical axis and the qc scale come from all columns, so pages can be compared; the distance
// axis covers only this page's range. Later parts paint over earlier ones: grid, bands, qc, names,
// water table, legend.
void drawSection(QPainter& p, const PageParts& parts, const SitePageData& data, std::size_t first,
                 std::size_t last) {
    const double mm = parts.mm;
    const QRectF& box = parts.section;
    const QRectF& plot = parts.plot;
    p.setPen(QPen(Qt::black, 0.25 * mm));
    p.drawRect(box);
    const QString unit = data.byElevation && !data.datum.isEmpty()
                             ? QStringLiteral("m ") + data.datum
                             : QStringLiteral("m");
    const QString title =
        data.byElevation
            ? QStringLiteral("Section by elevation (%1)").arg(unit)
            : QStringLiteral("Section by depth (m): not every sounding has a surface level");
    p.drawText(box.adjusted(mm, mm, 0, 0), Qt::AlignLeft | Qt::AlignTop, title);
    // Has to be measured before the small font is set, as the title is drawn in the larger one.
    // The legend uses it to avoid the title.
    const double titleEnd =
        box.left() + mm + QFontMetricsF(p.font(), p.device()).horizontalAdvance(title);
    // An empty range leaves the frame, the title and this note; the code below relies on at least
    // one column.
    if (first >= last) {
        p.drawText(box, Qt::AlignCenter, QStringLiteral("no sounding on the section line"));
        return;
    }
    QFont small = p.font();
    small.setPointSizeF(6);
    p.setFont(small);
    const QFontMetricsF metrics(small, p.device());
    // The vertical axis is the same on every page: all the columns' extent, with room above
    // the highest for the names.
    double v0 = std::numeric_limits<double>::infinity(), v1 = -v0;
    double nameRoom = 0.0;
    for (const SitePageColumn& c : data.columns) {
        // Both ends are compared because their order depends on the axis: by elevation top is the
        // larger value, by depth the smaller.
        v0 = std::min({v0, c.top, c.bottom}), v1 = std::max({v1, c.top, c.bottom});
        nameRoom = std::max(nameRoom, metrics.horizontalAdvance(c.name));
    }
    // Without any height yAt would divide by zero, so a single level is widened by 1 m both ways.
    if (!(v1 > v0)) {
        v0 -= 1.0, v1 += 1.0;
    }
    const double margin = (v1 - v0) * 0.02;
    v0 -= margin, v1 += margin;
    // The upright names need the length of the longest one, but get at most 30 percent of the
    // plot's height, so that long names cannot squeeze out the columns.
    const double top = plot.top() + std::min(nameRoom + 1.5 * mm, plot.height() * 0.3);
    const double height = plot.bottom() - top;
    const auto yAt = [&](double v) {
        const double f = (v - v0) / (v1 - v0);
        // Elevation grows upwards; depth grows downwards.
        return data.byElevation ? plot.bottom() - f * height : top + f * height;
    };
    double d0 = std::numeric_limits<double>::infinity(), d1 = -d0;
    for (std::size_t i = first; i < last; ++i) {
        d0 = std::min(d0, data.columns[i].distance), d1 = std::max(d1, data.columns[i].distance);
    }
    // At least 1 m, so that one column, or several at one distance, still give a finite scale.
    const double dspan = std::max(d1 - d0, 1.0);
    // For columns 100 m apart the padding is 7 m on each side, so the axis covers 114 m and the
    // outer columns stay clear of its ends.
    const double pad = dspan * 0.06 + 1.0;
    const double xs = plot.width() / (dspan + 2 * pad);
    const auto xAt = [&](double d) { return plot.left() + (d - d0 + pad) * xs; };
    // Axes with round ticks: the vertical one and its title at the left, distances below.
    const double vstep = niceStep(v1 - v0, 8);
    // The small allowance keeps a last tick that repeated adding has pushed slightly past the end.
    for (double v = std::ceil(v0 / vstep) * vstep; v <= v1 + 1e-9; v += vstep) {
        p.setPen(QPen(Qt::lightGray, 0.1 * mm));
        p.drawLine(QPointF(plot.left(), yAt(v)), QPointF(plot.right(), yAt(v)));
        p.setPen(Qt::black);
        // The label is rounded to a whole multiple of the step, which removes the error gathered
        // by adding and avoids texts with stray decimals.
        p.drawText(QRectF(plot.left() - 13 * mm, yAt(v) - 2 * mm, 12 * mm, 4 * mm),
                   Qt::AlignRight | Qt::AlignVCenter, number(std::round(v / vstep) * vstep));
    }
    p.save();
    p.translate(box.left() + 2 * mm, (top + plot.bottom()) / 2);
    p.rotate(-90);
    p.drawText(QRectF(-30 * mm, -0.5 * mm, 60 * mm, 3.5 * mm), Qt::AlignCenter,
               (data.byElevation ? QStringLiteral("elevation (") : QStringLiteral("depth (")) +
                   unit + ')');
    p.restore();
    p.setPen(QPen(Qt::black, 0.15 * mm));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(QPointF(plot.left(), top), plot.bottomLeft());
    const double dstep = niceStep(dspan + 2 * pad, 8);
    for (double d = std::ceil((d0 - pad) / dstep) * dstep; d <= d1 + pad + 1e-9; d += dstep) {
        p.drawLine(QPointF(xAt(d), plot.bottom()), QPointF(xAt(d), plot.bottom() + mm));
        p.drawText(QRectF(xAt(d) - 8 * mm, plot.bottom() + mm, 16 * mm, 4 * mm), Qt::AlignCenter,
                   number(std::round(d / dstep) * dstep));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 5 * mm, plot.width(), 4 * mm), Qt::AlignCenter,
               QStringLiteral("distance along the line (m)"));
    // Each column: its bands across its width, qc as a line beside them. The width is a third
    // of the median room between neighbours (at most 8 mm), narrower for a column whose own
    // neighbour is closer, so that a close pair does not thin every column of the page.
    std::vector<double> gaps;
    // gaps[k] is the room between columns first + k and first + k + 1, in device units. The
    // columns must be sorted by distance.
    for (std::size_t i = first + 1; i < last; ++i) {
        gaps.push_back((data.columns[i].distance - data.columns[i - 1].distance) * xs);
    }
    // Used when the page has a single column: 35 percent of 24 mm is 8.4 mm, which the limit cuts
    // to 8.
    double typical = 24 * mm;
    if (!gaps.empty()) {
        // A copy, because nth_element reorders its range while widthOf needs the gaps in column
        // order. With an even count the upper of the two middle values is taken.
        std::vector<double> sorted = gaps;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        typical = sorted[sorted.size() / 2];
    }
    // Takes the smallest of the typical gap and the gaps to both neighbours. With gaps of 20, 20
    // and 5 mm the median is 20: the first column is 7 mm wide, the third 1.75 mm.
    const auto widthOf = [&](std::size_t i) {
        double room = typical;
        if (i > first) {
            room = std::min(room, gaps[i - first - 1]);
        }
        if (i + 1 < last) {
            room = std::min(room, gaps[i - first]);
        }
        return std::clamp(room * 0.35, 1.0 * mm, 8 * mm);
    };
    // The largest qc of all pages. It stays 0 without positive values, and then no curve is drawn,
    // which also avoids a division by zero.
    float qcMax = 0.0f;
    for (const SitePageColumn& c : data.columns) {
        for (const auto& [v, qc] : c.qc) {
            qcMax = std::max(qcMax, qc);
        }
    }
    QStringList without;
    for (std::size_t i = first; i < last; ++i) {
        const SitePageColumn& c = data.columns[i];
        const double width = widthOf(i);
        // The bands end at the sounding's position and the qc curve starts there, so a column
        // takes its width on both sides of it.
        const double left = xAt(c.distance) - width;
        p.setPen(Qt::NoPen);
        for (const SitePageLayer& l : c.layers) {
            // yAt turns round between depth and elevation, so the upper edge is the smaller y and
            // the height is taken without its sign.
            const double y = std::min(yAt(l.top), yAt(l.bottom));
            const double h = std::abs(yAt(l.bottom) - yAt(l.top));
            if (data.zones) {
                p.fillRect(QRectF(left, y, width, h), zoneColour(l.zone));
                continue;
            }
            if (std::isnan(l.sand) || std::isnan(l.silt) || std::isnan(l.clay)) {
                continue;  // an empty layer of a gap: nothing drawn
            }
            double x = left;
            for (const auto& [share, colour] :
                 {std::pair{l.sand, kSand}, std::pair{l.silt, kSilt}, std::pair{l.clay, kClay}}) {
                // Shares are percentages: 60 percent of a 6 mm column gives 3.6 mm. Each is
                // limited to 0..100 before use, and the next one starts where it ends.
                const double w = width * std::clamp(share, 0.0f, 100.0f) / 100.0;
                p.fillRect(QRectF(x, y, w, h), colour);
                x += w;
            }
        }
        if (!c.withoutBands.isEmpty()) {
            // No bands: the column's outline only, and the reason under the section.
            p.setPen(QPen(Qt::darkGray, 0.15 * mm, Qt::DashLine));
            p.drawRect(QRectF(left, std::min(yAt(c.top), yAt(c.bottom)), width,
                              std::abs(yAt(c.bottom) - yAt(c.top))));
            without << c.name + QStringLiteral(" (") + c.withoutBands + ')';
        }
        if (qcMax > 0.0f && c.qc.size() > 1) {
            QPainterPath qc;
            for (std::size_t k = 0; k < c.qc.size(); ++k) {
                // The largest qc reaches one full column width from the position; the others are
                // in proportion.
                const QPointF point(left + width + width * c.qc[k].second / qcMax,
                                    yAt(c.qc[k].first));
                k == 0 ? qc.moveTo(point) : qc.lineTo(point);
            }
            p.setPen(QPen(kQc, 0.12 * mm));
            p.drawPath(qc);
        }
    }
    // Each name upright above its column, clear of every column it passes over; moved aside
    // with a leader where it would cover the name before it.
    std::vector<SectionNameSpot> spots;
    for (std::size_t i = first; i < last; ++i) {
        const SitePageColumn& c = data.columns[i];
        // The name aims at the middle of the bands, but the spot's extent covers bands and curve,
        // so a name clears both.
        spots.push_back({xAt(c.distance) - widthOf(i) * 0.5, std::min(yAt(c.top), yAt(c.bottom)),
                         xAt(c.distance) - widthOf(i), xAt(c.distance) + widthOf(i)});
    }
    // The names stand upright, so the height of the text is what they take up along the distance
    // axis.
    const std::vector<SectionName> names = PlaceSectionNames(spots, metrics.height(), mm);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const SectionName& name = names[k];
        if (name.leader) {
            p.setPen(QPen(Qt::darkGray, 0.1 * mm));
            p.drawLine(QPointF(spots[k].own, spots[k].top), QPointF(name.centre, name.foot));
        }
        p.setPen(Qt::black);
        p.save();
        // After the turn the baseline runs upwards; moving it right by about a third of the ascent
        // centres the letters on name.centre.
        p.translate(name.centre + metrics.ascent() * 0.35, name.foot);
        p.rotate(-90);
        // names and spots start at this page's first column, so entry k belongs to column first +
        // k.
        p.drawText(QPointF(0, 0), data.columns[first + k].name);
        p.restore();
    }
    // The water table: a mark on each column where it is known, joined from column to column.
    std::optional<QPointF> previous;
    for (std::size_t i = first; i < last; ++i) {
        const SitePageColumn& c = data.columns[i];
        if (!c.water) {
            // Forgets the last mark, so that no dashed line is drawn across a column whose water
            // table is unknown.
            previous.reset();
            continue;
        }
        const double width = widthOf(i);
        const double left = xAt(c.distance) - width;
        const QPointF a(left - 0.6 * mm, yAt(*c.water));
        const QPointF b(left + 2 * width + 0.6 * mm, yAt(*c.water));
        p.setPen(QPen(kWater, 0.35 * mm));
        p.drawLine(a, b);
        if (previous) {
            p.setPen(QPen(kWater, 0.2 * mm, Qt::DashLine));
            p.drawLine(*previous, a);
        }
        // The right end of this mark; the next dashed line runs from here to the left end of the
        // following one.
        previous = b;
    }
    // Legend at the top right: the bands (unless the zones' legend is below), qc and water;
    // a row lower where the title reaches it.
    double lx = box.right() - (data.zones ? 55 : 92) * mm;
    const double ly = box.top() + (lx < titleEnd + 3 * mm ? 4.5 : 1.0) * mm;
    if (!data.zones) {
        for (const auto& [label, colour] :
             {std::pair{QStringLiteral("sand"), kSand}, std::pair{QStringLiteral("silt"), kSilt},
              std::pair{QStringLiteral("clay"), kClay}}) {
            p.fillRect(QRectF(lx, ly + 0.5 * mm, 3 * mm, 3 * mm), colour);
            p.setPen(Qt::black);
            p.drawText(QPointF(lx + 4 * mm, ly + 3 * mm), label);
            lx += 12 * mm;
        }
    }
    p.setPen(QPen(kQc, 0.3 * mm));
    p.drawLine(QPointF(lx, ly + 2 * mm), QPointF(lx + 3 * mm, ly + 2 * mm));
    p.setPen(Qt::black);
    p.drawText(QPointF(lx + 4 * mm, ly + 3 * mm),
               QStringLiteral("qc beside (0 to %1 MPa)").arg(qcMax, 0, 'g', 4));
    lx += 32 * mm;
    p.setPen(QPen(kWater, 0.35 * mm));
    p.drawLine(QPointF(lx, ly + 2 * mm), QPointF(lx + 3 * mm, ly + 2 * mm));
    p.setPen(Qt::black);
    p.drawText(QPointF(lx + 4 * mm, ly + 3 * mm), QStringLiteral("water table"));
    if (data.zones) {
        drawZoneLegend(p, parts.legend, mm);
    }
    if (!without.isEmpty()) {
        // The free 4 mm at the foot of the section. A list too long for the line is cut and ends
        // in an ellipsis.
        const QRectF line(plot.left(), box.bottom() - 4 * mm, plot.width(), 3.5 * mm);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(QStringLiteral("Without bands: ") + without.join("; "),
                                      Qt::ElideRight, line.width()));
    }
}

}  // namespace

// Goes from left to right, so the spots must be sorted that way. For a text height of 3, mm 1 and
// columns at 10 and 11, the first name stays at 10 and ends at 11.5; the second moves to 11.5 +
// 1.5 + 0.2 = 13.2 and gets a leader.
std::vector<SectionName> PlaceSectionNames(const std::vector<SectionNameSpot>& spots,
                                           double textHeight, double mm, double furthest) {
    std::vector<SectionName> names;
    names.reserve(spots.size());
    // Minus infinity lets the first name keep its own place.
    double labelsEnd = -std::numeric_limits<double>::infinity();
    for (const SectionNameSpot& spot : spots) {
        const double centre = std::max(spot.own, labelsEnd + textHeight * 0.5 + 0.2 * mm);
        // Too far from its column. An entry is still added, so that the result matches the spots
        // by index, but labelsEnd stays and the name takes no room from the next one.
        if (centre - spot.own > furthest) {
            names.push_back({centre, spot.top, false, false});
            continue;
        }
        labelsEnd = centre + textHeight * 0.5;
        double foot = spot.top;
        for (const SectionNameSpot& other : spots) {
            // Every column the name's width overlaps, on either side, lifts its foot to the
            // highest top; in device units that is the smallest y.
            if (other.left < labelsEnd && other.right > centre - textHeight * 0.5) {
                foot = std::min(foot, other.top);
            }
        }
        foot -= 0.8 * mm;
        // The usual 0.8 mm of distance is below the 1 mm limit, so a name is joined by a leader
        // only if it was moved sideways or lifted over a neighbour.
        names.push_back({centre, foot, centre > spot.own + 0.1 * mm || foot < spot.top - 1.0 * mm});
    }
    return names;
}

// Places labels greedily in the order of the points: earlier ones get the better places and are
// not moved again. Each point has up to 24 candidates, eight directions in three rings.
std::vector<MapLabel> PlaceMapLabels(const std::vector<QPointF>& points,
                                     const std::vector<QSizeF>& sizes, const QRectF& room,
                                     const std::vector<QRectF>& drawn, double mm) {
    // Tried in this order, the diagonals first. Device y grows downwards, so (1, -1) is up and to
    // the right.
    static constexpr int kDirections[8][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1},
                                              {0, -1}, {0, 1}, {1, 0},   {-1, 0}};
    const double radius = kPointRadiusMm * mm;
    RectGrid taken(10 * mm);
    for (const QRectF& r : drawn) {
        taken.add(r);
    }
    // All points are filed before the first label, so that a label cannot cover a point that comes
    // later in the list.
    for (const QPointF& c : points) {
        taken.add(QRectF(c - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)));
    }
    std::vector<MapLabel> labels(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The rings lie 0.4, 4.4 and 8.4 mm beyond the point's edge. The search ends as soon as a
        // label has its box.
        for (int ring = 0; ring < 3 && !labels[i].box; ++ring) {
            for (const auto& [dx, dy] : kDirections) {
                const QRectF box =
                    labelBox(points[i], sizes[i], dx, dy, (kPointRadiusMm + 0.4 + ring * 4) * mm);
                if (room.contains(box) && !taken.meets(box)) {
                    // Labels of the nearest ring stand close enough to need no leader.
                    labels[i] = {box, ring > 0};
                    // Filed at once, so that the labels after it keep clear of this one.
                    taken.add(box);
                    break;
                }
            }
        }
    }
    // A label that found no place keeps an empty box, which the caller has to test.
    return labels;
}

std::vector<std::pair<std::size_t, std::size_t>> SiteSectionPages(const SitePageData& data,
                                                                  const QRectF& page, double dpi) {
    const PageParts parts = partsOf(page, dpi, data);
    // A page takes at least one column, even if the plot is narrower than the smallest pitch.
    const std::size_t perPage = std::max<std::size_t>(
        1, static_cast<std::size_t>(parts.plot.width() / (kMinColumnPitchMm * parts.mm)));
    const std::size_t n = data.columns.size();
    // Rounded up, and at least 1, so a site without columns still gets a page with the empty range
    // 0..0.
    const std::size_t count = std::max<std::size_t>(1, (n + perPage - 1) / perPage);
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    for (std::size_t i = 0; i < count; ++i) {
        // Spreads the columns evenly instead of leaving a short last page: 10 columns at 4 per
        // page give three pages, 0..3, 3..6 and 6..10, with the end not included.
        pages.emplace_back(i * n / count, (i + 1) * n / count);
    }
    return pages;
}

// `pages` must come from SiteSectionPages for the same page, dpi and data, or the columns will not
// suit the plot's width. `number` counts from 0 and is printed from 1.
void PaintSitePage(QPainter& p, const QRectF& page, double dpi, const SitePageData& data,
                   const std::vector<std::pair<std::size_t, std::size_t>>& pages,
                   std::size_t number) {
    const PageParts parts = partsOf(page, dpi, data);
    const double mm = parts.mm;
    // at() throws for a page number outside the list.
    const auto [first, last] = pages.at(number);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 0.25 * mm));
    // Header: a frame with the site and what the section holds.
    p.drawRect(parts.header);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(parts.header.adjusted(2 * mm, mm, -2 * mm, 0), Qt::AlignLeft | Qt::AlignTop,
               data.title);
    p.setFont(font);
    p.drawText(parts.header.adjusted(2 * mm, 0, -2 * mm, -mm), Qt::AlignLeft | Qt::AlignBottom,
               data.details);
    drawMap(p, parts.map, mm, data, first, last, pages.size() > 1);
    // drawMap leaves its small font behind; drawSection starts from the current one for its title.
    p.setFont(font);
    drawSection(p, parts, data, first, last);
    QFont footer = font;
    footer.setPointSizeF(8);
    p.setFont(footer);
    p.setPen(Qt::black);
    p.drawText(parts.foot, Qt::AlignLeft | Qt::AlignVCenter, data.footerLeft);
    p.drawText(
        parts.foot, Qt::AlignRight | Qt::AlignVCenter,
        (pages.size() > 1 ? QStringLiteral("page %1 of %2     ").arg(number + 1).arg(pages.size())
                          : QString()) +
            data.footerRight);
}

namespace {

QPageLayout siteLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

}  // namespace

QByteArray RenderSitePdf(const SitePageData& data, std::optional<std::int64_t> creationTime) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends painter and writer, in that order, before the bytes are used below. The
        // painter is declared second so that it goes first and never outlives its device, also
        // when an exception is thrown.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(siteLayout());
        writer.setTitle(QStringLiteral("Strativa site"));
        writer.setCreator(QStringLiteral("Strativa"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw RuntimeError(RuntimeError::Kind::Print, "cannot start the PDF page");
        }
        // The writer's size leaves out the margins and its origin lies inside them, so the painted
        // page starts at 0,0.
        const QRectF page(0, 0, writer.width(), writer.height());
        const auto pages = SiteSectionPages(data, page, kPdfDpi);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The painter's start opens the first page, so only later ones ask for a new page;
            // asking at i = 0 would leave a blank sheet in front.
            if (i > 0 && !writer.newPage()) {
                throw RuntimeError(RuntimeError::Kind::Print, "the next PDF page could not start");
            }
            PaintSitePage(painter, page, kPdfDpi, data, pages, i);
        }
        // Ending the painter completes the document, so a failure here is reported instead of
        // returning unfinished bytes.
        if (!painter.end()) {
            throw RuntimeError(RuntimeError::Kind::Print, "the PDF page could not be finished");
        }
    }
    if (creationTime) {
        std::string pdf = bytes.toStdString();
        // The bytes are replaced only when stamping reports success; otherwise the document is
        // returned as the writer made it.
        if (StampPdfCreationDate(pdf, *creationTime)) {
            bytes = QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()));
        }
    }
    return bytes;
}

}  // namespace strativa
