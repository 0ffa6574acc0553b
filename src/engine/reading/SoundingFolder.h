// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace strativa {

// The sounding files of one folder, as a registry's folder is taken in one run.
struct SoundingFolder {
    // Every regular file directly in the folder (a link counts as the file it leads to) whose
    // name matches one of the format table's file patterns, as "DIR/name", in byte order of the
    // names. Sub-folders are not entered.
    std::vector<std::string> files;
    // Why the folder could not be read; empty when it was.
    std::string failure;
};

// Lists the folder. The patterns are those of the file dialog's filter (FormatTable()), so a
// file the program offers to open is a file the walk takes.
SoundingFolder ListSoundingFolder(const std::string& folder);

}  // namespace strativa
