// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace strativa {

namespace {

// Opens a regular file and hands out its contents as lines or as raw stretches of bytes, through
// one buffer. The constructor opens and checks the file but reads nothing; the first call that
// needs data runs fill(), which alone reads from the file and also settles the byte order mark,
// the head and the UTF-16 guess. The unread bytes run from pos_ up to size_; lines and raw bytes
// are both taken from that window, which is refilled once empty. The stamps tie what was read to
// the file as it was at the open.
FileStamp stampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.changedSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    stamp.changedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    return stamp;
}

std::string openFaultOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOENT:
            return "no such file";
        case ENOTDIR:
            return "no such file (a folder on its path is not a folder)";
        case ELOOP:
            return "too many symbolic links on its path";
        case ENAMETOOLONG:
            return "the file name is too long";
        default:
            return std::string("the file cannot be opened (error ") + std::to_string(error) + ")";
    }
}

std::string notRegularFault(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "not a file but a folder";
    }
    if (S_ISFIFO(mode) || S_ISSOCK(mode)) {
        return "not a regular file but a pipe or socket";
    }
    return "not a regular file but a device";
}

}  // namespace

FileStamp StampOf(std::FILE* file) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) {
        return {};
    }
    return stampOf(info);
}

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return stampOf(info);
}

