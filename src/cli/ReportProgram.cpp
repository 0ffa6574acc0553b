#include "cli/ReportProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliCommands.h"

namespace strativa {

int RunReportProgram(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        PrintError("Could not find the report program: the folder of strativa-cli is unknown (" +
                   error.message() + ")");
        return kExitFailure;
    }
    const std::string program = (self.parent_path() / kReportProgramName).string();
    std::vector<char*> args{const_cast<char*>(kReportProgramName)};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    execv(program.c_str(), args.data());
    PrintError("Could not start the report program " + program + " (" + std::strerror(errno) + ")");
    return kExitFailure;
}

}  // namespace strativa
