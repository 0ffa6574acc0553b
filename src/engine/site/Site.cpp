// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/site/Site.h"

#include "engine/output/FloatText.h"
#include "engine/workspace/ConversionConstants.h"
#include "engine/workspace/WorkerPool.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>

namespace strativa {

namespace {

// Turns a list of files into one site: each file's soundings, the reasons for files that failed,
// and which soundings share a coordinate system and so can be placed together. LoadSite runs
// loadFile for the files in parallel, each into a Site of its own, then joins these in file order
// and calls PlaceSoundings once on the whole. addSounding brings the system through SameSystem
// first, because PlaceSoundings compares systems as plain strings. GivePosition changes one
// sounding afterwards and places them all again.
std::string trimmed(const std::string& text) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), space);
    // The backward search stops at `begin`, so a text of only spaces gives an empty range and not
    // one that ends before it starts.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), space);
    return std::string(begin, end.base());
}

std::string upper(std::string text) {
    for (char& c : text) {
        // std::toupper is undefined for a negative char, hence the cast for bytes above 127.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A depth read as a float, as the decimal the file wrote (0.08, not 0.0799999982), so that a
// level minus a depth is what one computes by hand.
double decimal(float value) {
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

// Why a load failed, in one line: the reader's detail, else the message.
std::string reasonOf(const LoadOutcome& outcome) {
    if (!outcome.detail.empty()) {
        return outcome.detail;
    }
    return kReadFailureText;
}

void addSounding(Site& site, const std::string& path, const LoadOutcome& outcome,
                 std::vector<Reading> readings) {
    SiteSounding sounding;
    sounding.file = path;
    const FormatRow* row = FindFormat(outcome.format);
    sounding.format = row != nullptr ? row->name : std::string();
    sounding.location = outcome.location;
    sounding.header = outcome.sounding;
    sounding.name = !outcome.sounding.testId.empty() ? outcome.sounding.testId
                    : !outcome.location.empty()      ? outcome.location
                                                     : fileName(path);
    // The header keeps the file's own spelling; only `system` holds the common one.
    sounding.system = SameSystem(outcome.sounding.coordinateSystem);
    // One coordinate alone does not count as a position, the same test PlaceSoundings makes.
    sounding.positionSource = sounding.header.x && sounding.header.y ? "file" : "";
    sounding.levelSource = sounding.header.surfaceLevel ? "file" : "";
    if (!readings.empty()) {
        // Searches all the readings, so their order does not matter; without readings both depths
        // stay 0.
        const auto [low, high] = std::minmax_element(
            readings.begin(), readings.end(),
            [](const Reading& a, const Reading& b) { return a.depth < b.depth; });
        // Plain files in English units give their depths in feet.
        const double toMetres = outcome.fileUnits == Units::English ? kMetresPerFoot : 1.0;
        // Rounds to the written decimal before converting: 10 ft becomes 3.048 m. The readings
        // themselves stay in the file's units.
        sounding.depthFrom = decimal(low->depth) * toMetres;
        sounding.depthTo = decimal(high->depth) * toMetres;
    }
    sounding.readings = std::move(readings);
    sounding.fileUnits = outcome.fileUnits;
    sounding.warnings = outcome.warnings;
    if (!outcome.gaps.empty()) {
        sounding.warnings.push_back(outcome.gaps +
                                    " (no readings; the layers inside are left empty)");
    }
    site.soundings.push_back(std::move(sounding));
}

// Loads one file into `site`: the sounding, or each location of an AGS4 file, or the failure.
void loadFile(Site& site, const std::string& path, const LoadOptions& options) {
    std::vector<Reading> readings;
    const LoadOutcome outcome = ReadSounding(path, options, &readings);
    if (!outcome.succeeded()) {
        site.failures.push_back({path, options.location, reasonOf(outcome)});
        return;
    }
    // One sounding is enough when the format has no locations, the caller asked for a single one,
    // or the file lists no more than one.
    if (outcome.format != FileFormat::Ags || !options.location.empty() ||
        outcome.locations.size() <= 1) {
        addSounding(site, path, outcome, std::move(readings));
        return;
    }
    // Each location of an AGS4 file is a sounding of its own; the first is loaded already.
    const std::vector<std::string> locations = outcome.locations;
    // With locations A, B and C and A loaded above, A takes the readings at hand while B and C
    // each read the file again. A location that fails is recorded alone and the loop goes on.
    for (const std::string& location : locations) {
        if (location == outcome.location) {
            addSounding(site, path, outcome, std::move(readings));
            continue;
        }
        LoadOptions one = options;
        one.location = location;
        std::vector<Reading> more;
        const LoadOutcome next = ReadSounding(path, one, &more);
        if (next.succeeded()) {
            addSounding(site, path, next, std::move(more));
        } else {
            site.failures.push_back({path, location, reasonOf(next)});
        }
    }
}

}  // namespace

std::string SameSystem(const std::string& system) {
    const std::string text = trimmed(system);
    // The upper-case key serves only the comparison, so an unrecognised system keeps its letter
    // case.
    const std::string key = upper(text);
    if (key == "EPSG:28992" || key == "EPSG 28992" || key == "28992" || key == "31000" ||
        key == "GEF CODE 31000" || key == "RD" || key == "RD NEW") {
        return "EPSG:28992";
    }
    return text;
}

Site LoadSite(const std::vector<std::string>& files, const LoadOptions& options,
              const SiteRunControl& control) {
    // Each file is loaded into a site of its own; they are joined in the order of the files.
    std::vector<Site> parts(files.size());
    // Each call writes only to its own element of `parts`, which is sized beforehand, so the
    // workers need no lock.
    const auto loadOne = [&](std::size_t index) {
        try {
            loadFile(parts[index], files[index], options);
        } catch (const std::exception& error) {
            // Out of memory, say: the file is left out with the reason, the others go on.
            parts[index].soundings.clear();
            parts[index].failures.push_back({files[index], options.location, error.what()});
        }
    };
    const auto progress = [&](std::size_t done) {
        if (control.progress) {
            control.progress(done, files.size());
        }
    };
    Site site;
    // After a cancel, the files not begun have empty parts and add neither soundings nor failures.
    site.cancelled = !ForEachInParallel(files.size(), loadOne, progress, control.cancel);
    for (Site& part : parts) {
        std::move(part.soundings.begin(), part.soundings.end(), std::back_inserter(site.soundings));
        std::move(part.failures.begin(), part.failures.end(), std::back_inserter(site.failures));
    }
    // Has to follow the join, since the site's system depends on the counts over all files.
    PlaceSoundings(site);
    return site;
}

// Works everything out afresh from the headers and systems, so it can be called again after any
// change to them.
void PlaceSoundings(Site& site) {
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const SiteSounding& s : site.soundings) {
        if (s.header.x && s.header.y) {
            // True only at a system's first sounding, so `order` lists each system once, by first
            // appearance; the map alone would run alphabetically.
            if (counts[s.system]++ == 0) {
                order.push_back(s.system);
            }
        }
    }
    site.system.clear();
    int best = 0;
    for (const std::string& system : order) {
        // Strictly greater, so a tie goes to the earlier system: with counts of 2 and 2 the second
        // does not replace the first.
        if (counts[system] > best) {
            best = counts[system];
            site.system = system;
        }
    }
    for (SiteSounding& s : site.soundings) {
        s.placed = false;
        s.unplaced.clear();
        if (!s.header.x || !s.header.y) {
            s.unplaced = "no coordinates in the file";
        } else if (s.system != site.system) {
            s.unplaced = "coordinates in " + (s.system.empty() ? "an unnamed system" : s.system) +
                         ", not in the site's " +
                         (site.system.empty() ? "unnamed system" : site.system);
        } else {
            s.placed = true;
        }
    }
}

void GivePosition(Site& site, std::size_t index, const GivenPosition& given) {
    // at() throws std::out_of_range for a bad index, before anything is changed.
    SiteSounding& s = site.soundings.at(index);
    // An x without a y, or the reverse, is ignored; the surface level below is taken
    // independently.
    if (given.x && given.y) {
        s.header.x = given.x;
        s.header.y = given.y;
        // Must be set before placing again, or the new coordinates would be counted under the
        // sounding's former system.
        s.system = site.system;
        s.positionSource = "given";
    }
    if (given.surfaceLevel) {
        s.header.surfaceLevel = given.surfaceLevel;
        s.levelSource = "given";
    }
    PlaceSoundings(site);
}

}  // namespace strativa
