#include <string>

#include "cli/CliCommands.h"
#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "cli/StandardOutput.h"
#include "engine/output/CsvTables.h"

namespace strativa {

int RunReadingsCommand(const CliOptions& options) {
    Workspace ws;
    if (const auto failure = PrepareSounding(options, ws)) {
        PrintError(*failure);
        return kExitFailure;
    }
    const std::string text = ReadingsCsv(ws);
    if (!WriteStandardOutput(text)) {
        PrintError("Could not write the result to standard output");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace strativa
