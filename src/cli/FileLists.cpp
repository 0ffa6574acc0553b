// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileLists.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/reading/SoundingFolder.h"

namespace strativa {

namespace {

// Splits `text` at `end` into options.files; an empty name (two ends in a row, a blank
// line) names no file and is passed over.
void addNames(const std::string& text, char end, std::vector<std::string>& files) {
    // The text is walked by index from one end character to the next. For "a\n\nb" start goes 0,
    // 2, 3: at 2 the next end is at 2 too, so no name is added there.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find(end, start);
        // The last name needs no end after it: in "a\nb" the second search finds nothing, stop
        // becomes 3, the size, and "b" is still taken.
        if (stop == std::string::npos) {
            stop = text.size();
        }
        if (stop > start) {
            files.emplace_back(text, start, stop - start);
        }
        start = stop + 1;
    }
}

// Appends the whole source to the text and returns nothing, or returns the system's reason. A read
// that fails midway leaves the bytes read so far in the text, so the caller may use it only when
// no reason came back.
std::optional<std::string> readAll(const std::string& source, std::string& text) {
    const bool standardInput = source == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::string(std::strerror(errno));
    }
    char buffer[65536];
    std::optional<std::string> failure;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before a byte was read; that is no failure of the list, so the read is
        // tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failure = std::strerror(errno);
            break;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // Standard input was not opened here and stays open. The reason was copied from errno before
    // this close, which could change errno.
    if (!standardInput) {
        ::close(fd);
    }
    return failure;
}

}  // namespace

// Lists are added in a fixed order, and the first failure returns at once. Names added until then
// stay in options.files, so after a failure the options are not to be run.
std::optional<std::string> AddListedFiles(CliOptions& options) {
    const auto list = options.extra.find(kFilesFromOption);
    const bool null = options.extra.count(kNullOption) != 0;
    if (null && list == options.extra.end()) {
        return std::string(kNullOption) + " tells how the names of " + kFilesFromOption +
               " LIST are ended; give it with " + kFilesFromOption;
    }
    if (list != options.extra.end()) {
        const std::string& source = list->second;
        std::string text;
        if (const auto failure = readAll(source, text)) {
            return std::string(kFilesFromOption) + " " +
                   (source == "-" ? std::string("- (standard input)") : source) + ": " + *failure;
        }
        // Tested before the split: without --null a NUL would become part of a name, and system
        // calls that take a C string would end the name there.
        if (!null && text.find('\0') != std::string::npos) {
            return std::string(kFilesFromOption) + " " + source +
                   ": the list holds NUL bytes; give " + kNullOption + " for names ended by NUL";
        }
        addNames(text, null ? '\0' : '\n', options.files);
    }
    if (const auto folder = options.extra.find(kFolderOption); folder != options.extra.end()) {
        SoundingFolder listed = ListSoundingFolder(folder->second);
        if (!listed.failure.empty()) {
            return std::string(kFolderOption) + " " + listed.failure;
        }
        options.files.insert(options.files.end(), std::make_move_iterator(listed.files.begin()),
                             std::make_move_iterator(listed.files.end()));
    }
    // Only the total counts: an empty list or folder is accepted as long as another source named a
    // file.
    if (options.files.empty()) {
        return list != options.extra.end() || options.extra.count(kFolderOption) != 0
                   ? std::string("no FILE given: the list names no file")
                   : std::string("no FILE given");
    }
    // Commands that work on one file read options.file, so it has to follow the list; front()
    // needs the test above.
    options.file = options.files.front();
    return std::nullopt;
}

}  // namespace strativa
