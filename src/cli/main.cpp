// strativa-cli: the sounding engine on the command line. Each command reads one data file
// the way the desktop program does and writes CSV to standard output.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/ReportCommand.h"

namespace strativa {

namespace {

const std::vector<CliCommand>& Commands() {
    static const std::vector<CliCommand> commands{
        {"classify",
         "[options] FILE    one CSV row per layer:  layer,depth,qc,fs,ratio,U,V,sand,silt,clay",
         {},
         RunClassifyCommand},
        {"readings",
         "[options] FILE    one CSV row per reading: index,depth,qc,fs,ratio",
         {},
         RunReadingsCommand},
        {"report",
         "--screen profile|classification|uv --pdf OUT [--png OUT] [project texts] [options] "
         "FILE    the printed page of a result screen",
         ReportOptions(), RunReportCommand},
    };
    return commands;
}

std::string Usage() {
    std::string text;
    for (const CliCommand& command : Commands()) {
        text += text.empty() ? "usage: " : "       ";
        text += "strativa-cli " + command.name + ' ' + command.synopsis + '\n';
    }
    text += SharedOptionsUsage();
    for (const CliCommand& command : Commands()) {
        for (const ExtraOption& option : command.options) {
            std::string left = option.name;
            if (!option.valueName.empty()) {
                left += ' ' + option.valueName;
            }
            left.resize(std::max<std::size_t>(left.size() + 1, 33), ' ');
            text += command.name + " option: " + left + option.help + '\n';
        }
    }
    return text;
}

int UsageFailure(const std::string& line) {
    PrintError(line);
    std::fputs(Usage().c_str(), stderr);
    return kExitUsage;
}

}  // namespace

void PrintError(const std::string& line) {
    std::fprintf(stderr, "strativa-cli: %s\n", line.c_str());
}

int RunCli(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (args.empty()) {
        return UsageFailure("no command given");
    }
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    if (args[0] == "help" || std::find(args.begin(), optionsEnd, "--help") != optionsEnd ||
        std::find(args.begin(), optionsEnd, "-h") != optionsEnd) {
        std::fputs(Usage().c_str(), stdout);
        return kExitOk;
    }
    const auto& commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CliCommand& c) { return c.name == args[0]; });
    if (command == commands.end()) {
        return UsageFailure("unknown command '" + args[0] + "'");
    }
    CliOptions options;
    try {
        options = ParseCliOptions({args.begin() + 1, args.end()}, command->options);
    } catch (const UsageError& error) {
        return UsageFailure(error.what());
    }
    return command->run(options);
}

}  // namespace strativa

int main(int argc, char** argv) {
    return strativa::RunCli(argc, argv);
}
