#include "engine/reading/DataFileReader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

// Longest data line the reader accepts. A record is at most five numbers; a line this long
// is not a record, and the cap keeps a file without line ends from being read into memory.
constexpr std::size_t kMaxLineLength = 65536;

// Most values kept from one line: depth, qc, fs and two fields that are read and dropped.
constexpr int kMaxFields = 5;
constexpr int kMinFields = 3;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads a file line by line through a fixed buffer. A line ends at CR LF, LF or a lone CR
// (files saved by old Macintosh programs); the last line needs no line end. A UTF-8 byte
// order mark at the very start of the file is dropped. Only regular files are read, so a
// directory or a device such as /dev/zero cannot be mistaken for an endless text.
class LineReader {
  public:
    enum class Result { Line, End, ReadError, TooLong };

    explicit LineReader(const std::string& path) : file_(nullptr, &std::fclose) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return;
        }
        file_.reset(std::fopen(path.c_str(), "rb"));
    }

    bool isOpen() const { return file_ != nullptr; }

    // Number of the line last returned, counting from 1.
    int lineNumber() const { return lineNumber_; }

    // Reads the next line into `line` (without its line end), or skips it when `line` is
    // null. A kept line longer than kMaxLineLength ends the reading with TooLong.
    Result next(std::string* line) {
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
            if (skipLineFeed_) {
                skipLineFeed_ = false;
                if (buffer_[pos_] == '\n') {
                    ++pos_;
                    continue;
                }
            }
            started = true;
            std::size_t end = pos_;
            while (end < size_ && buffer_[end] != '\n' && buffer_[end] != '\r') {
                ++end;
            }
            if (line != nullptr) {
                if (line->size() + (end - pos_) > kMaxLineLength) {
                    return Result::TooLong;
                }
                line->append(buffer_.data() + pos_, end - pos_);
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

  private:
    bool fill() {
        size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
        pos_ = 0;
        if (atStart_) {
            atStart_ = false;
            static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
            if (std::string_view(buffer_.data(), size_).starts_with(kByteOrderMark)) {
                pos_ = kByteOrderMark.size();
            }
        }
        return size_ > 0;
    }

    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
    std::vector<char> buffer_ = std::vector<char>(65536);
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    bool atStart_ = true;
    bool skipLineFeed_ = false;
    int lineNumber_ = 0;
};

// The values of one data line. A separator is one comma with any blanks or tabs around it,
// or a run of blanks and tabs; the line has been trimmed of blanks and tabs at both ends.
struct LineFields {
    std::array<std::string_view, kMaxFields> values;  // the first values of the line
    int count = 0;                                    // every value, empty ones included
    bool emptyField = false;
    bool mixedSeparators = false;  // both commas and bare blanks separate values
};

LineFields splitFields(std::string_view line) {
    enum class Separator { None, Comma, Blanks };
    LineFields fields;
    Separator seen = Separator::None;
    std::size_t pos = 0;
    while (true) {
        const std::size_t start = pos;
        while (pos < line.size() && !isBlank(line[pos]) && line[pos] != ',') {
            ++pos;
        }
        const std::string_view value = line.substr(start, pos - start);
        fields.emptyField = fields.emptyField || value.empty();
        if (fields.count < kMaxFields) {
            fields.values[static_cast<std::size_t>(fields.count)] = value;
        }
        ++fields.count;
        if (pos == line.size()) {
            return fields;
        }
        Separator separator = Separator::Blanks;
        while (pos < line.size() && isBlank(line[pos])) {
            ++pos;
        }
        if (pos < line.size() && line[pos] == ',') {
            separator = Separator::Comma;
            ++pos;
            while (pos < line.size() && isBlank(line[pos])) {
                ++pos;
            }
        }
        if (seen == Separator::None) {
            seen = separator;
        } else if (seen != separator) {
            fields.mixedSeparators = true;
        }
    }
}

std::string atLine(int line, const std::string& fault) {
    return "line " + std::to_string(line) + ": " + fault;
}

// Skips the title lines, whatever they hold. Returns the fault, or an empty text.
std::string skipTitleLines(LineReader& reader, int count) {
    for (int i = 0; i < count; ++i) {
        switch (reader.next(nullptr)) {
            case LineReader::Result::Line:
                break;
            case LineReader::Result::End:
                return "the file ends within its " + std::to_string(count) + " title lines";
            case LineReader::Result::ReadError:
            case LineReader::Result::TooLong:
                return "the file cannot be read";
        }
    }
    return {};
}

// Reads the next line that holds more than blanks and tabs, trimmed. Returns Line with the
// text in `trimmed`, or why there is none.
LineReader::Result nextDataLine(LineReader& reader, std::string& line, std::string_view& trimmed) {
    while (true) {
        const LineReader::Result result = reader.next(&line);
        if (result != LineReader::Result::Line) {
            return result;
        }
        trimmed = trimBlanks(line);
        if (!trimmed.empty()) {
            return result;
        }
    }
}

std::string lineFault(LineReader::Result result, const LineReader& reader) {
    if (result == LineReader::Result::TooLong) {
        return atLine(reader.lineNumber() + 1,
                      "line longer than " + std::to_string(kMaxLineLength) + " characters");
    }
    return "the file cannot be read";
}

struct FirstPass {
    std::optional<std::int16_t> numFields;
    std::string fault;
};

FirstPass countFields(const Workspace& ws) {
    LineReader reader(ws.DataFileName);
    if (!reader.isOpen()) {
        return {std::nullopt, "the file cannot be opened (missing, not a file or not readable)"};
    }
    if (std::string fault = skipTitleLines(reader, ws.NumTitleLines); !fault.empty()) {
        return {std::nullopt, fault};
    }
    std::string line;
    std::string_view trimmed;
    const LineReader::Result result = nextDataLine(reader, line, trimmed);
    if (result == LineReader::Result::End) {
        return {std::nullopt, "the file holds no data line after its title lines"};
    }
    if (result != LineReader::Result::Line) {
        return {std::nullopt, lineFault(result, reader)};
    }
    const int count = splitFields(trimmed).count;
    return {
        static_cast<std::int16_t>(std::min(count, int{std::numeric_limits<std::int16_t>::max()})),
        {}};
}

ReadOutcome failure(Workspace& ws, std::string detail) {
    ws.FileStatus = -1;
    ReadOutcome outcome;
    outcome.status = -1;
    outcome.message = Message{Message::Icon::Critical, kReadFailureTitle, kReadFailureText};
    outcome.detail = std::move(detail);
    return outcome;
}

struct Reading {
    float depth;
    float tip;
    float sleeve;
};

}  // namespace

