#include <string>

#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "cli/TableBatch.h"
#include "engine/classification/Classification.h"
#include "engine/output/CsvTables.h"

namespace strativa {

namespace {

std::optional<std::string> appendLayerTable(const CliOptions& options, std::string& text,
                                            std::string_view rowPrefix) {
    Workspace ws;
    if (auto failure = PrepareSounding(options, ws)) {
        return failure;
    }
    DepthGrid grid;
    if (const ClassifyOutcome outcome = Classify(ws, grid); !outcome.ok()) {
        return outcome.message + ": " + options.file;
    }
    AppendLayerRows(text, grid, rowPrefix);
    return std::nullopt;
}

}  // namespace

int RunClassifyCommand(const CliOptions& options) {
    return RunTableCommand(options, {kLayersCsvHeader, appendLayerTable});
}

}  // namespace strativa