int OpenRegularFile(const std::string& path, std::string& fault, FileStamp* stamp) {
    if (path.empty()) {
        fault = "no file name given";
        return -1;
    }
    // O_NONBLOCK lets the open of a FIFO return at once, O_CLOEXEC keeps the descriptor out of
    // programs started by exec, and O_NOCTTY stops a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fault = openFaultOf(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is turned into words before close(), which may overwrite it.
        fault = openFaultOf(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        fault = notRegularFault(info.st_mode);
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; reading goes on in the ordinary blocking mode.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (stamp != nullptr) {
        *stamp = stampOf(info);
    }
    return fd;
}

LineReader::LineReader(const std::string& path) : file_(nullptr, &std::fclose) {
    const int fd = OpenRegularFile(path, openFault_, &stamp_);
    if (fd < 0) {
        return;
    }
    // Until fdopen succeeds the bare descriptor has to be closed by hand; from then on the stream
    // owns it and file_ closes both with fclose.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        openFault_ = openFaultOf(errno);
        ::close(fd);
        return;
    }
    file_.reset(file);
    // The reads go straight into the reader's buffer, not through the stream's own.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // A file that fits is read whole: one more byte than its size, so that the first read
    // also meets the end of the file.
    capacity_ = stamp_.size < kWholeFileBytes
                    ? std::max<std::size_t>(static_cast<std::size_t>(stamp_.size) + 1, 4096)
                    : kStreamBytes;
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

bool LineReader::readWhole() const {
    // bytesRead_ counts the byte order mark too, which is why it can be compared with the file
    // size.
    return file_ != nullptr && atEnd_ && bytesRead_ == stamp_.size &&
           StampOf(file_.get()) == stamp_;
}

LineReader::Result LineReader::next(std::string* line) {
    if (line != nullptr) {
        line->clear();
    }
    bool started = false;
    while (true) {
        if (pos_ == size_ && !fill()) {
            if (std::ferror(file_.get()) != 0) {
                return Result::ReadError;
            }
            if (!started) {
                return Result::End;
            }
            ++lineNumber_;
            return Result::Line;
        }
        // The CR of a CR LF pair ended the previous line; its LF is dropped here, even when it is
        // the first byte of a new buffer. Going round the loop before `started` is set keeps a
        // file ending in CR LF from yielding an extra empty line.
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        started = true;
        // The line ends at the first CR or LF: look for the LF, then for a CR before it.
        const char* const start = buffer_.get() + pos_;
        const std::size_t span = lineFeedAt() - pos_;
        const auto* carriageReturn = static_cast<const char*>(std::memchr(start, '\r', span));
        const std::size_t end =
            pos_ +
            (carriageReturn != nullptr ? static_cast<std::size_t>(carriageReturn - start) : span);
        if (line != nullptr) {
            // Tested before the append, so a line of exactly 65536 bytes passes and one more gives
            // TooLong, with the line number not advanced. A skipped line has no limit.
            if (line->size() + (end - pos_) > kMaxLineLength) {
                return Result::TooLong;
            }
            line->append(buffer_.get() + pos_, end - pos_);
        }
        pos_ = end;
        if (end < size_) {
            skipLineFeed_ = buffer_[end] == '\r';
            ++pos_;
            ++lineNumber_;
            return Result::Line;
        }
    }
}

LineReader::Result LineReader::next(std::string_view& line) {
    if (skipLineFeed_ && pos_ < size_) {
        skipLineFeed_ = false;
        pos_ += buffer_[pos_] == '\n' ? 1 : 0;
    }
    // A line that ends within the buffer is viewed where it stands; the rest (a line running
    // into the next read, the last line of the file, an overlong line) is read by next().
    if (!skipLineFeed_ && pos_ < size_) {
        const char* const start = buffer_.get() + pos_;
        const std::size_t lineFeed = lineFeedAt();
        const std::size_t span = lineFeed - pos_;
        const auto* carriageReturn = static_cast<const char*>(std::memchr(start, '\r', span));
        // Without a line end in sight the line may go on in the next read. The span is measured up
        // to the LF, so a short line ending in a lone CR can fail the test too; the copying path
        // then gives the same result.
        if ((carriageReturn != nullptr || lineFeed < size_) && span <= kMaxLineLength) {
            const std::size_t length =
                carriageReturn != nullptr ? static_cast<std::size_t>(carriageReturn - start) : span;
            line = {start, length};
            pos_ += length + 1;
            skipLineFeed_ = carriageReturn != nullptr;
            ++lineNumber_;
            return Result::Line;
        }
    }
    const Result result = next(&carry_);
    line = carry_;
    return result;
}

std::size_t LineReader::lineFeedAt() {
    // Kept from line to line: a file whose lines end in a lone CR would otherwise be searched
    // to its end for every line.
    if (lineFeed_ < pos_ || lineFeed_ > size_) {
        const auto* found =
            static_cast<const char*>(std::memchr(buffer_.get() + pos_, '\n', size_ - pos_));
        lineFeed_ = found != nullptr ? static_cast<std::size_t>(found - buffer_.get()) : size_;
    }
    return lineFeed_;
}

void LineReader::rewind() {
    lineFeed_ = kNoLineFeed;
    lineNumber_ = 0;
    skipLineFeed_ = false;
    if (whole_) {
        // The buffer still holds the file, but fill() may have set size_ to 0 at the end of the
        // last pass. bytesRead_ and atEnd_ stay, as no new read takes place.
        pos_ = start_;
        size_ = wholeSize_;
        return;
    }
    if (file_ != nullptr) {
        std::rewind(file_.get());
    }
    head_.clear();
    headView_ = {};
    pos_ = size_ = 0;
    bytesRead_ = 0;
    atStart_ = true;
    atEnd_ = false;
}

std::string_view LineReader::head() {
    if (atStart_) {
        fill();
    }
    return headView_;
}

LineReader::Result LineReader::nextBytes(std::string_view& bytes) {
    if (pos_ == size_ && !fill()) {
        bytes = {};
        return file_ != nullptr && std::ferror(file_.get()) != 0 ? Result::ReadError : Result::End;
    }
    bytes = {buffer_.get() + pos_, size_ - pos_};
    // The whole rest of the window counts as taken, so the next call refills. Result::Line stands
    // for a stretch of bytes here, and the line number does not move.
    pos_ = size_;
    return Result::Line;
}

bool LineReader::fill() {
    if (file_ == nullptr) {
        return false;
    }
    if (whole_) {
        // Everything was read by the first read; a file grown since shows in its stamp.
        size_ = pos_ = 0;
        atEnd_ = true;
        return false;
    }
    // On the second read headView_ still points into the buffer; once it points at the copy in
    // head_, later reads skip this.
    if (!atStart_ && headView_.data() != head_.data()) {
        head_.assign(headView_);  // the buffer is about to be read over
        headView_ = head_;
    }
    size_ = std::fread(buffer_.get(), 1, capacity_, file_.get());
    lineFeed_ = kNoLineFeed;
    bytesRead_ += static_cast<std::int64_t>(size_);
    pos_ = 0;
    if (size_ == 0) {
        // Zero bytes can also mean a read error; atEnd_ then stays false and readWhole() fails.
        atEnd_ = std::feof(file_.get()) != 0;
    }
    if (atStart_) {
        atStart_ = false;
        // A file of 10000 bytes gets a buffer of 10001, so the read comes back short with the end
        // seen. One that has meanwhile grown to fill the buffer leaves whole_ false and is
        // streamed.
        whole_ = size_ < capacity_ && std::feof(file_.get()) != 0 && std::ferror(file_.get()) == 0;
        wholeSize_ = size_;
        const std::string_view start(buffer_.get(), std::min(size_, kStreamBytes));
        static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (start.starts_with(kByteOrderMark)) {
            pos_ = kByteOrderMark.size();
        }
        start_ = pos_;
        headView_ = start.substr(pos_);
        const auto zeroAt = [&start](std::size_t i) { return start[i] == '\0'; };
        // Digits in UTF-16 have one zero byte each: "12" is 31 00 32 00 in little-endian order and
        // 00 31 00 32 in big-endian.
        utf16_ = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") ||
                 (start.size() >= 4 && ((zeroAt(1) && zeroAt(3) && !zeroAt(0) && !zeroAt(2)) ||
                                        (zeroAt(0) && zeroAt(2) && !zeroAt(1) && !zeroAt(3))));
    }
    return size_ > 0;
}

}  // namespace strativa
