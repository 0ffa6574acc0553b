// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A site: the soundings of one investigation, each loaded with the usual rules, and where each
// of them lies.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reading/LoadSounding.h"
#include "engine/workspace/SoundingHeader.h"
#include "engine/workspace/Units.h"

namespace strativa {

// One sounding of a site: a file, or one location of an AGS4 file.
struct SiteSounding {
    std::string name;      // the test id, the AGS4 location, else the file's name without folder
    std::string file;      // as given
    std::string format;    // the format's name ("GEF-CPT")
    std::string location;  // AGS4: the location; empty for the other formats
    SoundingHeader header;
    std::string system;             // the coordinate system, one spelling per system
    std::vector<Reading> readings;  // as loaded, in `fileUnits`
    Units fileUnits = Units::SI;
    double depthFrom = 0.0;  // shallowest and deepest reading, in m
    double depthTo = 0.0;
    std::vector<std::string> warnings;  // the reader's warnings and the gaps
    // Where the position and the surface level come from: "file", "given" (by the user) or
    // empty when there is none.
    std::string positionSource;
    std::string levelSource;
    // On the map: it has coordinates in the site's system. Otherwise `unplaced` says why.
    bool placed = false;
    std::string unplaced;
};

// A file (or an AGS4 location) that could not be loaded, and why; it is left out of the site.
struct SiteFailure {
    std::string file;
    std::string location;
    std::string reason;
};

struct Site {
    std::vector<SiteSounding> soundings;  // in the order of the files, locations in file order
    std::vector<SiteFailure> failures;
    std::string system;      // the system most placed soundings share; empty when none is placed
    bool cancelled = false;  // the loading was cancelled: the site holds only part of the files
};

// How a long run over the soundings of a site reports and is stopped: `progress` (when set) is
// called after each file with how many are done of how many, from one worker thread at a
// time; once `cancel` (when given) is set no further file is begun.
struct SiteRunControl {
    std::function<void(std::size_t done, std::size_t total)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// Loads every file with the options (an AGS4 file: each of its locations that holds cone
// readings), the files at the same time on every processor the process may use, then places
// the soundings (PlaceSoundings). The site is the same whatever the number of processors: the
// soundings and failures in the order of the files. A file that cannot be loaded goes into
// `failures` with the reader's reason; the others are loaded all the same.
Site LoadSite(const std::vector<std::string>& files, const LoadOptions& options,
              const SiteRunControl& control = {});

// One spelling per coordinate system: GEF's code 31000, "28992" and "EPSG:28992" are all
// "EPSG:28992"; another text is kept as given, trimmed.
std::string SameSystem(const std::string& system);

// Picks the system most soundings with coordinates are in (the first such sounding's on a tie)
// and marks those soundings placed; the others are left unplaced with the reason.
void PlaceSoundings(Site& site);

// A position the user gives a sounding: each value where given; the others stay as they are.
struct GivenPosition {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> surfaceLevel;
};

// Gives the sounding at `index` the position (x and y together, taken to be in the site's
// system) and the surface level, marks their source "given" and places the soundings again.
void GivePosition(Site& site, std::size_t index, const GivenPosition& given);

}  // namespace strativa
