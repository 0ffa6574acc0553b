// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchOutputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/workspace/WorkerPool.h"

namespace strativa {

namespace {

// The file a path names, through links: its device and inode.
using FileKey = std::pair<dev_t, ino_t>;

// stat follows links, so a link and its target give the same key. Any failure gives nothing,
// whether the file is missing or merely cannot be reached.
std::optional<FileKey> fileKey(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        return std::nullopt;
    }
    return FileKey{file.st_dev, file.st_ino};
}

}  // namespace

// Only the last extension is replaced: "a/x.tar.gz" with ".csv" in "out" gives "out/x.tar.csv".
std::string OutputPathFor(const std::string& outDir, const std::string& input,
                          const std::string& extension) {
    // Paths are bytes here: std::filesystem on this system does not re-encode them.
    const std::string name = std::filesystem::path(input).filename().replace_extension(extension);
    // An `outDir` of "out/" gets no second slash, and an empty one leaves the bare name, relative
    // to the current folder.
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
    // Every input by the file it is, so that an output reached through a link or another
    // name is known for the input it would replace. Inputs that cannot be found are passed
    // over: they fail on their own when they are read.
    std::map<FileKey, const std::string*> inputFiles;
    for (const std::string& input : inputs) {
        if (const auto key = fileKey(input)) {
            // An input listed twice keeps its first entry. The pointers refer into `inputs`, which
            // outlives the map.
            inputFiles.emplace(*key, &input);
        }
    }
    // Two maps, because outputs can clash by path text or, under different names, by being one
    // file already on disk.
    std::map<std::string, const std::string*> firstInput;
    std::map<FileKey, const std::string*> existingOutputs;
    for (const std::string& input : inputs) {
        // A path such as "a/" has an empty file name and would otherwise become "out/.csv".
        if (std::filesystem::path(input).filename().empty()) {
            return "--out-dir: " + input + " names no file to write the output after";
        }
        const std::string output = OutputPathFor(outDir, input, extension);
        // When the path is taken, emplace leaves the entry alone and `earlier` points at the input
        // that claimed it. The same input given twice also ends here.
        const auto [earlier, added] = firstInput.emplace(output, &input);
        if (!added) {
            return "--out-dir: " + *earlier->second + " and " + input +
                   " would both be written to " + output +
                   "; nothing was written (run them separately or rename one)";
        }
        const auto key = fileKey(output);
        // An output that cannot be found has no identity to compare, so only its path is checked.
        if (!key) {
            continue;
        }
        // For example, "a/x.csv" written with ".csv" into "a" would replace itself. The output is
        // compared with every input, not just its own.
        if (const auto replaced = inputFiles.find(*key); replaced != inputFiles.end()) {
            return "--out-dir: the output " + output + " of " + input + " is the input file " +
                   *replaced->second + "; nothing was written";
        }
        const auto [same, first] = existingOutputs.emplace(*key, &input);
        if (!first) {
            return "--out-dir: " + *same->second + " and " + input +
                   " would both be written to the same file (" +
                   OutputPathFor(outDir, *same->second, extension) + " and " + output +
                   "); nothing was written";
        }
    }
    return std::nullopt;
}

// No more workers than files: 3 files on 8 processors give 3. Zero files count as one.
unsigned BatchWorkers(std::size_t files) {
    return static_cast<unsigned>(
        std::min<std::size_t>(UsableProcessors(), std::max<std::size_t>(files, 1)));
}

OutputChunks::OutputChunks(Failed failed) : failed_(std::move(failed)) {}

// Nothing is placed here, so the owner must call place() after the last add().
OutputChunks::~OutputChunks() = default;

std::size_t OutputChunks::add(StagedOutput staged, const std::string& input) {
    // Only the first output of a chunk starts the clock; later ones do not prolong the wait.
    if (staged_.empty()) {
        first_ = std::chrono::steady_clock::now();
    }
    staged_.push_back(std::move(staged));
    inputs_.push_back(input);
    return staged_.size() >= kFiles ? place() : 0;
}

// No timer runs: the wait is noticed only when this is called. `first_` means something only while
// outputs are held, hence the empty test first.
std::size_t OutputChunks::placeIfDue() {
    return !staged_.empty() && std::chrono::steady_clock::now() - first_ >= kWait ? place() : 0;
}

std::size_t OutputChunks::place() {
    std::size_t failures = 0;
    const std::vector<WriteOutcome> outcomes = PlaceStagedOutputs(staged_);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].ok()) {
            // Outcome i belongs to input i, so both vectors must grow in step. The callback must
            // not add to or place this object, as `inputs_` is still being read.
            failed_(inputs_[i], outcomes[i]);
            ++failures;
        }
    }
    inputs_.clear();
    return failures;
}

}  // namespace strativa
