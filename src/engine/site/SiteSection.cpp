// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/site/SiteSection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/output/CsvTables.h"

namespace strativa {

namespace {

// Places a site's located soundings along a line on the map and writes the result as CSV.
// ProjectSite takes the caller's polyline or asks FittedLine for one, runs the placed soundings
// through project, drops those outside the band and then settles whether tops and bottoms are
// elevations or depths. That choice is made once for the whole section, after the band has been
// applied. SectionCsv needs the same site the section was made from, because the columns hold
// indices into its soundings.
struct Projection {
    double distance = 0.0;  // along the polyline
    double offset = 0.0;    // signed distance to the nearest point of the polyline
};

// The nearest point of the polyline; beyond its ends the end segments are taken as extended,
// so a sounding past the end lies at a distance before 0 or beyond the length.
Projection project(const std::vector<MapPoint>& line, const MapPoint& p) {
    Projection best;
    double bestDistance = std::numeric_limits<double>::infinity();
    double start = 0.0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double dx = line[i + 1].x - line[i].x;
        const double dy = line[i + 1].y - line[i].y;
        const double length = std::hypot(dx, dy);
        // A repeated vertex gives a segment without direction, and the unit vector below would
        // divide by zero.
        if (length == 0.0) {
            continue;
        }
        const double ux = dx / length;
        const double uy = dy / length;
        const double px = p.x - line[i].x;
        const double py = p.y - line[i].y;
        double t = px * ux + py * uy;
        const bool first = i == 0;
        const bool last = i + 2 == line.size();
        // Inner ends are clamped to the vertex, outer ends are not. With the line (0,0) to (10,0),
        // the point (-3,4) keeps t = -3 and so gets distance -3 and offset 4, the perpendicular
        // distance, not the 5 to the vertex.
        if (!(first && t < 0.0) && !(last && t > length)) {
            t = std::clamp(t, 0.0, length);
        }
        const double nx = px - t * ux;
        const double ny = py - t * uy;
        const double away = std::hypot(nx, ny);
        // Strictly less, so a point equally near two segments stays with the earlier one.
        if (away < bestDistance) {
            bestDistance = away;
            const double side = ux * py - uy * px;  // positive left of the direction
            best.distance = start + t;
            best.offset = side < 0.0 ? -away : away;
        }
        start += length;
    }
    return best;
}

double lengthOf(const std::vector<MapPoint>& line) {
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        length += std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y);
    }
    return length;
}

}  // namespace

std::optional<std::vector<MapPoint>> FittedLine(const std::vector<MapPoint>& points) {
    if (points.size() < 2) {
        return std::nullopt;
    }
    // Centred on the mean, so that national grid coordinates keep their centimetres.
    double mx = 0.0;
    double my = 0.0;
    for (const MapPoint& p : points) {
        mx += p.x;
        my += p.y;
    }
    mx /= static_cast<double>(points.size());
    my /= static_cast<double>(points.size());
    // The sums are not divided by the number of points, since the angle depends only on their
    // ratios.
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (const MapPoint& p : points) {
        sxx += (p.x - mx) * (p.x - mx);
        syy += (p.y - my) * (p.y - my);
        sxy += (p.x - mx) * (p.y - my);
    }
    if (sxx == 0.0 && syy == 0.0) {
        return std::nullopt;
    }
    // The direction of the largest spread: the principal axis of the scatter matrix.
    const double angle = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
    // For (0,0), (1,1), (2,2) all three sums are 2, so atan2(4, 0) is 90 degrees and its half
    // gives the 45 degree axis.
    double ux = std::cos(angle);
    double uy = std::sin(angle);
    // Oriented so that the line runs from the first sounding towards the last.
    const double firstToLast =
        (points.back().x - points.front().x) * ux + (points.back().y - points.front().y) * uy;
    if (firstToLast < 0.0) {
        ux = -ux;
        uy = -uy;
    }
    // The ends are the extreme projections over all points, so up to rounding no fitted point lies
    // before 0 or beyond the length.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const MapPoint& p : points) {
        const double t = (p.x - mx) * ux + (p.y - my) * uy;
        low = std::min(low, t);
        high = std::max(high, t);
    }
    return std::vector<MapPoint>{{mx + low * ux, my + low * uy}, {mx + high * ux, my + high * uy}};
}

