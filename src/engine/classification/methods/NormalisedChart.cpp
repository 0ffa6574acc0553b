// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/methods/NormalisedChart.h"

#include <cmath>
#include <functional>
#include <optional>

#include "engine/classification/methods/RobertsonSbt.h"

namespace strativa {

namespace {

// A line of the chart by a parameter t: its point at t, or nothing where it has none.
using Curve = std::function<std::optional<ChartPoint>(double t)>;
// Whether a point of the line is drawn.
using Drawn = std::function<bool(const ChartPoint&)>;

constexpr int kSteps = 600;
constexpr double kEndTolerance = 1e-9;

bool InRange(const ChartPoint& p) {
    return p.Fr >= kChartFrLow && p.Fr <= kChartFrHigh && p.Qtn >= kChartQtnLow &&
           p.Qtn <= kChartQtnHigh;
}

double G(double Fr) {
    const double f = Fr - 1.0;
    return 0.005 * f - 0.0003 * f * f - 0.002;
}

// The line from t0 to t1 in even steps, cut into pieces where it is not drawn; each piece's ends
// are refined by halving the step across which being drawn changes.
ChartBoundary Trace(const Curve& curve, double t0, double t1, const Drawn& drawn) {
    const auto shown = [&](double t) -> std::optional<ChartPoint> {
        const std::optional<ChartPoint> p = curve(t);
        return p && InRange(*p) && drawn(*p) ? p : std::nullopt;
    };
    // The last t between `in` (drawn) and `out` (not drawn) at which the line is drawn.
    const auto edge = [&](double in, double out) {
        while (std::fabs(out - in) > kEndTolerance) {
            const double mid = 0.5 * (in + out);
            (shown(mid) ? in : out) = mid;
        }
        return *shown(in);
    };
    ChartBoundary boundary;
    std::vector<ChartPoint> piece;
    double previous = t0;
    bool previousShown = false;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = t0 + (t1 - t0) * i / kSteps;
        const std::optional<ChartPoint> p = shown(t);
        if (p && !previousShown && i > 0) {
            piece.push_back(edge(t, previous));
        }
        if (!p && previousShown) {
            piece.push_back(edge(previous, t));
        }
        if (p) {
            piece.push_back(*p);
        } else if (!piece.empty()) {
            boundary.pieces.push_back(std::move(piece));
            piece.clear();
        }
        previous = t;
        previousShown = p.has_value();
    }
    if (!piece.empty()) {
        boundary.pieces.push_back(std::move(piece));
    }
    return boundary;
}

std::vector<ChartBoundary> MakeBoundaries() {
    const double logLow = std::log10(kChartFrLow);
    const double logHigh = std::log10(kChartFrHigh);
    std::vector<ChartBoundary> boundaries;
    for (const double ic : {1.31, 2.05, 2.60, 2.95, 3.60}) {
        // Ic = sqrt((3.47 - log Qtn)^2 + (log Fr + 1.22)^2), on its branch below Qtn = 10^3.47.
        const Curve contour = [ic](double logFr) -> std::optional<ChartPoint> {
            const double x = logFr + 1.22;
            if (std::fabs(x) > ic) {
                return std::nullopt;
            }
            return ChartPoint{std::pow(10.0, logFr),
                              std::pow(10.0, 3.47 - std::sqrt(ic * ic - x * x))};
        };
        // A contour parts two of zones 2 to 7 only outside zones 1, 8 and 9.
        const Drawn parts = [ic](const ChartPoint& p) {
            const int zone = NormalisedZone(p.Fr, p.Qtn, ic);
            return zone != 1 && zone != 8 && zone != 9;
        };
        boundaries.push_back(Trace(contour, logLow, logHigh, parts));
    }
    const Drawn always = [](const ChartPoint&) { return true; };
    boundaries.push_back(Trace(
        [](double logFr) {
            const double Fr = std::pow(10.0, logFr);
            return std::optional<ChartPoint>(ChartPoint{Fr, 12.0 * std::exp(-1.4 * Fr)});
        },
        logLow, logHigh, always));
    boundaries.push_back(Trace(
        [](double logFr) -> std::optional<ChartPoint> {
            const double Fr = std::pow(10.0, logFr);
            const double g = G(Fr);
            return g > 0.0 ? std::optional<ChartPoint>(ChartPoint{Fr, 1.0 / g}) : std::nullopt;
        },
        logLow, logHigh, always));
    boundaries.push_back({{{ChartPoint{4.5, 1.0 / G(4.5)}, ChartPoint{4.5, kChartQtnHigh}}}});
    return boundaries;
}

}  // namespace

const std::vector<ChartBoundary>& NormalisedChartBoundaries() {
    static const std::vector<ChartBoundary> kBoundaries = MakeBoundaries();
    return kBoundaries;
}

const std::vector<ChartPoint>& NormalisedChartZonePlaces() {
    static const std::vector<ChartPoint> kPlaces{
        {0.3, 2.5},   {6.0, 1.5},   {3.0, 4.0},   {1.5, 12.0},  {0.8, 40.0},
        {0.5, 150.0}, {0.2, 600.0}, {3.0, 500.0}, {7.0, 300.0},
    };
    return kPlaces;
}

}  // namespace strativa
