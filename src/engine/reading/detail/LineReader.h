// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strativa {

// Longest line the readers keep. A record is a few numbers; a line this long is not a record,
// and the cap keeps a file without line ends from being read into memory.
inline constexpr std::size_t kMaxLineLength = 65536;

// What identifies the contents of a file between two reads: a file replaced, cut short,
// grown or rewritten in between shows a different stamp.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    // The change time, which a program that puts the old modification time back cannot set.
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// Reads a file line by line through a fixed buffer. A line ends at CR LF, LF or a lone CR
// (files saved by old Macintosh programs); the last line needs no line end. A UTF-8 byte
// order mark at the very start of the file is dropped. Only regular files are read: the file
// is opened without waiting (a FIFO would otherwise block the open) and checked on the open
// descriptor, so a directory, a device such as /dev/zero or a pipe is never taken for text.
FileStamp StampOf(std::FILE* file);

// Opens a file for reading only when it is a regular file, without waiting for a FIFO's
// writer, and checks it on the open descriptor so nothing can be swapped in between. Returns
// the descriptor, in the ordinary blocking mode, with `stamp` set when it is given; or -1 with
// `fault` saying why ("permission denied", "not a file but a folder", ...).
int OpenRegularFile(const std::string& path, std::string& fault, FileStamp* stamp = nullptr);

class LineReader {
  public:
    enum class Result { Line, End, ReadError, TooLong };

    explicit LineReader(const std::string& path);

    bool isOpen() const { return file_ != nullptr; }

    // Why the file could not be opened ("permission denied", "no such file", ...); empty
    // when it is open.
    const std::string& openFault() const { return openFault_; }

    // The file as it was when it was opened.
    const FileStamp& stamp() const { return stamp_; }

    // The file's stamp now.
    FileStamp currentStamp() const { return file_ ? StampOf(file_.get()) : FileStamp{}; }

    // True when the file still is what it was when opened and every byte of it was read:
    // the reading has come to its end, the bytes read match the size at the open and the
    // file's stamp is unchanged.
    bool readWhole() const;

    // True when the file starts as UTF-16 text (a byte order mark, or every second byte zero
    // in the first characters). Known once the first line has been asked for.
    bool looksUtf16() const { return utf16_; }

    // Number of the line last returned, counting from 1.
    std::int64_t lineNumber() const { return lineNumber_; }

    // Reads the next line into `line` (without its line end), or skips it when `line` is
    // null. A kept line longer than kMaxLineLength ends the reading with TooLong.
    Result next(std::string* line);

    // The first bytes of the file (up to one buffer, after a byte order mark), whatever has
    // been read since: asking for them first takes nothing away from the lines or bytes read
    // next. Empty for an empty file.
    std::string_view head();

    // The next bytes as they stand, without looking for line ends, for a format whose records
    // are not lines: `bytes` views the reader's buffer until the next call. End at the end of
    // the file.
    Result nextBytes(std::string_view& bytes);

  private:
    bool fill();

    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
    std::string openFault_;
    FileStamp stamp_;
    std::vector<char> buffer_ = std::vector<char>(65536);
    std::string head_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    std::int64_t bytesRead_ = 0;
    bool atStart_ = true;
    bool atEnd_ = false;
    bool skipLineFeed_ = false;
    bool utf16_ = false;
    std::int64_t lineNumber_ = 0;
};

}  // namespace strativa