SiteSection ProjectSite(const Site& site, std::optional<std::vector<MapPoint>> line,
                        std::optional<double> band) {
    SiteSection section;
    section.band = band;
    std::vector<MapPoint> placed;
    // Runs parallel to `placed`: which[k] is the index in site.soundings of placed[k].
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < site.soundings.size(); ++i) {
        const SiteSounding& s = site.soundings[i];
        if (s.placed) {
            placed.push_back({*s.header.x, *s.header.y});
            which.push_back(i);
        }
    }
    if (!line) {
        line = FittedLine(placed);
        if (!line) {
            if (placed.size() == 1) {
                // One sounding (or all at one place): a section of one column at distance 0.
                line = std::vector<MapPoint>{placed.front(), placed.front()};
            } else {
                return section;
            }
        }
    } else if (line->size() < 2 || lengthOf(*line) == 0.0) {
        throw std::invalid_argument("the section line needs two points or more, apart");
    }
    section.line = *line;
    section.length = lengthOf(*line);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const Projection at = section.length > 0.0 ? project(*line, placed[k]) : Projection{};
        // The band is the full width: with 50, an offset of 25 or -25 is still kept.
        if (band && std::abs(at.offset) > *band / 2.0) {
            continue;
        }
        // Top and bottom stay 0 until the list is complete, because their meaning depends on every
        // column kept.
        section.columns.push_back({which[k], at.distance, at.offset, 0.0, 0.0});
    }
    // One kept sounding without a surface level turns the whole section to depths, so that columns
    // never mix the two scales. The empty test is needed because all_of is true for no columns.
    section.byElevation =
        !section.columns.empty() &&
        std::all_of(section.columns.begin(), section.columns.end(), [&](const SectionColumn& c) {
            return site.soundings[c.sounding].header.surfaceLevel.has_value();
        });
    for (SectionColumn& c : section.columns) {
        const SiteSounding& s = site.soundings[c.sounding];
        const double surface = section.byElevation ? *s.header.surfaceLevel : 0.0;
        // With a surface level of 3.2 and depths 0.5 to 12, the column runs from 2.7 down to -8.8;
        // by depth it stays 0.5 to 12, so top is then the smaller number.
        c.top = section.byElevation ? surface - s.depthFrom : s.depthFrom;
        c.bottom = section.byElevation ? surface - s.depthTo : s.depthTo;
    }
    // Stable, so soundings at the same distance keep the site's order.
    std::stable_sort(
        section.columns.begin(), section.columns.end(),
        [](const SectionColumn& a, const SectionColumn& b) { return a.distance < b.distance; });
    return section;
}

std::string MetreText(double metres) {
    const double rounded = std::round(metres * 1e6) / 1e6;
    // The shortest form of a double needs far fewer than 64 characters. to_chars writes no
    // terminator, hence the string built from the pointer range; the zero test turns a rounded
    // -0.0 into plain 0.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded);
    return std::string(buffer, written.ptr);
}

std::string SectionCsv(const Site& site, const SiteSection& section) {
    const std::string vertical = section.byElevation ? "elevation" : "depth";
    std::string text = "name,file,distance,offset,top_" + vertical + ",bottom_" + vertical + '\n';
    for (const SectionColumn& c : section.columns) {
        const SiteSounding& s = site.soundings[c.sounding];
        text += CsvField(s.name) + ',' + CsvField(s.file) + ',' + MetreText(c.distance) + ',' +
                MetreText(c.offset) + ',' + MetreText(c.top) + ',' + MetreText(c.bottom) + '\n';
    }
    return text;
}

}  // namespace strativa
