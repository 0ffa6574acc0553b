#include "cli/BatchOutputs.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

namespace strativa {

std::string OutputPathFor(const std::string& outDir, const std::string& input,
                          const std::string& extension) {
    // Paths are bytes here: std::filesystem on this system does not re-encode them.
    const std::string name = std::filesystem::path(input).filename().replace_extension(extension);
    return outDir.empty() || outDir.back() == '/' ? outDir + name : outDir + '/' + name;
}

std::optional<std::string> CheckBatchOutputs(const std::string& outDir,
                                             const std::vector<std::string>& inputs,
                                             const std::string& extension) {
    struct stat folder {};
    if (::stat(outDir.c_str(), &folder) != 0) {
        return "--out-dir " + outDir + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(folder.st_mode)) {
        return "--out-dir " + outDir + ": not a folder";
    }
    std::map<std::string, const std::string*> firstInput;
    for (const std::string& input : inputs) {
        if (std::filesystem::path(input).filename().empty()) {
            return "--out-dir: " + input + " names no file to write the output after";
        }
        const std::string output = OutputPathFor(outDir, input, extension);
        const auto [earlier, added] = firstInput.emplace(output, &input);
        if (!added) {
            return "--out-dir: " + *earlier->second + " and " + input +
                   " would both be written to " + output +
                   "; nothing was written (run them separately or rename one)";
        }
    }
    return std::nullopt;
}

unsigned BatchWorkers(std::size_t files) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    unsigned processors = 0;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        processors = static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    if (processors == 0) {
        processors = std::max(1u, std::thread::hardware_concurrency());
    }
    return static_cast<unsigned>(
        std::min<std::size_t>(processors, std::max<std::size_t>(files, 1)));
}

}  // namespace strativa