std::optional<std::int16_t> CountFields(const Workspace& ws) {
    return countFields(ws).numFields;
}

ReadOutcome ReadDataFile(Workspace& ws, std::int16_t numFields) {
    if (numFields < kMinFields || numFields > kMaxFields) {
        return failure(
            ws, "a record has 3 to 5 values; the first data line has " + std::to_string(numFields));
    }
    LineReader reader(ws.DataFileName);
    if (!reader.isOpen()) {
        return failure(ws, "the file cannot be opened (missing, not a file or not readable)");
    }
    if (std::string fault = skipTitleLines(reader, ws.NumTitleLines); !fault.empty()) {
        return failure(ws, fault);
    }

    // The whole file is read before anything in the workspace changes, so a fault on any
    // line leaves the sounding loaded before exactly as it was.
    std::vector<Reading> readings;
    readings.reserve(kMaxReadings);
    std::string line;
    std::string_view trimmed;
    while (true) {
        const LineReader::Result result = nextDataLine(reader, line, trimmed);
        if (result == LineReader::Result::End) {
            break;
        }
        if (result != LineReader::Result::Line) {
            return failure(ws, lineFault(result, reader));
        }
        const int lineNumber = reader.lineNumber();
        if (readings.size() == kMaxReadings) {
            return failure(
                ws, atLine(lineNumber, "more than " + std::to_string(kMaxReadings) + " records"));
        }
        const LineFields fields = splitFields(trimmed);
        if (fields.count != numFields) {
            return failure(ws, atLine(lineNumber, std::to_string(fields.count) +
                                                      " values where the first data line has " +
                                                      std::to_string(numFields)));
        }
        if (fields.emptyField) {
            return failure(ws, atLine(lineNumber, "empty value between separators"));
        }
        if (fields.mixedSeparators) {
            // "1,25 3,4 0" is a record written with decimal commas, not five values.
            return failure(ws, atLine(lineNumber,
                                      "values separated both by commas and by blanks "
                                      "(decimal commas?)"));
        }
        std::array<float, kMaxFields> values{};
        for (int k = 0; k < numFields; ++k) {
            std::string fault;
            const std::optional<float> value =
                ParseSingle(fields.values[static_cast<std::size_t>(k)], fault);
            if (!value) {
                return failure(ws, atLine(lineNumber, fault));
            }
            values[static_cast<std::size_t>(k)] = *value;
        }
        readings.push_back({values[0], values[1], values[2]});
    }
    if (readings.empty()) {
        return failure(ws, "the file holds no data line after its title lines");
    }

    const int count = static_cast<int>(readings.size());
    for (int i = 1; i <= count; ++i) {
        const Reading& reading = readings[static_cast<std::size_t>(i - 1)];
        ws.Depth(i) = reading.depth;
        ws.QTip(i) = reading.tip;
        ws.QSleeve(i) = reading.sleeve;
    }
    ws.NumPoints = static_cast<std::int16_t>(count);
    ws.LoadedFileName = ws.DataFileName;
    ws.FileStatus = 0;

    ReadOutcome outcome;
    outcome.status = 0;
    outcome.count = ws.NumPoints;
    outcome.message =
        Message{Message::Icon::Information, kReadSuccessTitle,
                "Cone Data File: " + ws.DataFileName + "\r\n" + " was successfully opened. " +
                    "\r\n" + " Total Number of Lines = " + std::to_string(ws.NumPoints)};
    return outcome;
}

ReadOutcome LoadDataFile(Workspace& ws) {
    const FirstPass first = countFields(ws);
    if (!first.numFields) {
        return failure(ws, first.fault);
    }
    return ReadDataFile(ws, *first.numFields);
}

}  // namespace strativa
