// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/SoundingFolder.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/reading/FileFormats.h"

namespace strativa {

namespace {

// Turns a folder path into a sorted list of the files in it whose names fit the format table. The
// patterns are gathered once without duplicates, each directory entry is matched by name before
// its type is looked at, and the names kept are sorted before the folder is put in front of them.
// A failure to open or read the folder fills the failure text and leaves the file list empty, even
// when some names had already been found.
std::vector<std::string> filePatterns() {
    std::vector<std::string> patterns;
    for (const FormatRow& row : FormatTable()) {
        for (const DialogEntry& entry : row.dialog) {
            for (const std::string& pattern : entry.patterns) {
                if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) {
                    patterns.push_back(pattern);
                }
            }
        }
    }
    return patterns;
}

bool matchesAny(const char* name, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        // FNM_PERIOD makes a leading dot match only a dot written in the pattern, so "*.txt" does
        // not take ".notes.txt".
        return ::fnmatch(pattern.c_str(), name, FNM_PERIOD) == 0;
    });
}

}  // namespace

SoundingFolder ListSoundingFolder(const std::string& folder) {
    SoundingFolder listed;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        listed.failure = folder + ": " + std::strerror(errno);
        return listed;
    }
    static const std::vector<std::string> patterns = filePatterns();
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    std::vector<std::string> names;
    for (;;) {
        // readdir() returns null both at the end and on an error, and only the error sets errno.
        // It is cleared on each round because the calls further down may have left a value in it.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) {
                listed.failure = folder + ": " + std::strerror(errno);
                return listed;
            }
            break;
        }
        if (!matchesAny(entry->d_name, patterns)) {
            continue;
        }
        // The entry's type when the file system gives it; a link, or a file system that does
        // not say, is asked about the file itself.
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat file {};
            // The name is looked up relative to the open folder, and the flag 0 follows links. A
            // link that leads nowhere fails here and is left out without a failure text.
            regular = ::fstatat(::dirfd(dir.get()), entry->d_name, &file, 0) == 0 &&
                      S_ISREG(file.st_mode);
        }
        if (regular) {
            names.emplace_back(entry->d_name);
        }
    }
    // std::string compares as unsigned bytes: the order of the names does not depend on the
    // locale.
    std::sort(names.begin(), names.end());
    listed.files.reserve(names.size());
    for (const std::string& name : names) {
        listed.files.push_back(prefix + name);
    }
    return listed;
}

}  // namespace strativa
