// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/SoundingRead.h"

#include "engine/reading/detail/TextFields.h"

namespace strativa {

// Collects readings and puts reading failures into words. This method grows the readings and their
// line numbers together, so one index serves both lists, and at the limit it refuses before either
// has changed. NextLine() passes lines on from the reader and leaves the wording of a failure to
// LineFault().
bool SoundingRead::add(const Reading& reading, std::int64_t line) {
    if (readings.size() >= static_cast<std::size_t>(kMaxReadingsInFile)) {
        overReadingLimitAt = line;
        fault =
            AtLine(line, "more than " + std::to_string(kMaxReadingsInFile) + " readings; at most " +
                             std::to_string(kMaxReadings) + " can be loaded");
        return false;
    }
    readings.push_back(reading);
    lines.push_back(line);
    return true;
}

std::string LineFault(LineReader::Result result, const LineReader& reader) {
    if (result == LineReader::Result::TooLong) {
        // The reader does not count a line it gave up on: after 11 good lines the one at fault is
        // 12.
        return AtLine(reader.lineNumber() + 1,
                      "line longer than " + std::to_string(kMaxLineLength) + " characters");
    }
    return "the file cannot be read";
}

bool NextLine(LineReader& reader, std::string& line, std::string& fault) {
    const LineReader::Result result = reader.next(&line);
    if (result == LineReader::Result::Line) {
        return true;
    }
    if (result != LineReader::Result::End) {
        fault = LineFault(result, reader);
    }
    // The end of the file also returns false but leaves the fault as it was, so only a fault that
    // was empty before the call tells the two apart.
    return false;
}

}  // namespace strativa
