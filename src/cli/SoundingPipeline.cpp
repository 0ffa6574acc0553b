#include "cli/SoundingPipeline.h"

#include <charconv>
#include <cstdio>

#include "cli/CliCommands.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"

namespace strativa {

LoadOptions LoadOptionsOf(const CliOptions& options) {
    LoadOptions load;
    load.format = options.format;
    load.titleLines = options.titleLines;
    load.fileUnits = options.fileUnits;
    load.longSounding = options.longSounding;
    if (const auto location = options.extra.find("--location"); location != options.extra.end()) {
        load.location = location->second;
    }
    return load;
}

std::optional<std::string> PrepareSounding(const CliOptions& options, Workspace& ws) {
    ws.NumTitleLines = options.titleLines;
    ws.FileUnits = options.fileUnits;
    ws.GraphUnits = options.graphUnits;
    ws.DataFileName = options.file;

    const LoadOutcome loaded = LoadSounding(ws, options.file, LoadOptionsOf(options));
    if (!loaded.succeeded()) {
        return std::string(kReadFailureText) + ": " + options.file + ": " + loaded.detail;
    }
    for (const std::string& warning : loaded.warnings) {
        PrintWarning(options.file + ": " + warning);
    }
    if (!options.graphUnitsGiven && ws.FileUnits == kFileUnitsSI) {
        ws.GraphUnits = kGraphUnitsSI;
    }
    ws.ProjNum = ws.HeaderProjNum;
    ws.ProjLocationNo = ws.HeaderLocationNo;
    ws.ProjDate = ws.HeaderDate;
    if (!ws.HeaderGWT.empty()) {
        // Given in metres; shown in the chart units.
        double metres = 0.0;
        const char* end = ws.HeaderGWT.data() + ws.HeaderGWT.size();
        if (std::from_chars(ws.HeaderGWT.data(), end, metres).ptr == end) {
            char text[32];
            std::snprintf(text, sizeof text, "%.5g",
                          ws.GraphUnits == kGraphUnitsEnglish ? metres * 3.28084 : metres);
            ws.ProjGWT = text;
        }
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
