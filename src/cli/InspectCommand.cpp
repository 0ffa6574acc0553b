// SPDX-License-Identifier: GPL-3.0-or-later
// strativa-cli inspect: what the reader recognised in a file, without classifying it.

#include <cstdio>
#include <string>

#include "cli/CliCommands.h"
#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "cli/TerminalText.h"
#include "engine/reading/SoundingHeaderText.h"

namespace strativa {

namespace {

// Loads one sounding and prints what the reader made of it as labelled lines on standard output.
// RunInspectCommand checks the number of FILEs and reads the file, InspectionText turns the
// outcome into one string, and that string is written only after a successful read, so a failure
// leaves standard output empty.
const char* unitsName(Units units) {
    switch (units) {
        case Units::Millivolts:
            return "millivolts (depth m, qc and fs mV)";
        case Units::English:
            return "English (ft, ton/ft2)";
        case Units::SI:
            // Leaves the switch for the return below it, so the function gives a name for any
            // value.
            break;
    }
    return "SI (m, MPa)";
}

}  // namespace

std::string InspectionText(const std::string& file, const LoadOutcome& outcome) {
    // Every text from the file (and the file's name) is shown with its control characters
    // escaped: an escape sequence in a header must not act on the terminal.
    const auto shown = [](const std::string& value) { return TerminalText(value); };
    std::string text = "file: " + shown(file) + "\n";
    text += "format: " + FormatName(outcome.format) + "\n";
    text += "records: " + std::to_string(outcome.readingsInFile);
    // The void records are not part of the number before them: "records: 120 (3 more left out as
    // void)" stands for 123.
    if (outcome.leftOutAsVoid > 0) {
        text += " (" + std::to_string(outcome.leftOutAsVoid) + " more left out as void)";
    }
    text += "\n";
    if (!outcome.selection.empty()) {
        text += "taken: " + shown(outcome.selection) + "\n";
    }
    for (const ColumnTaken& column : outcome.columns) {
        // A quantity other than qc and fs is labelled as the depth.
        text += column.quantity == "qc" || column.quantity == "fs" ? column.quantity : "depth";
        text += ": " + shown(column.name) + " (" + shown(column.unit) + ")\n";
    }
    text += "summary: " + shown(outcome.summary) + "\n";
    text += std::string("loaded in: ") + unitsName(outcome.fileUnits) + "\n";
    if (!outcome.locations.empty()) {
        text += "locations:";
        for (const std::string& location : outcome.locations) {
            text += " " + shown(location);
        }
        text += " (loaded: " + shown(outcome.location) + ")\n";
    }
    const HeaderValues& header = outcome.header;
    // Drops a line whose value is empty, so a header that lacks a date gives no "date:" line.
    const auto line = [&](const char* name, const std::string& value) {
        if (!value.empty()) {
            text += std::string(name) + ": " + shown(value) + "\n";
        }
    };
    line("project number", header.projectNumber);
    line("location", header.location);
    line("date", header.date);
    line("ground water level (m)", header.groundWater);
    for (const auto& [name, value] : SoundingHeaderFacts(outcome.sounding)) {
        line(name.c_str(), value);
    }
    if (!outcome.gaps.empty()) {
        text += outcome.gaps + " (no readings; the layers inside are left empty)\n";
    }
    for (const std::string& warning : outcome.warnings) {
        text += "warning: " + shown(warning) + "\n";
    }
    return text;
}

int RunInspectCommand(const CliOptions& options) {
    // ParseCommandLine lets several FILEs through for inspect, so the limit is kept here.
    if (options.files.size() > 1) {
        return UsageFailure("inspect takes one FILE");
    }
    std::vector<Reading> readings;
    const LoadOutcome outcome = ReadSounding(options.file, LoadOptionsOf(options), &readings);
    if (!outcome.succeeded()) {
        // The file's name can go in as it is, because PrintError escapes the whole line.
        PrintError(std::string(kReadFailureText) + ": " + options.file + ": " + outcome.detail);
        return kExitFailure;
    }
    const std::string text = InspectionText(options.file, outcome);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // The text may still sit in the buffer of stdout. Flushing it here lets a failure, such as a
    // full disk, show in the exit status.
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

}  // namespace strativa
