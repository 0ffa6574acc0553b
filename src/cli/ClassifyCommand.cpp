// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "cli/CliCommands.h"
#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "cli/TableBatch.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/output/CsvTables.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {

namespace {

// The method the command line names; ParseCommandLine has refused an unknown key.
const ClassificationMethod& chosenMethod(const CliOptions& options) {
    const auto key = options.extra.find("--method");
    const ClassificationMethod* method =
        key == options.extra.end() ? &ClassificationMethods().front() : FindMethod(key->second);
    if (method == nullptr) {
        throw UsageError("--method needs " + MethodKeys() + ", not '" + key->second + "'");
    }
    return *method;
}

std::string missingWaterTable(const std::string& file) {
    return "The soil behaviour type needs the depth of the water table, and " + file +
           " states none: give it with --water-depth D";
}

std::optional<std::string> appendMethodTable(const CliOptions& options, std::string& text,
                                             std::string_view rowPrefix) {
    // The profile's cleaning (qc <= 0 set to 1, fs < 0 to 0) is for the methods that work on
    // it; the others get every reading as the file gives it.
    Workspace asRead;
    Workspace cleaned;
    if (auto failure = PrepareSounding(options, cleaned, &asRead)) {
        return failure;
    }
    const ClassificationMethod& method = chosenMethod(options);
    MethodChoices choices = MethodChoicesOf(options);
    if (method.key == RobertsonMethod().key && !TakeStatedWaterTable(asRead, choices)) {
        return missingWaterTable(options.file);
    }
    MethodResults results;
    if (const ClassifyOutcome outcome = method.run({asRead, &cleaned, choices}, results);
        !outcome.ok()) {
        return outcome.message + ": " + options.file;
    }
    for (const std::string& warning : results.warnings) {
        PrintWarning(options.file + ": " + warning);
    }
    AppendResultRows(text, results, method.tableRows, rowPrefix);
    return std::nullopt;
}

// For one sounding without --water-depth, whether it states a water table itself: a
// sounding that does not is a command line that cannot run. Read quietly: the run itself
// reports the reader's warnings, and why a file cannot be read.
bool statesWaterTable(const CliOptions& options) {
    Workspace ws;
    if (!LoadSounding(ws, options.file, LoadOptionsOf(options)).succeeded()) {
        return true;
    }
    MethodChoices choices;
    return TakeStatedWaterTable(ws, choices);
}

}  // namespace

int RunClassifyCommand(const CliOptions& options) {
    const ClassificationMethod& method = chosenMethod(options);
    if (method.key == RobertsonMethod().key && options.extra.count("--water-depth") == 0 &&
        options.files.size() == 1 && !statesWaterTable(options)) {
        return UsageFailure(missingWaterTable(options.file));
    }
    const std::string header = ResultsCsvHeader(method.columns, method.tableRows);
    return RunTableCommand(options, {header, appendMethodTable});
}

}  // namespace strativa
