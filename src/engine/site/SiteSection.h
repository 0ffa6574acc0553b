// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The section of a site: the placed soundings projected onto a line on the map, each at its
// distance along the line, drawn by elevation where every one of them has a surface level.

#include <optional>
#include <string>
#include <vector>

#include "engine/site/Site.h"

namespace strativa {

struct MapPoint {
    double x = 0.0;
    double y = 0.0;
};

// One projected sounding: its index in the site's soundings, the distance along the line from
// its start and the offset from the line (positive left of the line's direction).
struct SectionColumn {
    std::size_t sounding = 0;
    double distance = 0.0;
    double offset = 0.0;
    // Top and bottom of the column: elevations (surface level minus depth) when the section is
    // by elevation, else depths.
    double top = 0.0;
    double bottom = 0.0;
};

struct SiteSection {
    std::vector<MapPoint> line;          // the polyline, its start first
    std::optional<double> band;          // half of it either side; unset: every placed sounding
    std::vector<SectionColumn> columns;  // by distance
    bool byElevation = false;            // every projected sounding has a surface level
    double length = 0.0;                 // of the polyline
};

// The orthogonal least-squares line through the points (the direction of their largest spread),
// from the first point's projection to the last's along it. Nullopt for fewer than two
// distinct points.
std::optional<std::vector<MapPoint>> FittedLine(const std::vector<MapPoint>& points);

// Projects the site's placed soundings onto the polyline (each onto its nearest segment): those
// within `band` metres in all (band / 2 either side) or, without a band, all of them. Without a
// line the fitted line through the placed soundings is taken. Throws std::invalid_argument for a
// line of fewer than two points or of no length.
SiteSection ProjectSite(const Site& site, std::optional<std::vector<MapPoint>> line,
                        std::optional<double> band);

// A distance or level computed from the file's values, to the micrometre: 1.48, not
// 1.4800000000000002.
std::string MetreText(double metres);

// The section as CSV: name,file,distance,offset,top_V,bottom_V, V "elevation" or "depth".
std::string SectionCsv(const Site& site, const SiteSection& section);

}  // namespace strativa
