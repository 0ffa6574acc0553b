// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SitePage.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/output/SourceDate.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// Draws a site's map and section side by side on one page, and can wrap that page as an A4
// landscape PDF. RenderSitePdf opens an in-memory PDF and calls PaintSitePage, which lays out the
// header, the two boxes and the footer and hands each box to drawMap or drawSection. The drawing
// functions keep nothing between calls but share the painter's pen, brush and font, so what one
// leaves set carries into the next. Lengths on paper are written as multiples of `mm`, the device
// pixels in a millimetre.
constexpr int kPdfDpi = 300;
constexpr double kMarginMm = 10.0;

const QColor kSand(230, 200, 90);
const QColor kSilt(150, 190, 110);
const QColor kClay(150, 110, 80);
const QColor kQc(20, 60, 160);
const QColor kWater(40, 120, 220);

// A round step (1, 2 or 5 times a power of ten) near `span / count`.
double niceStep(double span, int count) {
    // Written as a negation so that NaN takes this branch too, as zero does; the logarithm below
    // needs a positive value.
    if (!(span > 0.0)) {
        return 1.0;
    }
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0}) {
        if (f * power >= raw) {
            return f * power;
        }
    }
    // Reached only if rounding in the logarithm leaves 10 * power just below `raw`.
    return 10.0 * power;
}

// Ten significant digits hide floating-point noise: 0.30000000000000004 prints as 0.3.
QString number(double value) {
    return QString::number(value, 'g', 10);
}

void drawMap(QPainter& p, const QRectF& box, double mm, const SitePageData& data) {
    p.setPen(QPen(Qt::black, 0.25 * mm));
    p.drawRect(box);
    p.drawText(box.adjusted(mm, mm, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Map (") + (data.system.isEmpty() ? "x, y" : data.system) + ")");
    // Without points the extents below would stay infinite.
    if (data.points.empty()) {
        p.drawText(box, Qt::AlignCenter, QStringLiteral("no sounding has a place"));
        return;
    }
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const SitePagePoint& pt : data.points) {
        x0 = std::min(x0, pt.x), x1 = std::max(x1, pt.x);
        y0 = std::min(y0, pt.y), y1 = std::max(y1, pt.y);
    }
    // One sounding, or several at one place, has no extent; the minimum of 1 m keeps the scale
    // finite.
    const double span = std::max({x1 - x0, y1 - y0, 1.0});
    const double cx = (x0 + x1) / 2.0;
    const double cy = (y0 + y1) / 2.0;
    const QRectF inner = box.adjusted(12 * mm, 12 * mm, -12 * mm, -18 * mm);
    // One scale for both axes: the map keeps its shape.
    const double scale = std::min(inner.width(), inner.height()) / (span * 1.1);
    const auto at = [&](double x, double y) {
        // Device y grows downwards, so y is subtracted to put north at the top.
        return QPointF(inner.center().x() + (x - cx) * scale,
                       inner.center().y() - (y - cy) * scale);
    };
    if (data.line.size() >= 2) {
        p.setPen(QPen(Qt::red, 0.4 * mm));
        for (std::size_t i = 0; i + 1 < data.line.size(); ++i) {
            p.drawLine(at(data.line[i].first, data.line[i].second),
                       at(data.line[i + 1].first, data.line[i + 1].second));
        }
    }
    QFont small = p.font();
    small.setPointSizeF(6);
    p.setFont(small);
    // Drawn after the section line, so that a hollow marker's white fill covers the line beneath
    // it.
    for (const SitePagePoint& pt : data.points) {
        const QPointF c = at(pt.x, pt.y);
        p.setPen(QPen(Qt::black, 0.2 * mm));
        p.setBrush(pt.onSection ? QBrush(Qt::black) : QBrush(Qt::white));
        p.drawEllipse(c, 0.8 * mm, 0.8 * mm);
        p.drawText(c + QPointF(1.2 * mm, -1.0 * mm), pt.name);
    }
    p.setBrush(Qt::NoBrush);
    // Scale bar: a round length near a fifth of the map's width.
    const double length = niceStep(inner.width() / scale, 5);
    const QPointF s0(box.left() + 8 * mm, box.bottom() - 8 * mm);
    const QPointF s1 = s0 + QPointF(length * scale, 0.0);
    p.setPen(QPen(Qt::black, 0.4 * mm));
    p.drawLine(s0, s1);
    p.drawLine(s0, s0 - QPointF(0, 1.5 * mm));
    p.drawLine(s1, s1 - QPointF(0, 1.5 * mm));
    p.drawText(QRectF(s0.x(), s0.y() + 0.5 * mm, s1.x() - s0.x(), 4 * mm), Qt::AlignCenter,
               number(length) + " m");
    // North arrow: the map's y axis points north.
    const QPointF n(box.right() - 8 * mm, box.top() + 14 * mm);
    QPainterPath arrow;
    arrow.moveTo(n + QPointF(0, -6 * mm));
    arrow.lineTo(n + QPointF(2 * mm, 0));
    arrow.lineTo(n + QPointF(-2 * mm, 0));
    arrow.closeSubpath();
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    // A brush left black would fill the frame that drawSection draws next.
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(n.x() - 3 * mm, n.y() + 0.5 * mm, 6 * mm, 4 * mm), Qt::AlignCenter, "N");
}

