#include <string>

#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "cli/TableBatch.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/output/CsvTables.h"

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

std::optional<std::string> appendMethodTable(const CliOptions& options, std::string& text,
                                             std::string_view rowPrefix) {
    Workspace ws;
    if (auto failure = PrepareSounding(options, ws)) {
        return failure;
    }
    const ClassificationMethod& method = chosenMethod(options);
    // The readings were cleaned in place, as the profile screen does.
    MethodResults results;
    if (const ClassifyOutcome outcome = method.run({ws, &ws}, results); !outcome.ok()) {
        return outcome.message + ": " + options.file;
    }
    AppendResultRows(text, results, method.tableRows, rowPrefix);
    return std::nullopt;
}

}  // namespace

int RunClassifyCommand(const CliOptions& options) {
    const ClassificationMethod& method = chosenMethod(options);
    const std::string header = ResultsCsvHeader(method.columns, method.tableRows);
    return RunTableCommand(options, {header, appendMethodTable});
}

}  // namespace strativa
