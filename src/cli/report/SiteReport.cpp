// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/SiteReport.h"

#include <QApplication>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/SitePage.h"
#include "app/shell/QtStartup.h"
#include "cli/CliCommands.h"
#include "cli/SoundingPipeline.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/output/OutputFiles.h"
#include "engine/output/SourceDate.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/site/Site.h"
#include "engine/site/SiteSection.h"
#include "engine/workspace/ConversionConstants.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// Turns a set of sounding files into one PDF page with a site map and a section. RunSiteReport
// runs the steps in order: it loads the site, projects it onto the line that lineOption reads or
// onto a fitted one, has columnOf classify each projected sounding, and writes the finished bytes.
// The section's byElevation flag sets the vertical axis for the whole page, elevations or depths.
// A single sounding that cannot be loaded, placed or classified costs a warning and a note on the
// page, while problems that concern the whole page end the run with an exit code.
std::optional<std::vector<MapPoint>> lineOption(const CliOptions& options) {
    const auto given = options.extra.find("--line");
    if (given == options.extra.end()) {
        return std::nullopt;
    }
    // strativa-cli has checked the text.
    std::vector<double> numbers;
    std::size_t start = 0;
    // The test is <= so that an empty field after a trailing comma still counts as a field. For
    // "10,20,30,40" start takes the values 0, 3, 6 and 9; the last search finds no comma, min
    // turns npos into the length 11, and start becomes 12, which ends the loop.
    while (start <= given->second.size()) {
        const std::size_t comma = std::min(given->second.find(',', start), given->second.size());
        numbers.push_back(ParseDouble(given->second.substr(start, comma - start)).value_or(0.0));
        start = comma + 1;
    }
    std::vector<MapPoint> line;
    // Numbers are taken in pairs, x then y. The bound i + 1 keeps an unpaired last number from
    // being read past the end; it is dropped.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        line.push_back({numbers[i], numbers[i + 1]});
    }
    return line;
}

// The column of one sounding: it is read and classified as `classify` does it, its layers and
// readings put on the section's vertical axis.
std::optional<std::string> columnOf(const CliOptions& options, const SiteSounding& s,
                                    const SectionColumn& at, bool byElevation,
                                    SitePageColumn& column) {
    // Works on a copy narrowed to this one file and location, because the caller's options still
    // list the whole site and are used again for the next sounding.
    CliOptions one = options;
    one.file = s.file;
    one.files = {s.file};
    if (!s.location.empty()) {
        one.extra["--location"] = s.location;
    }
    auto ws = std::make_unique<Workspace>();
    if (const auto failure = PrepareSounding(one, *ws)) {
        return failure;
    }
    MethodResults results;
    const ClassifyOutcome outcome =
        RunMethod("zhang-tumay", {*ws, ws.get(), MethodChoicesOf(options)}, results);
    if (!outcome.ok()) {
        return outcome.message;
    }
    // Depths in the workspace times this factor are metres. The sounding's depthFrom and depthTo
    // are divided by it further down, so that vertical can multiply them back like any other
    // depth.
    const double toMetres = ws->GraphUnits == kGraphUnitsEnglish ? kMetresPerFoot : 1.0;
    // The surface level is read without a check, so byElevation may be true only when this
    // sounding has one. With the surface at 12.0, a depth of 1.5 m goes to 10.5.
    const double surface = byElevation ? *s.header.surfaceLevel : 0.0;
    const auto vertical = [&](double depth) {
        return byElevation ? surface - depth * toMetres : depth * toMetres;
    };
    column.name = QString::fromStdString(s.name);
    column.distance = at.distance;
    const ResultColumn* depth = results.find("depth");
    const ResultColumn* sand = results.find("sand");
    const ResultColumn* silt = results.find("silt");
    const ResultColumn* clay = results.find("clay");
    // When one of the four results is absent, the column still counts as a success and carries its
    // readings and water level, only without layers.
    if (depth && sand && silt && clay) {
        // A layer's depth is its middle; it reaches half way to its neighbours.
        const int n = depth->values.size();
        // Middles at 0.05, 0.15 and 0.25 give layer 2 the interval 0.10 to 0.20. The first and
        // last layers lack a neighbour on one side and end at the sounding's own depth limits
        // instead.
        for (int k = 1; k <= n; ++k) {
            const double d = depth->values(k);
            const double up = k > 1 ? (d + depth->values(k - 1)) / 2.0 : s.depthFrom / toMetres;
            const double down = k < n ? (d + depth->values(k + 1)) / 2.0 : s.depthTo / toMetres;
            column.layers.push_back(
                {vertical(up), vertical(down), sand->values(k), silt->values(k), clay->values(k)});
        }
    }
    // qc in MPa beside the column.
    const double toMpa = ws->GraphUnits == kGraphUnitsEnglish ? 0.09576052 : 1.0;
    for (int i = 1; i <= ws->NumPoints; ++i) {
        column.qc.emplace_back(vertical(ws->Depth(i)), static_cast<float>(ws->QTip(i) * toMpa));
    }
    // A level is used only when it can be related to the axis: as a depth below the surface, or as
    // an elevation in the same datum as the surface level. Otherwise column.water is left
    // untouched.
    if (s.header.waterLevel) {
        if (s.header.waterLevelReference == "below surface") {
            column.water = byElevation ? surface - *s.header.waterLevel : *s.header.waterLevel;
        } else if (byElevation && s.header.waterLevelReference == s.header.surfaceDatum) {
            column.water = *s.header.waterLevel;
        } else if (!byElevation && s.header.surfaceLevel &&
                   s.header.waterLevelReference == s.header.surfaceDatum) {
            // Surface 12.0 and water at elevation 10.5 give a depth of 1.5.
            column.water = *s.header.surfaceLevel - *s.header.waterLevel;
        }
    }
    return std::nullopt;
}

}  // namespace