void drawSection(QPainter& p, const QRectF& box, double mm, const SitePageData& data) {
    p.setPen(QPen(Qt::black, 0.25 * mm));
    p.drawRect(box);
    p.drawText(box.adjusted(mm, mm, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               data.byElevation ? QStringLiteral("Section by elevation (m)")
                                : QStringLiteral("Section by depth (m): not every sounding has a "
                                                 "surface level"));
    if (data.columns.empty()) {
        p.drawText(box, Qt::AlignCenter, QStringLiteral("no sounding on the section line"));
        return;
    }
    // The vertical range comes from the layers alone; qc readings and water levels do not widen
    // it.
    double d0 = std::numeric_limits<double>::infinity(), d1 = -d0, v0 = d0, v1 = -d0;
    for (const SitePageColumn& c : data.columns) {
        d0 = std::min(d0, c.distance), d1 = std::max(d1, c.distance);
        for (const SitePageLayer& l : c.layers) {
            v0 = std::min({v0, l.top, l.bottom}), v1 = std::max({v1, l.top, l.bottom});
        }
    }
    // When all layer edges lie at one level, such as 5, the range becomes 4 to 6, so yAt does not
    // divide by zero.
    if (!(v1 > v0)) {
        v0 -= 1.0, v1 += 1.0;
    }
    const double dspan = std::max(d1 - d0, 1.0);
    const QRectF plot = box.adjusted(16 * mm, 12 * mm, -8 * mm, -14 * mm);
    // Room for the outer columns, which reach to both sides of their distance: columns from 0 to
    // 100 m get 7 m at each end, 114 m in all.
    const double pad = dspan * 0.06 + 1.0;
    const double xs = plot.width() / (dspan + 2 * pad);
    const auto xAt = [&](double d) { return plot.left() + (d - d0 + pad) * xs; };
    // Elevation grows upwards; depth grows downwards.
    const auto yAt = [&](double v) {
        const double f = (v - v0) / (v1 - v0);
        return data.byElevation ? plot.bottom() - f * plot.height()
                                : plot.top() + f * plot.height();
    };
    // Axes with round ticks.
    QFont small = p.font();
    small.setPointSizeF(6);
    p.setFont(small);
    p.setPen(QPen(Qt::gray, 0.1 * mm));
    const double vstep = niceStep(v1 - v0, 8);
    // Starts at the first multiple of the step inside the range: 0.3 to 23.7 with step 5 gives 5,
    // 10, 15 and 20. The 1e-9 keeps a last tick that repeated addition has pushed just past the
    // end.
    for (double v = std::ceil(v0 / vstep) * vstep; v <= v1 + 1e-9; v += vstep) {
        p.setPen(QPen(Qt::gray, 0.1 * mm));
        p.drawLine(QPointF(plot.left(), yAt(v)), QPointF(plot.right(), yAt(v)));
        p.setPen(Qt::black);
        // The label is rounded back to a multiple of the step, so the drift of the additions does
        // not show.
        p.drawText(QRectF(box.left(), yAt(v) - 2 * mm, 15 * mm, 4 * mm),
                   Qt::AlignRight | Qt::AlignVCenter, number(std::round(v / vstep) * vstep));
    }
    const double dstep = niceStep(dspan + 2 * pad, 8);
    for (double d = std::ceil((d0 - pad) / dstep) * dstep; d <= d1 + pad + 1e-9; d += dstep) {
        p.setPen(QPen(Qt::black, 0.1 * mm));
        p.drawLine(QPointF(xAt(d), plot.bottom()), QPointF(xAt(d), plot.bottom() + mm));
        p.drawText(QRectF(xAt(d) - 8 * mm, plot.bottom() + mm, 16 * mm, 4 * mm), Qt::AlignCenter,
                   number(std::round(d / dstep) * dstep));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 5 * mm, plot.width(), 4 * mm), Qt::AlignCenter,
               QStringLiteral("distance along the line (m)"));
    // Each column: sand, silt and clay side by side across its width, qc as a line beside.
    double gap = std::numeric_limits<double>::infinity();
    // Neighbours are taken in list order. Pairs at the same distance, or running backwards, are
    // skipped, so the gap stays positive.
    for (std::size_t i = 1; i < data.columns.size(); ++i) {
        const double apart = data.columns[i].distance - data.columns[i - 1].distance;
        if (apart > 0.0) {
            gap = std::min(gap, apart);
        }
    }
    // This is half a column: the soil shares lie left of the sounding's distance, the qc curve
    // right of it. At 0.35 of the smallest gap, two halves take 70 % of it, so neighbours stay
    // apart unless the 1 mm minimum applies. A 20 mm gap gives 7 mm; a single column gets 8 mm.
    const double width =
        std::clamp(std::isfinite(gap) ? gap * xs * 0.35 : 8 * mm, 1.0 * mm, 8 * mm);
    // One maximum for all columns, so that their curves can be compared.
    float qcMax = 0.0f;
    for (const SitePageColumn& c : data.columns) {
        for (const auto& [v, qc] : c.qc) {
            qcMax = std::max(qcMax, qc);
        }
    }
    for (const SitePageColumn& c : data.columns) {
        const double left = xAt(c.distance) - width;
        p.setPen(Qt::NoPen);
        for (const SitePageLayer& l : c.layers) {
            if (std::isnan(l.sand) || std::isnan(l.silt) || std::isnan(l.clay)) {
                continue;  // an empty layer of a gap: nothing drawn
            }
            // Which edge is higher on the page depends on the axis direction; the minimum and the
            // absolute difference give a valid rectangle either way.
            const double top = std::min(yAt(l.top), yAt(l.bottom));
            const double height = std::abs(yAt(l.bottom) - yAt(l.top));
            double x = left;
            for (const auto& [share, colour] :
                 {std::pair{l.sand, kSand}, std::pair{l.silt, kSilt}, std::pair{l.clay, kClay}}) {
                // Shares of 60, 30 and 10 % in an 8 mm half take 4.8, 2.4 and 0.8 mm. Shares
                // adding up to less than 100 leave the rest blank.
                const double w = width * std::clamp(share, 0.0f, 100.0f) / 100.0;
                p.fillRect(QRectF(x, top, w, height), colour);
                x += w;
            }
        }
        // Guards the division by qcMax; a single reading makes no line.
        if (qcMax > 0.0f && c.qc.size() > 1) {
            QPainterPath qc;
            for (std::size_t i = 0; i < c.qc.size(); ++i) {
                const QPointF point(left + width + width * c.qc[i].second / qcMax,
                                    yAt(c.qc[i].first));
                i == 0 ? qc.moveTo(point) : qc.lineTo(point);
            }
            p.setPen(QPen(kQc, 0.15 * mm));
            p.drawPath(qc);
        }
        if (c.water) {
            p.setPen(QPen(kWater, 0.4 * mm));
            p.drawLine(QPointF(left - 0.5 * mm, yAt(*c.water)),
                       QPointF(left + 2 * width + 0.5 * mm, yAt(*c.water)));
        }
        p.setPen(Qt::black);
        const double top = c.layers.empty()
                               ? plot.top()
                               : std::min(yAt(c.layers.front().top), yAt(c.layers.back().bottom));
        // Saved and restored so that the shift and rotation for the upright name do not reach the
        // next column.
        p.save();
        p.translate(xAt(c.distance) - width * 0.5, top - 0.8 * mm);
        p.rotate(-90);
        p.drawText(QPointF(0, 0), c.name);
        p.restore();
    }
    // Legend.
    double lx = box.right() - 70 * mm;
    const double ly = box.top() + mm;
    for (const auto& [label, colour] :
         {std::pair{QStringLiteral("sand"), kSand}, std::pair{QStringLiteral("silt"), kSilt},
          std::pair{QStringLiteral("clay"), kClay}}) {
        p.fillRect(QRectF(lx, ly + 0.5 * mm, 3 * mm, 3 * mm), colour);
        p.setPen(Qt::black);
        p.drawText(QPointF(lx + 4 * mm, ly + 3 * mm), label);
        lx += 13 * mm;
    }
    p.setPen(QPen(kQc, 0.3 * mm));
    p.drawLine(QPointF(lx, ly + 2 * mm), QPointF(lx + 3 * mm, ly + 2 * mm));
    p.setPen(Qt::black);
    // The curves have no axis of their own; this maximum is the reading that reaches a column's
    // right edge.
    p.drawText(QPointF(lx + 4 * mm, ly + 3 * mm),
               QStringLiteral("qc (max %1 MPa)").arg(qcMax, 0, 'g', 4));
}

}  // namespace

