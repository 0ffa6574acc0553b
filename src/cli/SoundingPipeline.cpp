#include "cli/SoundingPipeline.h"

#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/reading/DataFileReader.h"

namespace strativa {

std::optional<std::string> PrepareSounding(const CliOptions& options, Workspace& ws) {
    ws.NumTitleLines = options.titleLines;
    ws.FileUnits = options.fileUnits;
    ws.GraphUnits = options.graphUnits;
    ws.DataFileName = options.file;

    if (!LoadDataFile(ws).succeeded()) {
        return std::string(kReadFailureText) + ": " + options.file;
    }
    const ConvertOutcome converted =
        ConvertToChartUnits(ws, ConeFactors{options.tipFactor, options.sleeveFactor});
    if (!converted.ok()) {
        return converted.message + ": " + options.file;
    }
    CleanSounding(ws);
    return std::nullopt;
}

}  // namespace strativa
