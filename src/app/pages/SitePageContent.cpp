// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SitePageContent.h"

#include <string>

#include "engine/classification/methods/RobertsonMethod.h"

namespace strativa {

namespace {

// The datum of the surface levels, where every sounding on the section states the same one.
std::string sharedDatum(const Site& site, const SiteSection& section) {
    std::string datum;
    for (const SectionColumn& c : section.columns) {
        const std::string& own = site.soundings[c.sounding].header.surfaceDatum;
        // One sounding without a datum, or two that differ, leaves the whole section without one:
        // "A", "A", "B" gives an empty text, as does a section with no columns.
        if (own.empty() || (!datum.empty() && own != datum)) {
            return {};
        }
        datum = own;
    }
    return datum;
}

}  // namespace

// Walks the section's columns and their classified counterparts in step, then all soundings of the
// site for the map points; onSection carries the link from the first pass to the second. The
// header texts come last because they need the counts of both.
SitePageData SitePageDataOf(const Site& site, const SiteSection& section,
                            const std::vector<const SiteColumn*>& columns, std::string_view method,
                            bool lineGiven, std::size_t files) {
    SitePageData data;
    data.system = QString::fromStdString(site.system);
    data.byElevation = section.byElevation;
    data.zones = method == RobertsonMethod().key;
    data.datum = QString::fromStdString(sharedDatum(site, section));
    for (const auto& point : section.line) {
        data.line.emplace_back(point.x, point.y);
    }
    // Indexed by sounding; -1 stays for a sounding that gets no drawn column.
    std::vector<int> onSection(site.soundings.size(), -1);
    std::size_t failed = 0;
    std::size_t withoutBands = 0;
    for (std::size_t i = 0; i < section.columns.size() && i < columns.size(); ++i) {
        const SectionColumn& at = section.columns[i];
        const SiteColumn& classified = *columns[i];
        if (classified.failure) {
            ++failed;
            continue;
        }
        const SiteSounding& s = site.soundings[at.sounding];
        // The surface level is read without a check, so a section by elevation needs one for every
        // sounding drawn on it.
        const double surface = section.byElevation ? *s.header.surfaceLevel : 0.0;
        // Depths count downwards and elevations upwards: with the surface at 2.5, a depth of 4.0
        // becomes -1.5; on a section by depth it stays 4.0.
        const auto vertical = [&](double depth) {
            return section.byElevation ? surface - depth : depth;
        };
        SitePageColumn column;
        column.name = QString::fromStdString(s.name);
        column.distance = at.distance;
        // The column's ends are taken as the section gives them, while layers, qc and water are
        // depths that go through vertical().
        column.top = at.top;
        column.bottom = at.bottom;
        for (const SiteLayer& layer : classified.layers) {
            column.layers.push_back({vertical(layer.top), vertical(layer.bottom), layer.sand,
                                     layer.silt, layer.clay, layer.zone});
        }
        if (classified.withoutBands) {
            column.withoutBands = QString::fromStdString(*classified.withoutBands);
            ++withoutBands;
        }
        column.qc.reserve(classified.qc.size());
        for (const auto& [depth, qc] : classified.qc) {
            column.qc.emplace_back(vertical(depth), qc);
        }
        if (classified.waterDepth) {
            column.water = vertical(*classified.waterDepth);
        }
        // Taken before the push, the size is the index the column is about to get. It counts drawn
        // columns, not section columns: if the second of three failed, the third gets 1.
        onSection[at.sounding] = static_cast<int>(data.columns.size());
        data.columns.push_back(std::move(column));
    }
    std::size_t unplaced = 0;
    for (std::size_t i = 0; i < site.soundings.size(); ++i) {
        const SiteSounding& s = site.soundings[i];
        if (s.placed) {
            data.points.push_back(
                {QString::fromStdString(s.name), *s.header.x, *s.header.y, onSection[i]});
        } else {
            ++unplaced;
        }
    }
    // The first number includes unplaced soundings; the second leaves out columns that failed.
    data.title = QStringLiteral("Site: %1 soundings, %2 on the section")
                     .arg(site.soundings.size())
                     .arg(data.columns.size());
    QString details =
        QStringLiteral("Line %1 m long (%2)")
            .arg(section.length, 0, 'f', 1)
            .arg(lineGiven ? QStringLiteral("as given") : QStringLiteral("least-squares line"));
    details += section.band ? QStringLiteral(", band %1 m").arg(*section.band)
                            : QStringLiteral(", every placed sounding");
    // Each of these counts is named only when it is not zero.
    if (unplaced > 0) {
        details += QStringLiteral("; %1 unplaced").arg(unplaced);
    }
    if (!site.failures.empty()) {
        details += QStringLiteral("; %1 not loaded").arg(site.failures.size());
    }
    if (failed > 0) {
        details += QStringLiteral("; %1 not classified").arg(failed);
    }
    if (withoutBands > 0) {
        details += QStringLiteral("; %1 without bands").arg(withoutBands);
    }
    details += data.zones ? QStringLiteral("; Robertson soil behaviour type zones (SBTn)")
                          : QStringLiteral("; Zhang & Tumay sand, silt and clay");
    data.details = details;
    data.footerLeft = QStringLiteral("%1 files").arg(files);
    // The two literals are joined at compile time, so STRATIVA_VERSION must be a string literal.
    data.footerRight = QStringLiteral("Strativa " STRATIVA_VERSION);
    return data;
}

// Appends to the details, so it must come after SitePageDataOf, which sets them; a second call
// would add the note twice.
void NoteGivenWaterDepth(SitePageData& data, double depth, const QString& unit) {
    data.details += QStringLiteral("; water table at %1 %2 depth (given)").arg(depth).arg(unit);
}

}  // namespace strativa
