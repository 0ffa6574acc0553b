#include <string>

#include "engine/classification/Classification.h"
#include "cli/CliCommands.h"
#include "cli/CsvOutput.h"
#include "cli/SoundingPipeline.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

int RunClassifyCommand(const CliOptions& options) {
    Workspace ws;
    if (const auto failure = PrepareSounding(options, ws)) {
        PrintError(*failure);
        return kExitFailure;
    }
    DepthGrid grid;
    try {
        const ClassifyOutcome outcome = RunClassification(ws, grid);
        if (!outcome.ok()) {
            PrintError(outcome.message + ": " + options.file);
            return kExitFailure;
        }
    } catch (const RuntimeError& error) {
        PrintError("The sounding cannot be classified (" + std::string(error.what()) +
                   "): " + options.file);
        return kExitFailure;
    }

    std::string text = "layer,depth,qc,fs,ratio,U,V,sand,silt,clay\n";
    for (int k = 1; k <= grid.NumLayers; ++k) {
        text += std::to_string(k);
        for (const float value : {grid.LayerDepth(k), grid.LayerQTip(k), grid.LayerQSleeve(k),
                                  grid.LayerRatio(k), grid.LayerU(k), grid.LayerV(k),
                                  grid.ProbSand(k), grid.ProbSilt(k), grid.ProbClay(k)}) {
            text += ',';
            AppendFloat(text, value);
        }
        text += '\n';
    }
    if (!WriteStandardOutput(text)) {
        PrintError("Could not write the result to standard output");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace strativa
