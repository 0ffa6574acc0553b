// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace strativa {

// What a sounding file's header says about the test beyond the project information, kept with
// the sounding as read. A value the file does not state stays unset (or empty).
struct SoundingHeader {
    std::string testId;  // the CPT's own id (a registry id, a test id)

    // Net area ratio a of the cone: the share of the cone's cross-section on which the pore
    // pressure behind the cone acts.
    std::optional<double> areaRatio;

    // Where the test was made: x (easting) and y (northing), or as the system orders them,
    // and the system ("EPSG:28992", a file's own code).
    std::optional<double> x;
    std::optional<double> y;
    std::string coordinateSystem;

    // Level of the surface the test starts from, in metres against `surfaceDatum` ("NAP").
    std::optional<double> surfaceLevel;
    std::string surfaceDatum;

    // Depth in metres down to which the hole was drilled (or dug) before the cone went in.
    std::optional<double> predrilledDepth;

    // The water level as the file states it, in metres, and what it is measured from: "below
    // surface" for a depth, otherwise the datum of a level ("NAP").
    std::optional<double> waterLevel;
    std::string waterLevelReference;

    // Which pore pressures the readings hold (the per-reading values are in MPa).
    bool hasU1 = false;
    bool hasU2 = false;
    bool hasU3 = false;

    bool operator==(const SoundingHeader&) const = default;
};

}  // namespace strativa
