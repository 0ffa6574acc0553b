// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/classification/Classification.h"
#include "engine/classification/methods/MethodResults.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// What the user chose for a method beyond the sounding itself. Zhang & Tumay needs nothing
// more; the soil behaviour type needs the water table and takes an area ratio and a unit
// weight where the user gives them.
struct MethodChoices {
    // Depth of the water table in the chart depth unit (negative: above the surface), and
    // where it came from, for the user ("given", "from file", "from project information").
    std::optional<double> waterDepth;
    std::string waterDepthSource;
    std::optional<double> areaRatio;   // net area ratio of the cone, instead of the file's
    std::optional<double> unitWeight;  // kN/m³ for every reading, instead of the estimate
};

// The sounding a method classifies, in chart units. `readings` holds the readings as read;
// `cleaned`, where the caller has it, the copy the profile cleaned (CleanSounding), for a method
// that works on that. Where the caller keeps only one workspace, cleaned in place, both name it.
struct MethodInput {
    const Workspace& readings;
    const Workspace* cleaned = nullptr;
    MethodChoices choices{};

    // The cleaned copy where there is one, else the readings.
    const Workspace& cleanedOrReadings() const { return cleaned != nullptr ? *cleaned : readings; }
};

// One row of the method table: the key of the CSV and the command line, the name shown to the
// user, what one row of its table is (a reading or a layer), the columns it declares, and the
// routine that runs it. The routine fills `results` only when it succeeds; otherwise it leaves
// them as they were and says why.
struct ClassificationMethod {
    std::string_view key;
    std::string_view displayName;
    ColumnScope tableRows;
    std::span<const ColumnDeclaration> columns;
    ClassifyOutcome (*run)(const MethodInput& input, MethodResults& results);
};

// Every method, in the order the command line lists them; the first is the default.
std::span<const ClassificationMethod> ClassificationMethods();

// The method with that key, or nullptr.
const ClassificationMethod* FindMethod(std::string_view key);

// The keys joined with "|", for usage texts: "zhang-tumay".
std::string MethodKeys();

// Runs the method with that key. An unknown key is an outcome of its own whose message names
// the keys; the results are then left as they were.
ClassifyOutcome RunMethod(std::string_view key, const MethodInput& input, MethodResults& results);

}  // namespace strativa