int RunSiteReport(const CliOptions& options) {
    // at() throws when the key is absent, so callers must come here only with --pdf given.
    const std::string pdf = options.extra.at("--pdf");
    const SourceDate sourceDate = SourceDateFromEnvironment();
    if (!sourceDate.error.empty()) {
        PrintError(sourceDate.error);
        return kExitUsage;
    }
    // Checked before the soundings are loaded, so a refused output target is reported before the
    // long work starts.
    if (const WriteOutcome checked = CheckOutputTargets({pdf}, options.files); !checked.ok()) {
        PrintError(checked.message());
        return kExitFailure;
    }
    std::optional<double> band;
    if (const auto given = options.extra.find("--band"); given != options.extra.end()) {
        band = ParseDouble(given->second);
    }
    // Drawn off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // This has to be set before QApplication is constructed, because the constructor selects
        // the platform plugin. A value already in the environment is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both must
    // outlast it; static storage ensures that.
    static int argc = 1;
    static char name[] = "strativa-cli";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    FinishQtStartup();
    const Site site = LoadSite(options.files, LoadOptionsOf(options));
    for (const SiteFailure& f : site.failures) {
        PrintWarning(f.file + (f.location.empty() ? "" : " (" + f.location + ")") +
                     ": not loaded: " + f.reason);
    }
    int unplaced = 0;
    for (const SiteSounding& s : site.soundings) {
        if (!s.placed) {
            ++unplaced;
            PrintWarning(s.name + " (" + s.file + "): unplaced: " + s.unplaced);
        }
    }
    if (site.soundings.empty()) {
        PrintError("no sounding of the site could be loaded");
        return kExitFailure;
    }
    SiteSection section;
    try {
        // An empty line option leaves the choice of line to ProjectSite, and an empty band sets no
        // limit on distance. A line it rejects is treated as a usage error, not as a failure of
        // the data.
        section = ProjectSite(site, lineOption(options), band);
    } catch (const std::invalid_argument& error) {
        PrintError(std::string("--line: ") + error.what());
        return kExitUsage;
    }
    SitePageData data;
    data.system = QString::fromStdString(site.system);
    data.byElevation = section.byElevation;
    for (const auto& point : section.line) {
        data.line.emplace_back(point.x, point.y);
    }
    // Indexed like site.soundings. It is set only after a column succeeds, so the map tells
    // soundings drawn on the section from those merely projected onto it.
    std::vector<bool> onSection(site.soundings.size(), false);
    int failed = 0;
    for (const SectionColumn& c : section.columns) {
        SitePageColumn column;
        const SiteSounding& s = site.soundings[c.sounding];
        if (const auto failure = columnOf(options, s, c, section.byElevation, column)) {
            PrintWarning(s.name + " (" + s.file + "): left off the section: " + *failure);
            ++failed;
            // Leaves the partly filled column behind; it is local to this pass and never reaches
            // the page.
            continue;
        }
        onSection[c.sounding] = true;
        data.columns.push_back(std::move(column));
    }
    for (std::size_t i = 0; i < site.soundings.size(); ++i) {
        const SiteSounding& s = site.soundings[i];
        // The placed flag guards the unchecked reads of x and y below.
        if (s.placed) {
            data.points.push_back(
                {QString::fromStdString(s.name), *s.header.x, *s.header.y, onSection[i]});
        }
    }
    // The first number counts loaded soundings, the second the columns really drawn. With 6
    // loaded, 5 projected and 1 of those failing, the title says 6 soundings, 4 on the section,
    // and the details add "1 not classified".
    data.title = QStringLiteral("Site: %1 soundings, %2 on the section")
                     .arg(site.soundings.size())
                     .arg(data.columns.size());
    QString details =
        QStringLiteral("Line %1 m long (%2)")
            .arg(section.length, 0, 'f', 1)
            .arg(options.extra.count("--line") ? QStringLiteral("as given")
                                               : QStringLiteral("least-squares line"));
    details +=
        band ? QStringLiteral(", band %1 m").arg(*band) : QStringLiteral(", every placed sounding");
    if (unplaced > 0) {
        details += QStringLiteral("; %1 unplaced").arg(unplaced);
    }
    if (!site.failures.empty()) {
        details += QStringLiteral("; %1 not loaded").arg(site.failures.size());
    }
    if (failed > 0) {
        details += QStringLiteral("; %1 not classified").arg(failed);
    }
    details += QStringLiteral("; Zhang & Tumay sand, silt and clay");
    data.details = details;
    data.footerLeft = QStringLiteral("%1 files").arg(options.files.size());
    data.footerRight = QStringLiteral("Strativa " STRATIVA_VERSION);
    QByteArray bytes;
    try {
        // The page is completed in memory first, so a drawing error returns before the output file
        // is written.
        bytes = RenderSitePdf(data, sourceDate.seconds);
    } catch (const RuntimeError& error) {
        PrintError(std::string("Could not draw the page: ") + error.what());
        return kExitFailure;
    }
    if (const WriteOutcome written =
            WriteFileAtomically(pdf, std::string_view(bytes.data(), bytes.size()));
        !written.ok()) {
        PrintError("Could not write " + written.message());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace strativa
