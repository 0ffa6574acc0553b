// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page of a site: the map of the soundings beside the section along the line, drawn by one
// painter for the PDF and the page image.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace strativa {

struct SitePageLayer {
    double top = 0.0;  // on the section's vertical axis (elevation or depth, m)
    double bottom = 0.0;
    float sand = 0.0f;  // %; NaN for an empty layer
    float silt = 0.0f;
    float clay = 0.0f;
};

struct SitePageColumn {
    QString name;
    double distance = 0.0;
    std::vector<SitePageLayer> layers;
    std::vector<std::pair<double, float>> qc;  // (vertical, qc in MPa)
    std::optional<double> water;               // on the vertical axis
};

struct SitePagePoint {
    QString name;
    double x = 0.0;
    double y = 0.0;
    bool onSection = false;
};

struct SitePageData {
    QString title;    // header line: the site and its soundings
    QString details;  // header line: the line, the band, what is left out
    std::vector<SitePagePoint> points;
    std::vector<std::pair<double, double>> line;  // the section line on the map
    std::vector<SitePageColumn> columns;
    bool byElevation = false;
    QString system;  // the coordinate system, for the map's axes
    QString footerLeft;
    QString footerRight;
};

// Draws the page into `page` (device pixels at `dpi`).
void PaintSitePage(QPainter& painter, const QRectF& page, double dpi, const SitePageData& data);

// The page as a one-page A4 landscape PDF (the creation date stamped when given).
QByteArray RenderSitePdf(const SitePageData& data, std::optional<std::int64_t> creationTime);

}  // namespace strativa
