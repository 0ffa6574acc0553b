// SPDX-License-Identifier: GPL-3.0-or-later
// The plain format: title lines skipped whatever they hold, then one record of 3 to 5 values
// a line, as many on every line as on the first data line; units as the user declared them.

#include <array>

#include "engine/reading/detail/ReadingUnits.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/reading/formats/FormatReaders.h"
#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

constexpr int kMinFields = 3;

// Reads the next line that holds more than blanks and tabs, trimmed.
LineReader::Result nextDataLine(LineReader& reader, std::string_view& trimmed) {
    while (true) {
        std::string_view line;
        const LineReader::Result result = reader.next(line);
        if (result != LineReader::Result::Line) {
            return result;
        }
        trimmed = TrimBlanks(line);
        if (!trimmed.empty()) {
            return result;
        }
    }
}

// The values of a record in one pass over the line, split and read together: `count`
// numbers of the short exact kind (ScanExactSingle) between separators of one kind. False
// for every other line, which SplitPlainFields and ReadSingle then read (and refuse with
// their message), so that both ways take the same values from a line.
bool readSimpleRecord(std::string_view line, int count, std::array<float, kMaxPlainFields>& values,
                      std::array<std::string_view, kMaxPlainFields>& texts) {
    const char* p = line.data();
    const char* const end = p + line.size();
    char seen = 0;
    for (int k = 0; k < count; ++k) {
        const auto index = static_cast<std::size_t>(k);
        const char* const number = ScanExactSingle(p, end, values[index]);
        if (number == nullptr) {
            return false;
        }
        texts[index] = {p, static_cast<std::size_t>(number - p)};
        p = number;
        if (p == end) {
            return k + 1 == count;
        }
        char separator = ' ';
        while (p != end && IsBlank(*p)) {
            ++p;
        }
        if (p != end && *p == ',') {
            separator = ',';
            for (++p; p != end && IsBlank(*p); ++p) {
            }
        } else if (p == number) {
            return false;  // the value goes on with what is no number
        }
        if ((seen != 0 && seen != separator) || p == end) {
            return false;
        }
        seen = separator;
    }
    return false;  // more values than the record has
}

const char* unitsOf(Units fileUnits, bool depth) {
    switch (fileUnits) {
        case Units::Millivolts:
            return depth ? "m" : "mV";
        case Units::English:
            return depth ? "ft" : "ton/ft2";
        default:
            return depth ? "m" : "MPa";
    }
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

}  // namespace

// The plain format after its title lines. Every record must have `numFields` values; when
// that is not given, the first data line sets it.
SoundingRead ReadPlainRecords(LineReader& reader, const LoadOptions& options,
                              std::optional<int> numFields) {
    SoundingRead read;
    read.fileUnits = options.fileUnits;
    read.selfDescribing = false;
    for (const char* quantity : {"depth", "qc", "fs"}) {
        const bool depth = read.columns.empty();
        read.columns.push_back({quantity, "value " + std::to_string(read.columns.size() + 1),
                                unitsOf(options.fileUnits, depth)});
    }
    const auto badCount = [&read](int count) {
        read.fault = "a record has 3 to 5 values; the first data line has " + std::to_string(count);
    };
    if (numFields && (*numFields < kMinFields || *numFields > kMaxPlainFields)) {
        badCount(*numFields);
        return read;
    }
    if (std::string fault = skipTitleLines(reader, options.titleLines); !fault.empty()) {
        read.fault = fault;
        return read;
    }
    // u2 from the chosen column is in the units of qc and is kept in them, read as qc is read:
    // the conversion to the chart units takes it with qc, so an English file shown in English
    // gives back the file's own u2.
    const int poreColumn = options.u2Column;
    if (poreColumn != 0) {
        if (options.fileUnits == Units::Millivolts) {
            read.fault = "u2 cannot be read from a file of millivolts";
            return read;
        }
        read.sounding.hasU2 = true;
        read.notes.push_back("u2 from value " + std::to_string(poreColumn) + " (" +
                             read.columns[1].unit + ")");
    }
    std::string_view trimmed;
    while (true) {
        const LineReader::Result result = nextDataLine(reader, trimmed);
        if (result == LineReader::Result::End) {
            break;
        }
        if (result != LineReader::Result::Line) {
            read.fault = LineFault(result, reader);
            return read;
        }
        const std::int64_t lineNumber = reader.lineNumber();
        std::array<float, kMaxPlainFields> values{};
        std::array<std::string_view, kMaxPlainFields> texts;
        if (!numFields || poreColumn > *numFields ||
            !readSimpleRecord(trimmed, *numFields, values, texts)) {
            const LineFields fields = SplitPlainFields(trimmed);
            if (!numFields) {
                numFields = fields.count;
                if (*numFields < kMinFields || *numFields > kMaxPlainFields) {
                    badCount(*numFields);
                    read.fault = AtLine(lineNumber, read.fault);
                    return read;
                }
            }
            if (fields.count != *numFields) {
                read.fault = AtLine(lineNumber, std::to_string(fields.count) +
                                                    " values where the first data line has " +
                                                    std::to_string(*numFields));
                return read;
            }
            if (fields.emptyField) {
                read.fault = AtLine(lineNumber, "empty value between separators");
                return read;
            }
            if (fields.mixedSeparators) {
                // "1,25 3,4 0" is a record written with decimal commas, not five values.
                read.fault = AtLine(lineNumber,
                                    "values separated both by commas and by blanks "
                                    "(decimal commas?)");
                return read;
            }
            if (poreColumn > *numFields) {
                read.fault =
                    AtLine(lineNumber, "u2 is asked from column " + std::to_string(poreColumn) +
                                           ", but the record has " + std::to_string(*numFields) +
                                           " values");
                return read;
            }
            for (int k = 0; k < *numFields; ++k) {
                const auto index = static_cast<std::size_t>(k);
                std::string fault;
                texts[index] = fields.values[index];
                if (!ReadSingle(texts[index], values[index], fault)) {
                    read.fault = AtLine(lineNumber, fault);
                    return read;
                }
            }
        }
        Reading reading{values[0], values[1], values[2]};
        if (poreColumn != 0) {
            std::string fault;
            if (!ReadSingle(texts[static_cast<std::size_t>(poreColumn - 1)], reading.u2, fault)) {
                read.fault = AtLine(lineNumber, fault);
                return read;
            }
        }
        if (!read.add(reading, lineNumber)) {
            return read;
        }
    }
    if (read.readings.empty()) {
        read.fault = "the file holds no data line after its title lines";
    }
    return read;
}

// The field count of the plain format: the number of values on the first data line.
std::optional<int> CountPlainFields(LineReader& reader, int titleLines, std::string& fault) {
    if (fault = skipTitleLines(reader, titleLines); !fault.empty()) {
        return std::nullopt;
    }
    std::string_view trimmed;
    const LineReader::Result result = nextDataLine(reader, trimmed);
    if (result == LineReader::Result::End) {
        fault = "the file holds no data line after its title lines";
        return std::nullopt;
    }
    if (result != LineReader::Result::Line) {
        fault = LineFault(result, reader);
        return std::nullopt;
    }
    return SplitPlainFields(trimmed).count;
}

SoundingRead ReadPlainFormat(LineReader& reader, const LoadOptions& options, const Recognition&) {
    return ReadPlainRecords(reader, options, std::nullopt);
}

}  // namespace strativa
