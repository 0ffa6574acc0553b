// SPDX-License-Identifier: GPL-3.0-or-later
// strativa-cli site: the soundings of a site as one table (--list), or projected onto a section
// line (--section), with the engine alone.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/Progress.h"
#include "cli/ReportProgram.h"
#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "engine/output/CsvTables.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/site/Site.h"
#include "engine/site/SiteSection.h"

namespace strativa {

namespace {

// Checks the options of the site command, loads its soundings and writes one CSV table to standard
// output. RunSiteCommand settles --line and --band before any file is loaded, so a bad value costs
// no reading, and then leaves a --pdf run to the report program. Otherwise it loads the site,
// warns of what failed or has no place, and writes either the list or the section. The helpers
// before it turn values into CSV text and the line's text into points; a UsageError thrown while
// parsing becomes a usage failure there.
std::string doubleText(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale: 0.1 gives "0.1". It adds no terminating zero, so the string is built
    // from the end it returns.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// An absent value leaves its field empty, which keeps it apart from a real 0, written as "0".
std::string optionalText(const std::optional<double>& value) {
    return value ? doubleText(*value) : std::string();
}

void writeOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

std::vector<MapPoint> parseLine(const std::string& text) {
    std::vector<double> numbers;
    std::size_t start = 0;
    // The bound includes the end of the text, so a trailing comma still yields a last, empty field
    // to parse: "1,2," is cut into "1", "2" and "".
    while (start <= text.size()) {
        // After the last comma find returns npos; min brings it back to the end of the text, so
        // the last number is cut like the others.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<double> value = ParseDouble(text.substr(start, comma - start));
        if (!value || !std::isfinite(*value)) {
            throw UsageError("--line needs x1,y1,x2,y2[,...] in numbers, not '" + text + "'");
        }
        numbers.push_back(*value);
        start = comma + 1;
    }
    // The numbers pair up as x and y: "0,0,100,0" gives the points (0, 0) and (100, 0), while two
    // or five numbers are refused.
    if (numbers.size() < 4 || numbers.size() % 2 != 0) {
        throw UsageError("--line needs two points or more: x1,y1,x2,y2[,...], not '" + text + "'");
    }
    std::vector<MapPoint> line;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        line.push_back({numbers[i], numbers[i + 1]});
    }
    return line;
}

std::string listCsv(const Site& site) {
    std::string text =
        "name,file,format,x,y,crs,surface_level,depth_from,depth_to,readings,u2,warnings\n";
    for (const SiteSounding& s : site.soundings) {
        std::vector<std::string> warnings = s.warnings;
        if (!s.placed) {
            // The reason for having no place goes ahead of the reader's warnings, in a copy, so
            // the site itself stays unchanged.
            warnings.insert(warnings.begin(), "unplaced: " + s.unplaced);
        }
        text += CsvField(s.name) + ',' + CsvField(s.file) + ',' + CsvField(s.format) + ',' +
                optionalText(s.header.x) + ',' + optionalText(s.header.y) + ',' +
                CsvField(s.header.coordinateSystem) + ',' + optionalText(s.header.surfaceLevel) +
                ',' + MetreText(s.depthFrom) + ',' + MetreText(s.depthTo) + ',' +
                std::to_string(s.readings.size()) + ',' + (s.header.hasU2 ? "yes" : "no") + ',' +
                CsvField(joined(warnings)) + '\n';
    }
    // A file that could not be loaded keeps its row, empty but for its name and the reason.
    for (const SiteFailure& f : site.failures) {
        // A failure within a file is named by its location; one without a location takes the file
        // name without its folders.
        const std::string name =
            f.location.empty() ? std::filesystem::path(f.file).filename().string() : f.location;
        // Ten commas leave the nine columns between file and warnings empty. A column added there
        // in the header needs one more comma here.
        text += CsvField(name) + ',' + CsvField(f.file) + ",,,,,,,,,," +
                CsvField("not loaded: " + f.reason) + '\n';
    }
    return text;
}

}  // namespace

int RunSiteCommand(const CliOptions& options) {
    const std::vector<std::string>& files = options.files;  // with --folder's and --files-from's
    std::optional<std::vector<MapPoint>> line;
    std::optional<double> band;
    try {
        if (const auto given = options.extra.find("--line"); given != options.extra.end()) {
            line = parseLine(given->second);
        }
        if (const auto given = options.extra.find("--band"); given != options.extra.end()) {
            band = ParseDouble(given->second);
            if (!band || !std::isfinite(*band) || *band <= 0.0) {
                throw UsageError("--band needs a width in m above 0, not '" + given->second + "'");
            }
        }
    } catch (const UsageError& error) {
        return UsageFailure(error.what());
    }
    if (options.extra.count("--pdf") != 0) {
        // The page is drawn by the report program; the options are checked already.
        return RunSiteReportProgram(options);
    }
    Progress progress(files.size());
    SiteRunControl control;
    // Loading reports no count of failures here, so 0 is shown; the failures are printed as
    // warnings once the site is loaded.
    control.progress = [&](std::size_t done, std::size_t) { progress.show(done, 0); };
    const Site site = LoadSite(files, LoadOptionsOf(options), control);
    progress.clear();
    for (const SiteFailure& f : site.failures) {
        PrintWarning(f.file + (f.location.empty() ? "" : " (" + f.location + ")") +
                     ": not loaded: " + f.reason);
    }
    for (const SiteSounding& s : site.soundings) {
        if (!s.placed) {
            PrintWarning(s.name + " (" + s.file + "): unplaced: " + s.unplaced);
        }
    }
    // Some failed files are only warned of; the run fails when no sounding at all was loaded.
    if (site.soundings.empty()) {
        PrintError("no sounding of the site could be loaded");
        return kExitFailure;
    }
    if (options.extra.count("--list") != 0) {
        writeOut(listCsv(site));
        return kExitOk;
    }
    SiteSection section;
    try {
        // An absent line or band is passed on as such. An invalid_argument thrown here is reported
        // as a usage failure of --line.
        section = ProjectSite(site, line, band);
    } catch (const std::invalid_argument& error) {
        return UsageFailure(std::string("--line: ") + error.what());
    }
    if (section.columns.empty()) {
        PrintError("no placed sounding lies on the section line");
        return kExitFailure;
    }
    writeOut(SectionCsv(site, section));
    return kExitOk;
}

}  // namespace strativa
