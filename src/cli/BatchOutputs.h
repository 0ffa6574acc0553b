// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/output/OutputFiles.h"

namespace strativa {

// The file written for an input in an output folder: the input's name with its extension
// replaced, "a/x.txt" with ".csv" in "out" giving "out/x.csv".
std::string OutputPathFor(const std::string& outDir, const std::string& input,
                          const std::string& extension);

// Checks that the output folder is a folder, that no two inputs would be written to the
// same file ("a/x.txt" and "b/x.txt" both give x.csv, or two outputs are links to one file):
// a later file would silently replace an earlier one; and that no output is any input of the
// run (the same file by device and inode, also through a link or another name). Returns the
// one line to tell the user, or nothing when all is well: the run is refused before anything
// is written.
std::optional<std::string> CheckBatchOutputs(const std::string& outDir,
                                             const std::vector<std::string>& inputs,
                                             const std::string& extension);

// How many files to work on at the same time: the processors this process may run on.
unsigned BatchWorkers(std::size_t files);

// The staged outputs of a batch (StageOutput: written and flushed to the disk under temporary
// names, by the batch's workers at the same time) not yet in place. They are put in place a
// chunk at a time (PlaceStagedOutputs: the renames, then one sync of each folder), when the
// chunk holds kFiles outputs or its first has waited kWait: one folder sync for the chunk
// instead of one for each file, and a batch stopped half way keeps every chunk placed before
// and leaves no output half written.
class OutputChunks {
  public:
    static constexpr std::size_t kFiles = 1000;
    static constexpr std::chrono::seconds kWait{1};

    // `failed` is told of each output that could not be put in place, with the input it was
    // made from, in the order they were added.
    using Failed = std::function<void(const std::string& input, const WriteOutcome& outcome)>;
    explicit OutputChunks(Failed failed);
    ~OutputChunks();  // outputs not yet placed are removed
    OutputChunks(const OutputChunks&) = delete;
    OutputChunks& operator=(const OutputChunks&) = delete;

    // Adds the staged output of `input`; places the chunk when it is full. Returns how many
    // outputs could not be placed.
    std::size_t add(StagedOutput staged, const std::string& input);
    // Places the chunk when its first output has waited kWait.
    std::size_t placeIfDue();
    // Places every output added.
    std::size_t place();
    bool empty() const { return staged_.empty(); }

  private:
    Failed failed_;
    std::vector<StagedOutput> staged_;
    std::vector<std::string> inputs_;
    std::chrono::steady_clock::time_point first_;
};

}  // namespace strativa
