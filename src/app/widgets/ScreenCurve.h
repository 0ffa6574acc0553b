// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

namespace strativa {

// A curve of the on-screen charts. Its line is drawn through fewer points: the points that lie
// within a tenth of a pixel of the straight line through their neighbours are left out, so that
// thousands of readings a few tenths of a pixel apart are not stroked one tiny segment at a
// time (which costs most of a redraw, and whose overlapping antialiased edges add up to a
// heavier line). Markers are still drawn at every point; the printed page draws every point.
class ScreenCurve : public QCPCurve {
  public:
    static constexpr double kTolerance = 0.1;  // pixels

    ScreenCurve(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPCurve(keyAxis, valueAxis) {}

  protected:
    void drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const override;
};

// `points` (pixels) with every point left out whose leaving out moves the line by at most about
// `tolerance`: each point left out lies within `tolerance` of the straight line that replaces
// it, or, beyond that line's end, within 1.5 times `tolerance` of its end. The first and last
// point of every run are kept, and so is every point that is not finite (a gap in the line),
// in its place.
QVector<QPointF> SimplifiedPolyline(const QVector<QPointF>& points, double tolerance);

}  // namespace strativa
