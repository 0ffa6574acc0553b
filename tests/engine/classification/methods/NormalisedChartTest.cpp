// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/methods/NormalisedChart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/classification/methods/RobertsonSbt.h"

namespace strativa {
namespace {

double IndexAt(const ChartPoint& p) {
    const double a = 3.47 - std::log10(p.Qtn);
    const double b = std::log10(p.Fr) + 1.22;
    return std::sqrt(a * a + b * b);
}

int ZoneAt(double Fr, double Qtn) {
    return NormalisedZone(Fr, Qtn, IndexAt({Fr, Qtn}));
}

TEST(NormalisedChart, EveryBoundaryLiesOnItsEquationInsideTheChart) {
    const std::vector<ChartBoundary>& lines = NormalisedChartBoundaries();
    ASSERT_EQ(lines.size(), 8u);
    const double contours[] = {1.31, 2.05, 2.60, 2.95, 3.60};
    for (std::size_t b = 0; b < lines.size(); ++b) {
        ASSERT_FALSE(lines[b].pieces.empty()) << b;
        for (const auto& piece : lines[b].pieces) {
            ASSERT_GE(piece.size(), 2u) << b;
            for (const ChartPoint& p : piece) {
                EXPECT_TRUE(p.Fr >= 0.1 && p.Fr <= 10.0 && p.Qtn >= 1.0 && p.Qtn <= 1000.0) << b;
                if (b < 5) {
                    EXPECT_NEAR(IndexAt(p), contours[b], 1e-9) << b;
                } else if (b == 5) {
                    EXPECT_NEAR(p.Qtn, 12.0 * std::exp(-1.4 * p.Fr), 1e-9 * p.Qtn);
                } else if (b == 6) {
                    const double f = p.Fr - 1.0;
                    EXPECT_NEAR(p.Qtn * (0.005 * f - 0.0003 * f * f - 0.002), 1.0, 1e-9);
                } else {
                    EXPECT_EQ(p.Fr, 4.5);
                }
            }
        }
    }
}

// Just above and just below a line the chart gives the two zones the line parts.
TEST(NormalisedChart, EachLinePartsTheZonesOnEitherSide) {
    const struct {
        std::size_t line;
        int above;
        int below;
    } cases[] = {{0, 7, 6}, {1, 6, 5}, {2, 5, 4}, {3, 4, 3}, {4, 3, 2}};
    const std::vector<ChartBoundary>& lines = NormalisedChartBoundaries();
    for (const auto& c : cases) {
        int checked = 0;
        for (const auto& piece : lines[c.line].pieces) {
            // The ends touch another zone's edge; the points between them part two zones.
            for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
                const ChartPoint& p = piece[i];
                if (ZoneAt(p.Fr, p.Qtn * 1.001) != c.above ||
                    ZoneAt(p.Fr, p.Qtn / 1.001) != c.below) {
                    // Near a corner the neighbour on one side is zone 1, 8 or 9.
                    const auto edge = [](int zone) { return zone == 1 || zone == 8 || zone == 9; };
                    EXPECT_TRUE(edge(ZoneAt(p.Fr, p.Qtn * 1.01)) ||
                                edge(ZoneAt(p.Fr, p.Qtn / 1.01)))
                        << c.line << " at Fr " << p.Fr << " Qtn " << p.Qtn;
                    continue;
                }
                ++checked;
            }
        }
        EXPECT_GT(checked, 20) << c.line;
    }
    // Zone 1's edge, the edge of 8 and 9 and the line between them.
    for (const ChartPoint& p : lines[5].pieces.front()) {
        if (p.Qtn > 1.01) {
            EXPECT_EQ(ZoneAt(p.Fr, p.Qtn / 1.001), 1) << p.Fr;
        }
    }
    for (const ChartPoint& p : lines[6].pieces.front()) {
        EXPECT_EQ(ZoneAt(p.Fr, std::min(1000.0, p.Qtn * 1.001)), p.Fr <= 4.5 ? 8 : 9) << p.Fr;
    }
    EXPECT_EQ(ZoneAt(4.49, 500.0), 8);
    EXPECT_EQ(ZoneAt(4.51, 500.0), 9);
}

// A contour ends where it meets zone 1's edge or the edge of zones 8 and 9, not a step short.
TEST(NormalisedChart, ContoursEndOnTheEdgesTheyMeet) {
    const auto& contour = NormalisedChartBoundaries()[4].pieces.front();  // Ic = 3.60
    const ChartPoint& first = contour.front();
    EXPECT_NEAR(first.Qtn, 12.0 * std::exp(-1.4 * first.Fr), 1e-6 * first.Qtn);
    const auto& upper = NormalisedChartBoundaries()[1].pieces.back();  // Ic = 2.05
    const ChartPoint& last = upper.back();
    const double f = last.Fr - 1.0;
    EXPECT_NEAR(last.Qtn * (0.005 * f - 0.0003 * f * f - 0.002), 1.0, 1e-6);
}

TEST(NormalisedChart, EachZonesPlaceLiesInThatZone) {
    const std::vector<ChartPoint>& places = NormalisedChartZonePlaces();
    ASSERT_EQ(places.size(), 9u);
    for (int zone = 1; zone <= 9; ++zone) {
        const ChartPoint& p = places[static_cast<std::size_t>(zone - 1)];
        EXPECT_EQ(ZoneAt(p.Fr, p.Qtn), zone);
    }
}

}  // namespace
}  // namespace strativa
