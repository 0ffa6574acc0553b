// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/SiteReport.h"

#include <QApplication>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/SitePage.h"
#include "app/pages/SitePageContent.h"
#include "app/shell/QtStartup.h"
#include "cli/CliCommands.h"
#include "cli/Progress.h"
#include "cli/SoundingPipeline.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/output/OutputFiles.h"
#include "engine/output/SourceDate.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/site/Site.h"
#include "engine/site/SiteColumns.h"
#include "engine/site/SiteSection.h"
#include "engine/workspace/ConversionConstants.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// Reads the text of --line as one flat run of numbers split at commas, then pairs them into
// points: "0,0,50,20" gives (0,0) and (50,20). Without the option the result is nullopt, which
// ProjectSite can tell apart from a line that was given.
std::optional<std::vector<MapPoint>> lineOption(const CliOptions& options) {
    const auto given = options.extra.find("--line");
    if (given == options.extra.end()) {
        return std::nullopt;
    }
    // strativa-cli has checked the text.
    std::vector<double> numbers;
    std::size_t start = 0;
    // The test is <= so that the field after the last comma is read as well. For "1,2" (size 3)
    // start goes 0, 2, 4: the missing second comma counts as position 3, and 4 ends the loop.
    while (start <= given->second.size()) {
        const std::size_t comma = std::min(given->second.find(',', start), given->second.size());
        // A field that is no number becomes 0.0 instead of being skipped, so the numbers after it
        // keep their place in the pairs.
        numbers.push_back(ParseDouble(given->second.substr(start, comma - start)).value_or(0.0));
        start = comma + 1;
    }
    std::vector<MapPoint> line;
    // A number without a partner at the end is dropped: three numbers make one point.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        line.push_back({numbers[i], numbers[i + 1]});
    }
    return line;
}

// The site's soundings loaded on every processor, with the progress line of the batch runs.
Site loadSite(const CliOptions& options) {
    Progress progress(options.files.size());
    SiteRunControl control;
    // The callback holds `progress` by reference, so that object has to outlive the LoadSite call.
    control.progress = [&](std::size_t done, std::size_t) { progress.show(done, 0); };
    Site site = LoadSite(options.files, LoadOptionsOf(options), control);
    progress.clear();
    return site;
}

}  // namespace

// Refuses bad settings and outputs before the slow work, and writes the file as the very last
// step. Soundings that fail to load, to be placed or to be classified are only warned about and
// leave the exit status as it is. The options must contain --pdf, since at() throws without it.
int RunSiteReport(const CliOptions& options) {
    const std::string pdf = options.extra.at("--pdf");
    const SourceDate sourceDate = SourceDateFromEnvironment();
    if (!sourceDate.error.empty()) {
        PrintError(sourceDate.error);
        return kExitUsage;
    }
    if (const WriteOutcome checked = CheckOutputTargets({pdf}, options.files); !checked.ok()) {
        PrintError(checked.message());
        return kExitFailure;
    }
    std::optional<double> band;
    if (const auto given = options.extra.find("--band"); given != options.extra.end()) {
        // The band stays empty when the option is missing and also when its text is no number.
        band = ParseDouble(given->second);
    }
    // Drawn off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Must come before the QApplication is built, which picks its platform then; a platform
        // already set in the environment is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "strativa-cli";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    FinishQtStartup();
    const Site site = loadSite(options);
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
    // Unplaced soundings still count here: a site where none is placed goes on to ProjectSite.
    if (site.soundings.empty()) {
        PrintError("no sounding of the site could be loaded");
        return kExitFailure;
    }
    SiteSection section;
    try {
        section = ProjectSite(site, lineOption(options), band);
    } catch (const std::invalid_argument& error) {
        PrintError(std::string("--line: ") + error.what());
        return kExitUsage;
    }
    // Each column classified as `classify` does it, on every processor.
    SiteClassifyOptions classify;
    if (const auto method = options.extra.find("--method"); method != options.extra.end()) {
        classify.method = method->second;  // strativa-cli has checked the key
    }
    classify.graphUnits = options.graphUnits;
    classify.graphUnitsGiven = options.graphUnitsGiven;
    classify.factors = ConeFactors{options.tipFactor, options.sleeveFactor};
    classify.choices = MethodChoicesOf(options);
    // Indexes into site.soundings in the order of the section's columns. The loop below relies on
    // columns[i] belonging to projected[i].
    std::vector<std::size_t> projected;
    for (const SectionColumn& c : section.columns) {
        projected.push_back(c.sounding);
    }
    const std::vector<SiteColumn> columns =
        ClassifySiteSoundings(site, projected, classify, {}, nullptr);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const SiteSounding& s = site.soundings[projected[i]];
        // Reading warnings are printed only for soundings on the section.
        for (const std::string& warning : s.warnings) {
            PrintWarning(s.file + ": " + warning);
        }
        if (columns[i].failure) {
            PrintWarning(s.name + " (" + s.file +
                         "): left off the section: " + *columns[i].failure);
        } else if (columns[i].withoutBands) {
            // The hint to give a water depth is added only when the column has none; with a known
            // depth, something else kept the bands away.
            PrintWarning(s.name + " (" + s.file +
                         "): drawn without bands: " + *columns[i].withoutBands +
                         (columns[i].waterDepth ? "" : " (give it with --water-depth D)"));
        }
    }
    // Points into `columns`, which must stay unchanged while this list is in use. Failed columns
    // are included too.
    std::vector<const SiteColumn*> onSection;
    for (const SiteColumn& column : columns) {
        onSection.push_back(&column);
    }
    SitePageData data = SitePageDataOf(site, section, onSection, classify.method,
                                       options.extra.count("--line") != 0, options.files.size());
    // The depth is labelled in feet only when English units were asked for explicitly; otherwise
    // it is labelled in metres.
    if (classify.choices.waterDepth) {
        NoteGivenWaterDepth(data, *classify.choices.waterDepth,
                            options.graphUnitsGiven && options.graphUnits == Units::English
                                ? QStringLiteral("ft")
                                : QStringLiteral("m"));
    }
    // The whole page is drawn in memory first, so a drawing error leaves the target file
    // untouched.
    QByteArray bytes;
    try {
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
