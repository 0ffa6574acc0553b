// SPDX-License-Identifier: GPL-3.0-or-later
// strativa-cli: the sounding engine on the command line. Each command reads a data file the
// way the desktop program does; classify and readings write CSV to standard output with the
// engine alone, report hands over to the page-drawing program (ReportProgram.h).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/ReportProgram.h"
#include "cli/SoundingCommands.h"

namespace strativa {

namespace {

int RunCli(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("strativa-cli " STRATIVA_VERSION);
        return kExitOk;
    }
    CommandLine line;
    try {
        line = ParseCommandLine({argv + std::min(argc, 1), argv + argc});
    } catch (const UsageError& error) {
        return UsageFailure(error.what());
    }
    if (line.help) {
        std::fputs(CliUsage().c_str(), stdout);
        return kExitOk;
    }
    if (line.command == "classify") {
        return RunClassifyCommand(line.options);
    }
    if (line.command == "readings") {
        return RunReadingsCommand(line.options);
    }
    if (line.command == "inspect") {
        return RunInspectCommand(line.options);
    }
    if (line.command == "site") {
        return RunSiteCommand(line.options);
    }
    if (line.options.extra.count("--out-dir") != 0) {
        return RunReportBatch(line.options);
    }
    return RunReportProgram(line.options);
}

}  // namespace

}  // namespace strativa

int main(int argc, char** argv) {
    return strativa::RunCli(argc, argv);
}
