// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace strativa {

// The normalised soil behaviour type chart (Qtn against Fr, both axes logarithmic) as lines to
// draw: where its nine zones meet, traced from the equations NormalisedZone decides by, inside
// the chart's range.

inline constexpr double kChartFrLow = 0.1;  // Fr, %
inline constexpr double kChartFrHigh = 10.0;
inline constexpr double kChartQtnLow = 1.0;
inline constexpr double kChartQtnHigh = 1000.0;

struct ChartPoint {
    double Fr = 0.0;
    double Qtn = 0.0;
};

// One boundary: pieces of polyline, each a run of points in order along the line.
struct ChartBoundary {
    std::vector<std::vector<ChartPoint>> pieces;
};

// The boundaries: the Ic contours 1.31, 2.05, 2.60, 2.95 and 3.60 where they part zones 2 to 7
// (not inside zone 1, 8 or 9), zone 1's edge Qtn = 12 exp(-1.4 Fr), the edge of zones 8 and 9
// Qtn = 1/g with g = 0.005 (Fr - 1) - 0.0003 (Fr - 1)^2 - 0.002, and the line Fr = 4.5 that
// parts zone 8 from zone 9. Every point lies within the chart's range; a line's ends where it
// meets another boundary or the range are found to within 1e-9 of the logarithm.
const std::vector<ChartBoundary>& NormalisedChartBoundaries();

// A point inside each zone where its number can be written, zone 1..9 in order.
const std::vector<ChartPoint>& NormalisedChartZonePlaces();

}  // namespace strativa
