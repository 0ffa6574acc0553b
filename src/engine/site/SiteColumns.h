// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The column of each sounding on the section: its readings classified as the batch's
// `classify --method` does it (converted into the chart units; Zhang & Tumay on the cleaned
// readings, the soil behaviour type on the readings as read), every depth in metres, ready to
// be put on the section's vertical axis.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/site/Site.h"
#include "engine/workspace/Units.h"

namespace strativa {

// One band of a column: a layer of Zhang & Tumay with its shares, or consecutive readings of
// one soil behaviour type zone.
struct SiteLayer {
    double top = 0.0;  // depth, m
    double bottom = 0.0;
    float sand = 0.0f;  // %; NaN for an empty layer
    float silt = 0.0f;
    float clay = 0.0f;
    int zone = 0;  // normalised zone 1..9 (the soil behaviour type); 0 for Zhang & Tumay
};

struct SiteColumn {
    std::optional<std::string> failure;  // why the sounding could not be read into the units
    // Why the method could not run on it: the column then has qc but no bands.
    std::optional<std::string> withoutBands;
    std::vector<SiteLayer> layers;  // from the top; each reaches half way to its neighbours
    std::vector<std::pair<double, float>> qc;  // (depth in m, qc in MPa), as cleaned
    // The depth of the water table below the surface in m (negative: above it): as given in
    // the choices, else as the file states it; the one the soil behaviour type works with.
    std::optional<double> waterDepth;
};

// How the soundings are classified: the chart units (a file that gave its units is worked on in
// SI unless they are given), the cone factors of millivolt files and the method's choices.
struct SiteClassifyOptions {
    std::string method{ClassificationMethods().front().key};  // the method table's key
    Units graphUnits = Units::SI;
    bool graphUnitsGiven = false;
    ConeFactors factors;
    MethodChoices choices;
};

// The depth of the water table below the surface in m that the file states: a level below
// the surface, or one against the datum of the surface level.
std::optional<double> StatedWaterDepth(const SoundingHeader& header);

// Classifies the site's soundings of those indices, at the same time on every processor the
// process may use; the columns in the order of the indices. A sounding that fails has its
// column's `failure` set and the others go on. When cancelled, the columns not begun are left
// empty and `cancelled` is set.
std::vector<SiteColumn> ClassifySiteSoundings(const Site& site,
                                              const std::vector<std::size_t>& soundings,
                                              const SiteClassifyOptions& options,
                                              const SiteRunControl& control, bool* cancelled);

}  // namespace strativa
