// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/SoundingHeaderText.h"

#include <cstdio>

namespace strativa {

namespace {

// Enough digits for any coordinate or level a file states (a double keeps 15 or more).
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

}  // namespace

// Tests the fields one after another, so the order of the blocks is the order people see. A text
// counts as stated when it is not empty, a number when it is present, so a stated 0 is still
// listed.
std::vector<std::pair<std::string, std::string>> SoundingHeaderFacts(const SoundingHeader& h) {
    std::vector<std::pair<std::string, std::string>> facts;
    if (!h.testId.empty()) {
        facts.emplace_back("test id", h.testId);
    }
    // One coordinate without the other is left out, together with the coordinate system.
    if (h.x && h.y) {
        facts.emplace_back(
            "coordinates",
            number(*h.x) + ", " + number(*h.y) +
                (h.coordinateSystem.empty() ? std::string() : " (" + h.coordinateSystem + ")"));
    }
    if (h.surfaceLevel) {
        facts.emplace_back("surface level",
                           number(*h.surfaceLevel) + " m" +
                               (h.surfaceDatum.empty() ? std::string() : " " + h.surfaceDatum));
    }
    if (h.predrilledDepth) {
        facts.emplace_back("pre-drilled depth", number(*h.predrilledDepth) + " m");
    }
    if (h.waterLevel) {
        facts.emplace_back(
            "stated water level",
            number(*h.waterLevel) + " m" +
                (h.waterLevelReference.empty() ? std::string() : " " + h.waterLevelReference));
    }
    if (h.areaRatio) {
        facts.emplace_back("area ratio a", number(*h.areaRatio));
    }
    std::string pressures;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // braced ones after it take the same type.
    for (const auto& [has, name] : {std::pair{h.hasU1, "u1"}, {h.hasU2, "u2"}, {h.hasU3, "u3"}}) {
        if (has) {
            // The separator goes in front of each name but the first: u1 and u3 alone give "u1,
            // u3", shown as "u1, u3 (MPa)".
            pressures += (pressures.empty() ? "" : ", ") + std::string(name);
        }
    }
    if (!pressures.empty()) {
        facts.emplace_back("pore pressure", pressures + " (MPa)");
    }
    return facts;
}

}  // namespace strativa
