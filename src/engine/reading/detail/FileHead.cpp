// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/FileHead.h"

#include "engine/reading/detail/SoundingRead.h"
#include "engine/reading/detail/TextFields.h"

namespace strativa {

bool FileHead::readOne() {
    if (stop_ != LineReader::Result::Line) {
        return false;
    }
    const LineReader::Result result = reader_.next(&scratch_);
    if (result != LineReader::Result::Line) {
        stop_ = result;
        if (result != LineReader::Result::End) {
            fault_ = LineFault(result, reader_);
        }
        firstRead_ = true;
        return false;
    }
    if (!firstRead_) {
        first_ = scratch_;
        firstRead_ = true;
        hasFirst_ = true;
    }
    const std::string_view text = TrimBlanks(scratch_);
    if (!text.empty()) {
        lines_.push_back({reader_.lineNumber(), std::string(text)});
    }
    return true;
}

const std::string* FileHead::firstLine() {
    if (!firstRead_) {
        readOne();
    }
    return hasFirst_ ? &first_ : nullptr;
}

const FileHead::Line* FileHead::line(std::size_t index) {
    // A blank line returns true without adding to the list, so one index may take many reads, and
    // blank lines do not count towards kMaxLines.
    while (lines_.size() <= index && lines_.size() < kMaxLines && readOne()) {
    }
    // The pointer leads into the vector and holds only until a later call reads further lines.
    return index < lines_.size() ? &lines_[index] : nullptr;
}

}  // namespace strativa
