#include "cli/SoundingPipeline.h"

#include "engine/reading/DataFileReader.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

std::optional<std::string> PrepareSounding(const CliOptions& options, Workspace& ws) {
    ws.NumTitleLines = options.titleLines;
    ws.FileUnits = options.fileUnits;
    ws.GraphUnits = options.graphUnits;
    ws.DataFileName = options.file;

    if (!LoadDataFile(ws).succeeded()) {
        return std::string(kReadFailureText) + ": " + options.file;
    }
    try {
        if (ws.FileUnits == kFileUnitsMillivolts) {
            ConvertMillivolts(ws, options.tipFactor, options.sleeveFactor);
        } else {
            ConvertToGraphUnits(ws);
        }
    } catch (const RuntimeError& error) {
        return "The readings cannot be converted into the chart units (" +
               std::string(error.what()) + "): " + options.file;
    }
    CleanSounding(ws);
    return std::nullopt;
}

}  // namespace strativa
