// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pages of a site: the map of the soundings beside the section along the line, drawn by one
// painter for the PDF and the page image. A long line runs over several pages: a page holds at
// most as many columns as fit kMinColumnPitchMm apart across its section, and the columns are
// shared evenly among the pages in order of distance; every page shows the map with its own
// stretch of the line and the same vertical axis.

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

class QPainter;

namespace strativa {

// The narrowest room a column (its bands and qc beside them) is given across the section.
inline constexpr double kMinColumnPitchMm = 8.0;
inline constexpr double kPointRadiusMm = 0.8;  // a sounding's dot on the map

// One band of a column: Zhang & Tumay's shares of a layer, or one zone of the soil behaviour
// type over consecutive readings.
struct SitePageLayer {
    double top = 0.0;  // on the section's vertical axis (elevation or depth, m)
    double bottom = 0.0;
    float sand = 0.0f;  // %; NaN for an empty layer
    float silt = 0.0f;
    float clay = 0.0f;
    int zone = 0;  // normalised soil behaviour type zone 1..9 (zone bands only)
};

struct SitePageColumn {
    QString name;
    double distance = 0.0;
    double top = 0.0;  // the sounding's shallowest and deepest reading on the vertical axis
    double bottom = 0.0;
    std::vector<SitePageLayer> layers;
    std::vector<std::pair<double, float>> qc;  // (vertical, qc in MPa)
    std::optional<double> water;               // on the vertical axis
    QString withoutBands;  // why the method gave no bands for it; empty when it did
};

struct SitePagePoint {
    QString name;
    double x = 0.0;
    double y = 0.0;
    int column = -1;  // its column of the section; -1 when it is not on the section
};

struct SitePageData {
    QString title;    // header line: the site and its soundings
    QString details;  // header line: the line, the band, what is left out
    std::vector<SitePagePoint> points;
    std::vector<std::pair<double, double>> line;  // the section line on the map
    std::vector<SitePageColumn> columns;
    bool byElevation = false;
    bool zones = false;  // the bands are soil behaviour type zones, else sand, silt and clay
    QString datum;       // the surface levels' datum ("NAP") where they all share one
    QString system;      // the coordinate system, for the map's axes
    QString footerLeft;
    QString footerRight;
};

// Where a point's label goes on the map: a box beside the point (nullopt: no room, left out),
// and whether it stands further off and wants a leader line to its point.
struct MapLabel {
    std::optional<QRectF> box;
    bool leader = false;
};

// Places the labels of `sizes` about their `points` in turn, greedily: the first of eight
// places round the point, then of two rings further off, that lies inside `room` and meets no
// point's dot (kPointRadiusMm), no label placed before it and nothing `drawn`.
std::vector<MapLabel> PlaceMapLabels(const std::vector<QPointF>& points,
                                     const std::vector<QSizeF>& sizes, const QRectF& room,
                                     const std::vector<QRectF>& drawn, double mm);

// A column of the section as its name's place sees it, in device units (y grows downwards):
// where its name would stand across (`own`), its top, and what it covers across.
struct SectionNameSpot {
    double own = 0.0;
    double top = 0.0;
    double left = 0.0;
    double right = 0.0;
};

// Where a column's name goes: upright, its middle at `centre` across and its foot at `foot`;
// `leader`: moved aside or up, to be joined to its column's top by a line; `shown`: false for
// one left out, as it would stand further aside than allowed.
struct SectionName {
    double centre = 0.0;
    double foot = 0.0;
    bool leader = false;
    bool shown = true;
};

// Places the names of the columns (`spots` from the left) in turn, each `textHeight` thick:
// above its column, clear of every column it passes over, moved aside where it would cover
// the name before it, but by no more than `furthest` (a name that would is left out and takes
// no room). `mm`: device units to a millimetre.
std::vector<SectionName> PlaceSectionNames(
    const std::vector<SectionNameSpot>& spots, double textHeight, double mm,
    double furthest = std::numeric_limits<double>::infinity());

// The columns of each page of the section, as [first, last) indices into `columns`, for pages
// `page` wide at `dpi`; one page (possibly empty) at the least.
std::vector<std::pair<std::size_t, std::size_t>> SiteSectionPages(const SitePageData& data,
                                                                  const QRectF& page, double dpi);

// Draws page `number` (from 0) of `pages` (SiteSectionPages) into `page` (device pixels at
// `dpi`).
void PaintSitePage(QPainter& painter, const QRectF& page, double dpi, const SitePageData& data,
                   const std::vector<std::pair<std::size_t, std::size_t>>& pages,
                   std::size_t number);

// The pages as an A4 landscape PDF (the creation date stamped when given).
QByteArray RenderSitePdf(const SitePageData& data, std::optional<std::int64_t> creationTime);

}  // namespace strativa
