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

// Reads a file line by line. A file of up to kWholeFileBytes is read whole, in one read, so
// that a second pass over it (rewind) costs no further read; a larger one streams through a
// buffer of kStreamBytes. A line ends at CR LF, LF or a lone CR
// (files saved by old Macintosh programs); the last line needs no line end. A UTF-8 byte
// order mark at the very start of the file is dropped. Only regular files are read: the file
// is opened without waiting (a FIFO would otherwise block the open) and checked on the open
// descriptor, so a directory, a device such as /dev/zero or a pipe is never taken for text.
FileStamp StampOf(std::FILE* file);
// The stamp of the file a path names now (an empty stamp when there is none).
FileStamp StampOf(const std::string& path);

// Opens a file for reading only when it is a regular file, without waiting for a FIFO's
// writer, and checks it on the open descriptor so nothing can be swapped in between. Returns
// the descriptor, in the ordinary blocking mode, with `stamp` set when it is given; or -1 with
// `fault` saying why ("permission denied", "not a file but a folder", ...).
int OpenRegularFile(const std::string& path, std::string& fault, FileStamp* stamp = nullptr);

class LineReader {
  public:
    enum class Result { Line, End, ReadError, TooLong };

    // Largest file read whole, and the buffer a larger one is read through (also how much
    // of a file head() shows).
    static constexpr std::int64_t kWholeFileBytes = std::int64_t{16} << 20;
    static constexpr std::size_t kStreamBytes = 65536;

    explicit LineReader(const std::string& path);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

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

    // The same without a copy: `line` views the reader's buffer (or, for a line that runs
    // across a refill, a text of the reader's) until the next call.
    Result next(std::string_view& line);

    // Goes back to the start of the file for another pass: a file read whole is read again
    // from memory; a larger one is read again from the disk (readWhole then checks that
    // pass).
    void rewind();

    // The first bytes of the file (up to kStreamBytes, after a byte order mark), whatever has
    // been read since: asking for them first takes nothing away from the lines or bytes read
    // next. Empty for an empty file.
    std::string_view head();

    // The next bytes as they stand, without looking for line ends, for a format whose records
    // are not lines: `bytes` views the reader's buffer until the next call. End at the end of
    // the file.
    Result nextBytes(std::string_view& bytes);

  private:
    static constexpr std::size_t kNoLineFeed = ~std::size_t{0};

    bool fill();
    // Where the next line feed at or after pos_ is in the buffer, or size_ when none is.
    std::size_t lineFeedAt();

    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
    std::string openFault_;
    FileStamp stamp_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::string head_;  // a copy of the head when the buffer is refilled, else empty
    std::string_view headView_;
    std::string carry_;   // a line that runs across a refill, for next(std::string_view&)
    bool whole_ = false;  // the first fill took the whole file
    std::size_t wholeSize_ = 0;
    std::size_t start_ = 0;  // where the lines begin: after a byte order mark
    std::size_t lineFeed_ = kNoLineFeed;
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
