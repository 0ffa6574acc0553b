// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace strativa {

// One command of the tool: its name, the rest of its usage line and its own options.
struct CliCommand {
    std::string name;
    std::string synopsis;  // follows "strativa-cli <name> " in the usage
    std::vector<ExtraOption> options;
};

// classify, readings, inspect and report, in the order of the usage.
const std::vector<CliCommand>& CliCommandTable();

// The whole usage text.
std::string CliUsage();

// A parsed command line: the command and its options, or a request for the usage.
struct CommandLine {
    std::string command;
    CliOptions options;
    bool help = false;
};

// Parses the arguments that follow the program's name. Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Prints a failure as one line on standard error, its control characters shown escaped
// (TerminalText).
void PrintError(const std::string& line);
// Prints "strativa-cli: warning: LINE" on standard error, likewise; the command goes on.
void PrintWarning(const std::string& line);

// Prints a usage error and the usage on standard error; returns kExitUsage.
int UsageFailure(const std::string& line);

}  // namespace strativa
