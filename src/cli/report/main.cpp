// SPDX-License-Identifier: GPL-3.0-or-later
// strativa-report: the report command of strativa-cli, which starts it in its own place. It
// draws a result screen's printed page with Qt, so strativa-cli itself needs no Qt.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/QtStartup.h"
#include "cli/CliCommands.h"
#include "cli/report/ReportCommand.h"
#include "cli/report/SiteReport.h"

int main(int argc, char** argv) {
    using namespace strativa;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("strativa-report " STRATIVA_VERSION);
        return kExitOk;
    }
    PrepareQtStartup();
    // strativa-cli site --pdf starts it with "site" first; report starts it with the options.
    const bool site = argc > 1 && std::strcmp(argv[1], "site") == 0;
    std::vector<std::string> args{"report"};
    if (site) {
        args.clear();
    }
    args.insert(args.end(), argv + std::min(argc, 1), argv + argc);
    CommandLine line;
    try {
        line = ParseCommandLine(args);
    } catch (const UsageError& error) {
        return UsageFailure(error.what());
    }
    if (line.help) {
        std::fputs(CliUsage().c_str(), stdout);
        return kExitOk;
    }
    return site ? RunSiteReport(line.options) : RunReportCommand(line.options);
}
