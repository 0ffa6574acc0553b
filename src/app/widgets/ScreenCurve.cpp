// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/ScreenCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strativa {

namespace {

bool isGap(const QPointF& point) {
    return !std::isfinite(point.x()) || !std::isfinite(point.y());
}

}  // namespace

void ScreenCurve::drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const {
    QCPCurve::drawCurveLine(painter, SimplifiedPolyline(lines, kTolerance));
}

// From each kept point (the anchor) the line runs on as long as one direction from the anchor
// passes within `tolerance` of every point since: each point at distance d allows the directions
// within asin(tolerance / d) of its own, and the directions all points allow narrow down as they
// come. Points within `tolerance` of the anchor allow every direction. A point that allows none
// of the directions left, or that falls back behind the farthest point so far, ends the line at
// the last point that narrowed the directions, which becomes the next anchor.
QVector<QPointF> SimplifiedPolyline(const QVector<QPointF>& points, double tolerance) {
    QVector<QPointF> kept;
    const qsizetype n = points.size();
    kept.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        if (isGap(points[i])) {
            kept.push_back(points[i++]);
            continue;
        }
        QPointF anchor = points[i++];
        kept.push_back(anchor);
        bool aimed = false;  // a point beyond the tolerance has set the directions
        double reference = 0.0;
        double low = 0.0;
        double high = 0.0;
        double farthest = 0.0;
        QPointF end = anchor;  // the last point that narrowed the directions
        while (i < n && !isGap(points[i])) {
            const QPointF point = points[i];
            const double dx = point.x() - anchor.x();
            const double dy = point.y() - anchor.y();
            const double distance = std::hypot(dx, dy);
            if (distance <= tolerance) {
                ++i;
                continue;
            }
            const double angle = std::atan2(dy, dx);
            const double half = std::asin(tolerance / distance);
            if (!aimed) {
                aimed = true;
                reference = angle;
                low = -half;
                high = half;
            } else {
                const double offset = std::remainder(angle - reference, 2.0 * std::numbers::pi);
                if (offset < low || offset > high || distance < farthest - tolerance) {
                    kept.push_back(end);
                    anchor = end;
                    aimed = false;
                    farthest = 0.0;
                    continue;  // the same point again, from the new anchor
                }
                low = std::max(low, offset - half);
                high = std::min(high, offset + half);
            }
            farthest = std::max(farthest, distance);
            end = point;
            ++i;
        }
        if (aimed) {
            kept.push_back(end);
        }
        const QPointF last = points[i - 1];
        if (kept.back() != last) {
            kept.push_back(last);
        }
    }
    return kept;
}

}  // namespace strativa
