#include <string>

#include "cli/CliCommands.h"
#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "cli/StandardOutput.h"
#include "engine/classification/Classification.h"
#include "engine/output/CsvTables.h"

namespace strativa {

int RunClassifyCommand(const CliOptions& options) {
    Workspace ws;
    if (const auto failure = PrepareSounding(options, ws)) {
        PrintError(*failure);
        return kExitFailure;
    }
    DepthGrid grid;
    if (const ClassifyOutcome outcome = Classify(ws, grid); !outcome.ok()) {
        PrintError(outcome.message + ": " + options.file);
        return kExitFailure;
    }

    const std::string text = LayersCsv(grid);
    if (!WriteStandardOutput(text)) {
        PrintError("Could not write the result to standard output");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace strativa
