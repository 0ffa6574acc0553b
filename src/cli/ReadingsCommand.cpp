#include <string>

#include "cli/CliCommands.h"
#include "cli/CsvOutput.h"
#include "cli/SoundingPipeline.h"

namespace strativa {

int RunReadingsCommand(const CliOptions& options) {
    Workspace ws;
    if (const auto failure = PrepareSounding(options, ws)) {
        PrintError(*failure);
        return kExitFailure;
    }
    std::string text = "index,depth,qc,fs,ratio\n";
    for (int i = 1; i <= ws.NumPoints; ++i) {
        text += std::to_string(i);
        for (const float value : {ws.Depth(i), ws.QTip(i), ws.QSleeve(i), ws.FrictionRatio(i)}) {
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
