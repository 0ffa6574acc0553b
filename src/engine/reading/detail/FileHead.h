// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reading/detail/LineReader.h"

namespace strativa {

// The first lines of a file as the recognisers of the format table look at them. Lines are
// read from the recognising pass's reader only as a recogniser asks for them, so one that
// decides on the first line reads no further.
class FileHead {
  public:
    // Lines holding more than blanks that are looked at, at most, before a file is taken
    // for the plain format.
    static constexpr std::size_t kMaxLines = 400;

    struct Line {
        std::int64_t number;  // line number in the file, from 1
        std::string text;     // without blanks and tabs at either end
    };

    explicit FileHead(LineReader& reader) : reader_(reader) {}

    // Line 1 of the file as written; null when the file has none or it cannot be read.
    const std::string* firstLine();

    // The index-th line (from 0) that holds more than blanks; null past the end of the file,
    // past kMaxLines, or from a line that cannot be read on (see stop()).
    const Line* line(std::size_t index);

    // The first bytes of the file as they stand (see LineReader::head), for a format whose
    // first line says nothing (XML may be one line of any length).
    std::string_view bytes() { return reader_.head(); }

    // Why no further line comes: Line while more may be read; End, TooLong or ReadError.
    LineReader::Result stop() const { return stop_; }

    // The fault of the line that stopped the head (too long, or the file cannot be read).
    const std::string& fault() const { return fault_; }

  private:
    bool readOne();

    LineReader& reader_;
    std::vector<Line> lines_;
    std::string first_;
    bool firstRead_ = false;  // line 1 was asked for
    bool hasFirst_ = false;   // and read
    std::string scratch_;
    LineReader::Result stop_ = LineReader::Result::Line;
    std::string fault_;
};

}  // namespace strativa
