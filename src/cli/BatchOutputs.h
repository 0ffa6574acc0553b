// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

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

}  // namespace strativa
