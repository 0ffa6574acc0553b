// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/ScreenCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace strativa {
namespace {

bool finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0.0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// The simplified line keeps points of the original in their order, every gap in its place and
// the ends of every run; each point left out lies within 1.5 tolerances of the segment between
// the kept points around it. Returns what is wrong, or an empty string.
std::string faultOf(const QVector<QPointF>& original, const QVector<QPointF>& kept,
                    double tolerance) {
    qsizetype k = 0;
    qsizetype previousKept = -1;
    for (qsizetype i = 0; i < original.size(); ++i) {
        const bool gap = !finite(original[i]);
        const bool runEnd = !gap && (i == 0 || !finite(original[i - 1]) ||
                                     i + 1 == original.size() || !finite(original[i + 1]));
        const bool isKept = k < kept.size() && (gap ? !finite(kept[k]) : kept[k] == original[i]);
        if (isKept) {
            ++k;
            previousKept = i;
            continue;
        }
        if (gap || runEnd) {
            return "point " + std::to_string(i) + " (a gap or the end of a run) is missing";
        }
        if (k >= kept.size() || previousKept < 0) {
            return "point " + std::to_string(i) + " has no kept point after it";
        }
        const double off = distanceToSegment(original[i], original[previousKept], kept[k]);
        if (off > 1.5 * tolerance + 1e-9) {
            return "point " + std::to_string(i) + " is " + std::to_string(off) +
                   " pixels from the line that replaces it";
        }
    }
    return k == kept.size() ? std::string() : "points were added";
}

TEST(ScreenCurve, LeavesOutOnlyPointsTheLinePassesWithinTheTolerance) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double tolerance = ScreenCurve::kTolerance;
    struct Case {
        const char* name;
        QVector<QPointF> points;
        qsizetype expectedAtMost;
        qsizetype expectedAtLeast;
    };
    std::vector<Case> cases;
    QVector<QPointF> straight;  // 4000 readings down one vertical line
    QVector<QPointF> wave;      // a smooth log, 0.2 pixels a reading
    QVector<QPointF> zigzag;    // a noisy log: every reading far from its neighbours
    for (int i = 0; i < 4000; ++i) {
        straight.push_back({120.0, 10.0 + 0.2 * i});
        wave.push_back({200.0 + 60.0 * std::sin(i / 150.0), 10.0 + 0.2 * i});
        zigzag.push_back({(i % 2 == 0 ? 100.0 : 160.0) + (i % 7), 10.0 + 0.2 * i});
    }
    cases.push_back({"straight", straight, 2, 2});
    cases.push_back({"wave", wave, 400, 20});
    cases.push_back({"zigzag", zigzag, 4000, 4000});
    // Along one line forth and back: the turning points stay, or the line would be too short.
    cases.push_back({"forth and back", {{0, 0}, {5, 0}, {10, 0}, {6, 0}, {2, 0}, {12, 0}}, 4, 4});
    // Points closer than the tolerance to where the run starts, then on.
    cases.push_back({"close start", {{0, 0}, {0.05, 0}, {0, 0.05}, {1, 1}, {2, 2}, {3, 3}}, 2, 2});
    // Gaps: none is bridged, each run keeps its ends, a lone point stays.
    QVector<QPointF> gapped = straight.mid(0, 100);
    gapped.push_back({none, none});
    gapped.push_back({50, 50});
    gapped.push_back({none, none});
    gapped.append(wave.mid(0, 300));
    cases.push_back({"gaps", gapped, 60, 7});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<QPointF> kept = SimplifiedPolyline(c.points, tolerance);
        EXPECT_EQ(faultOf(c.points, kept, tolerance), "");
        EXPECT_LE(kept.size(), c.expectedAtMost);
        EXPECT_GE(kept.size(), c.expectedAtLeast);
    }
    EXPECT_TRUE(SimplifiedPolyline({}, tolerance).isEmpty());
}

}  // namespace
}  // namespace strativa