// Text is sized in points, which Qt resolves against the painter's device, so `dpi` has to match
// that device for text and lines to keep their proportions.
void PaintSitePage(QPainter& p, const QRectF& page, double dpi, const SitePageData& data) {
    const double mm = dpi / 25.4;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 0.25 * mm));
    // Header: a frame with the site and what the section holds.
    const QRectF header(page.left(), page.top(), page.width(), 12 * mm);
    p.drawRect(header);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(header.adjusted(2 * mm, mm, -2 * mm, 0), Qt::AlignLeft | Qt::AlignTop, data.title);
    p.setFont(font);
    p.drawText(header.adjusted(2 * mm, 0, -2 * mm, -mm), Qt::AlignLeft | Qt::AlignBottom,
               data.details);
    const double top = header.bottom() + 3 * mm;
    const double bottom = page.bottom() - 6 * mm;
    // On the PDF's 277 by 190 mm area both boxes are 169 mm high; the map is about 99.7 mm wide
    // and the section about 174.3 mm.
    const QRectF map(page.left(), top, page.width() * 0.36, bottom - top);
    const QRectF section(map.right() + 3 * mm, top, page.right() - map.right() - 3 * mm,
                         bottom - top);
    drawMap(p, map, mm, data);
    // drawMap may leave its 6 pt font set.
    p.setFont(font);
    drawSection(p, section, mm, data);
    QFont footer = font;
    footer.setPointSizeF(8);
    p.setFont(footer);
    p.setPen(Qt::black);
    const QRectF foot(page.left(), bottom + mm, page.width(), 5 * mm);
    p.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, data.footerLeft);
    p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, data.footerRight);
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
        // The inner block ends the writer before `bytes` is read below.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(siteLayout());
        writer.setTitle(QStringLiteral("Strativa site"));
        writer.setCreator(QStringLiteral("Strativa"));
        // Declared after the writer so that it is destroyed first, also when an exception leaves
        // the block: a painter must not outlive its device.
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw RuntimeError(RuntimeError::Kind::Print, "cannot start the PDF page");
        }
        // The writer's width and height cover the area inside the margins, with the origin at its
        // corner.
        PaintSitePage(painter, QRectF(0, 0, writer.width(), writer.height()), kPdfDpi, data);
        if (!painter.end()) {
            throw RuntimeError(RuntimeError::Kind::Print, "the PDF page could not be finished");
        }
    }
    if (creationTime) {
        std::string pdf = bytes.toStdString();
        // If the date cannot be stamped, the PDF is returned as the writer made it.
        if (StampPdfCreationDate(pdf, *creationTime)) {
            bytes = QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()));
        }
    }
    return bytes;
}

}  // namespace strativa
