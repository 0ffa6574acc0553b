// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli/CliOptions.h"

namespace strativa {

// The options that name FILEs in bulk, for a registry too large for a command line.
inline constexpr const char* kFilesFromOption = "--files-from";
inline constexpr const char* kNullOption = "--null";
inline constexpr const char* kFolderOption = "--folder";

// Adds to options.files, after the FILEs given as arguments, the names of --files-from LIST
// (a file, or "-" for standard input: one name a line, empty lines passed over; with --null,
// names ended by NUL bytes) and then the sounding files of --folder DIR
// (ListSoundingFolder). Returns the line that says why a list cannot be taken.
std::optional<std::string> AddListedFiles(CliOptions& options);

}  // namespace strativa
