// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SoundingPipeline.h"

#include "cli/CliCommands.h"
#include "engine/classification/methods/RobertsonSbt.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/workspace/NumberText.h"
#include "engine/workspace/ProjectTexts.h"

namespace strativa {

// Carries the options of a command line into the engine and takes one sounding from its file to
// cleaned readings in chart units. PrepareSounding runs the steps in a fixed order: units,
// reading, header texts, conversion, cleaning. It reports failures of reading and conversion as
// text, whereas a bad option value is thrown as UsageError. LoadOptionsOf can throw too, because
// it takes the u2 column from U2ColumnOf.
LoadOptions LoadOptionsOf(const CliOptions& options) {
    LoadOptions load;
    load.format = options.format;
    load.titleLines = options.titleLines;
    load.fileUnits = options.fileUnits;
    load.longSounding = options.longSounding;
    if (const auto location = options.extra.find("--location"); location != options.extra.end()) {
        load.location = location->second;
    }
    load.u2Column = U2ColumnOf(options);
    return load;
}

std::optional<std::string> PrepareSounding(const CliOptions& options, Workspace& ws,
                                           Workspace* asRead) {
    // The title lines and file units go into the workspace here and again into the load options
    // below; both must come from the same options.
    ws.NumTitleLines = options.titleLines;
    ChooseFileUnits(ws, options.fileUnits);
    ShowUnits(ws, options.graphUnits);
    ws.DataFileName = options.file;

    const LoadOptions load = LoadOptionsOf(options);
    const LoadOutcome loaded = LoadSounding(ws, options.file, load);
    if (!loaded.succeeded()) {
        return std::string(kReadFailureText) + ": " + options.file + ": " + loaded.detail;
    }
    for (const std::string& warning : loaded.warnings) {
        PrintWarning(options.file + ": " + warning);
    }
    // The format is known only after loading, so this check comes late. It is a warning, and the
    // sounding is still used.
    if (load.u2Column != 0 && loaded.format != FileFormat::Plain) {
        PrintWarning(options.file + ": --u2-column is for plain files; this " +
                     FormatName(loaded.format) + " file names its own columns");
    }
    // This needs the units found by reading, and must come before the header texts and the
    // conversion, which follow the units shown.
    if (!options.graphUnitsGiven && ws.unitsRead == Units::SI) {
        ShowUnits(ws, Units::SI);
    }
    // The cast assigns only the ProjectInformation part of the workspace, so the readings just
    // loaded are kept.
    static_cast<ProjectInformation&>(ws) = HeaderProjectTexts(ws, ShownUnits(ws));
    const ConvertOutcome converted =
        ConvertToChartUnits(ws, ConeFactors{options.tipFactor, options.sleeveFactor});
    if (!converted.ok()) {
        return converted.message + ": " + options.file;
    }
    // The copy has to be taken between conversion and cleaning: earlier it would not be in chart
    // units, later it would lack the readings as the file gave them.
    if (asRead != nullptr) {
        *asRead = ws;
    }
    CleanSounding(ws);
    return std::nullopt;
}

namespace {

// An option not given yields no value and no error, while a given one must parse and pass `valid`.
// `what` completes the message: --area-ratio with 2 gives "--area-ratio needs a net area ratio
// above 0 and at most 1, not '2'".
std::optional<double> optionValue(const CliOptions& options, const std::string& name,
                                  const std::string& what, bool (*valid)(double)) {
    const auto given = options.extra.find(name);
    if (given == options.extra.end()) {
        return std::nullopt;
    }
    const std::optional<double> value = ParseNumberText(given->second);
    if (!value || !valid(*value)) {
        throw UsageError(name + " needs " + what + ", not '" + given->second + "'");
    }
    return value;
}

}  // namespace

MethodChoices MethodChoicesOf(const CliOptions& options) {
    MethodChoices choices;
    choices.waterDepth =
        optionValue(options, "--water-depth",
                    "a depth in the chart depth unit (m or ft; negative above the ground surface)",
                    [](double) { return true; });
    // The source is marked only along with a value, so that without the option the default of
    // MethodChoices stands.
    if (choices.waterDepth) {
        choices.waterDepthSource = "given";
    }
    choices.areaRatio =
        optionValue(options, "--area-ratio", "a net area ratio above 0 and at most 1", IsAreaRatio);
    choices.unitWeight =
        optionValue(options, "--unit-weight", "a unit weight above 0 in kN/m3", IsUnitWeight);
    return choices;
}

int U2ColumnOf(const CliOptions& options) {
    const auto given = options.extra.find("--u2-column");
    if (given == options.extra.end()) {
        return 0;
    }
    // The text itself is compared, so "4.0" or "04" is refused as well.
    if (given->second != "4" && given->second != "5") {
        throw UsageError("--u2-column needs 4 or 5, not '" + given->second + "'");
    }
    // Reached only when the option was given, so files of millivolts without it still get 0.
    if (options.fileUnits == Units::Millivolts) {
        throw UsageError("--u2-column is not offered for files of millivolts");
    }
    return given->second == "4" ? 4 : 5;
}

const std::vector<ExtraOption>& MethodChoiceOptions() {
    // Built once, on the first call; the reference returned stays valid for the rest of the
    // program.
    static const std::vector<ExtraOption> options{
        {"--water-depth", "D",
         "robertson: depth of the water table in the chart depth unit (m or ft; negative "
         "above the ground surface); default the file's stated water level"},
        {"--area-ratio", "A",
         "robertson: the cone's net area ratio (default the file's, else 0.8)"},
        {"--unit-weight", "G",
         "robertson: one soil unit weight in kN/m3 for every reading instead of the estimate"},
        {"--u2-column", "N",
         "plain files: read u2 from column 4 or 5, in the units of qc (not for millivolts)"},
    };
    return options;
}

}  // namespace strativa
