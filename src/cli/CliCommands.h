#pragma once

#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace strativa {

// One command of the tool: its name, the rest of its usage line, its own options and the
// function that runs it and returns the exit status.
struct CliCommand {
    std::string name;
    std::string synopsis;  // follows "strativa-cli <name> " in the usage
    std::vector<ExtraOption> options;
    int (*run)(const CliOptions& options);
};

// Prints a failure as one line on standard error.
void PrintError(const std::string& line);

int RunClassifyCommand(const CliOptions& options);
int RunReadingsCommand(const CliOptions& options);

}  // namespace strativa
