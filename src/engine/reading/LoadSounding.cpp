// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/LoadSounding.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>

#include "engine/classification/DepthGaps.h"
#include "engine/classification/LayerGeometry.h"
#include "engine/reading/SoundingHeaderText.h"
#include "engine/reading/detail/FileHead.h"
#include "engine/reading/detail/LineReader.h"
#include "engine/reading/detail/Plausibility.h"
#include "engine/reading/detail/SoundingRead.h"
#include "engine/reading/detail/TextFields.h"

namespace strativa {

namespace {

// readOnce reports this when the stamp differs between the passes, when the reader fails and the
// stamp has moved by then, and when the reader did not get the whole file. It replaces the
// reader's own fault, which would blame a line for what the change caused.
const char* const kChanged = "the file changed while it was read";

// The most title lines a plain file may be read with.
constexpr int kMaxTitleLines = 15;

// Works on a copy of the outcome, so whatever was found before the failure (format, columns,
// readingsInFile) stays with it; ReadSounding and titleLinesHint depend on that. Calling it again
// on a failed outcome rebuilds both the detail and the message, which is how the title-line hint
// is added.
LoadOutcome failed(LoadOutcome outcome, std::string detail) {
    outcome.status = -1;
    outcome.count = 0;
    outcome.detail = std::move(detail);
    outcome.message = Message{Message::Icon::Critical, kReadFailureTitle,
                              std::string(kReadFailureText) + "\r\n\r\n" + outcome.detail};
    return outcome;
}

// The last two digits are looked at first, because 11, 12 and 13 take "th" although they end in 1,
// 2 and 3: 21 gives "21st", 11 gives "11th" and 112 gives "112th".
std::string ordinal(int n) {
    const int lastTwo = n % 100;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : n % 10 == 1                    ? "st"
                         : n % 10 == 2                    ? "nd"
                         : n % 10 == 3                    ? "rd"
                                                          : "th";
    return std::to_string(n) + suffix;
}

// std::to_string writes six decimals, and the loop strips the zeros at the end: 12.500000 becomes
// "12.5". It stops once the point itself is gone, so 10.000000 becomes "10" and not "1".
std::string number(float value) {
    std::string text = std::to_string(value);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) {
            break;
        }
    }
    return text;
}

// Takes the readings the long-sounding choice keeps; returns how, for the messages.
std::string select(const LongSoundingChoice& choice, Units fileUnits,
                   std::vector<Reading>& readings, std::vector<std::int64_t>& lines) {
    // Readings and line numbers are copied in step, so that the plausibility warnings made later
    // still find the file line of each reading that was kept.
    std::vector<Reading> kept;
    std::vector<std::int64_t> keptLines;
    // A step below 1 counts as 1; with a step of 0 the loop would never advance.
    const int step = std::max(choice.everyNth, 1);
    // The step counts over all readings of the file and the depth window is applied afterwards.
    // With readings at 1, 2, ... 10 m, every 2nd takes 1, 3, 5, 7 and 9 m, and a window from 4 to
    // 8 m then leaves 5 and 7 m.
    for (std::size_t i = 0; i < readings.size(); i += static_cast<std::size_t>(step)) {
        const float depth = readings[i].depth;
        // Both ends of the window belong to it, and an end that is not set does not limit. The
        // bounds are compared as they are, so they must be in the unit of the readings.
        if ((choice.depthFrom && depth < *choice.depthFrom) ||
            (choice.depthTo && depth > *choice.depthTo)) {
            continue;
        }
        kept.push_back(readings[i]);
        // Where no line number is known, the reading's position in the file, counted from 1,
        // stands in for it.
        keptLines.push_back(i < lines.size() ? lines[i] : static_cast<std::int64_t>(i + 1));
    }
    std::string how;
    if (step > 1) {
        how = "every " + ordinal(step) + " reading";
    }
    if (choice.depthFrom || choice.depthTo) {
        const char* unit = fileUnits == Units::English ? " ft" : " m";
        std::string window =
            choice.depthFrom && choice.depthTo
                ? "depths " + number(*choice.depthFrom) + " to " + number(*choice.depthTo) + unit
            : choice.depthFrom ? "depths from " + number(*choice.depthFrom) + unit
                               : "depths to " + number(*choice.depthTo) + unit;
        // With both choices made, the example above reads "every 2nd reading within depths 4 to 8
        // m (2 of 10 readings)".
        how += how.empty() ? window : " within " + window;
    }
    // Both sizes are needed here, so the text is finished before the kept readings replace the
    // full list.
    how += " (" + std::to_string(kept.size()) + " of " + std::to_string(readings.size()) +
           " readings)";
    readings = std::move(kept);
    lines = std::move(keptLines);
    return how;
}

// The recognising pass: the rows of the format table are asked in turn, or only the row of
// the format the user chose.
Recognition recognise(LineReader& reader, FileFormat wanted) {
    Recognition found;
    FileHead head(reader);
    head.firstLine();
    // This fault ends the pass before any row is asked, so the format keeps its default.
    if (reader.looksUtf16()) {
        found.fault = "the file is UTF-16 text; save it as ASCII or UTF-8";
        return found;
    }
    // FindFormat gives null for Auto, which leads to the search through all rows. For a named
    // format the recogniser's answer is ignored; it is called only to fill in `found`.
    if (const FormatRow* chosen = FindFormat(wanted)) {
        found.format = chosen->format;
        if (chosen->recognise != nullptr) {
            chosen->recognise(head, true, found);
        }
    } else {
        for (const FormatRow& row : FormatTable()) {
            // The null test comes first, so the fallback row is taken without a call. As that row
            // is last, the search ends with a format for every file.
            if (row.recognise == nullptr || row.recognise(head, false, found)) {
                found.format = row.format;
                break;
            }
        }
    }
    // A read error replaces whatever fault a recogniser set, since its answer then rests on an
    // incomplete look at the file. End and TooLong set no fault here.
    if (head.stop() == LineReader::Result::ReadError) {
        found.fault = head.fault();
    }
    return found;
}

// The gaps of the readings as loaded, in their depth unit.
std::string readingGaps(const std::vector<Reading>& readings, Units fileUnits) {
    std::vector<float> depths(readings.size());
    std::transform(readings.begin(), readings.end(), depths.begin(),
                   [](const Reading& r) { return r.depth; });
    return DescribeGaps(FindDepthGaps(depths, LayerThicknessOf(fileUnits)),
                        fileUnits == Units::English ? "ft" : "m");
}

// Builds the one-line account of the load from fields readOnce has already filled: format, record
// counts, columns, the reader's notes and the selection. The first column is taken to be the
// depth, so readers must list it first.
std::string summaryOf(const LoadOutcome& outcome, const std::vector<std::string>& notes) {
    std::string text =
        FormatName(outcome.format) + ": " + std::to_string(outcome.readingsInFile) + " records";
    if (outcome.leftOutAsVoid > 0) {
        text += " (" + std::to_string(outcome.leftOutAsVoid) + " left out as void)";
    }
    for (std::size_t i = 0; i < outcome.columns.size(); ++i) {
        const ColumnTaken& column = outcome.columns[i];
        text += i == 0 ? "; " : ", ";
        // A column whose name is the quantity itself is not named twice: quantity "qc" from a
        // column "tip" in MPa gives "qc from tip (MPa)", while a column "qc" gives "qc (MPa)".
        const bool own = column.name == column.quantity;
        if (i == 0) {
            text += "depth from " + column.name;
        } else {
            text += own ? column.quantity : column.quantity + " from " + column.name;
        }
        text += " (" + column.unit + ")";
    }
    for (const std::string& note : notes) {
        text += "; " + note;
    }
    if (!outcome.selection.empty()) {
        text += "; loaded " + outcome.selection;
    }
    return text;
}

}  // namespace

// Only the title lines and the units come from the workspace; the other options keep the defaults
// of LoadOptions.
LoadOptions LoadOptionsOf(const Workspace& ws) {
    LoadOptions options;
    options.titleLines = ws.NumTitleLines;
    options.fileUnits = ChosenFileUnits(ws);
    return options;
}

namespace {

// One complete attempt at the file, without the title-line hint that ReadSounding adds. The steps
// are ordered so that each can rely on the one before: recognise, check the stamp, read, refuse
// faults, apply the long-sounding choice, check the size, and only then describe the result.
// `readings` may be null when only the outcome matters, and is written on success alone.
LoadOutcome readOnce(const std::string& path, const LoadOptions& options,
                     std::vector<Reading>* readings) {
    LoadOutcome outcome;
    outcome.fileUnits = options.fileUnits;
    // One read of the file serves both passes: the recognising pass looks at its first lines,
    // the reading pass goes over it again from the start.
    LineReader reader(path);
    if (!reader.isOpen()) {
        return failed(outcome, reader.openFault());
    }
    // Taken before the first line is read, so a change at any time during the two passes shows
    // against it.
    const FileStamp stamp = reader.stamp();
    const Recognition recognition = recognise(reader, options.format);
    outcome.format = recognition.format;
    if (!recognition.fault.empty()) {
        return failed(outcome, recognition.fault);
    }
    // The callback runs before the stamp check below, so a change to the file made inside it is
    // noticed.
    if (options.betweenPasses) {
        options.betweenPasses();
    }
    // The name must still lead to the file that was read: a file put in its place since
    // would otherwise pass unseen.
    if (!(StampOf(path) == stamp)) {
        return failed(outcome, kChanged);
    }
    reader.rewind();
    const FormatRow* row = FindFormat(recognition.format);
    // `row` is not null here: unless it reported a fault, the recognising pass set the format from
    // a row of the table.
    SoundingRead read = row->read(reader, options, recognition);
    // A fault or an early end may come from the file changing under the reader; say so then.
    if (!read.fault.empty() && !(reader.currentStamp() == stamp)) {
        return failed(outcome, kChanged);
    }
    // Copied before the faults are looked at, so that a failed load can still tell which columns,
    // units and locations were found.
    outcome.columns = read.columns;
    outcome.leftOutAsVoid = read.leftOutAsVoid;
    outcome.fileUnits = read.fileUnits;
    outcome.selfDescribing = read.selfDescribing;
    outcome.header = read.header;
    outcome.sounding = read.sounding;
    outcome.locations = read.locations;
    outcome.location = read.location;
    // Without a long-sounding choice this branch is passed over, and the reader's own fault, if it
    // set one, is reported below.
    if (read.overReadingLimitAt > 0 && options.longSounding.any()) {
        // Readings are taken from the whole file: one beyond what is read at all is refused
        // whatever the choice, and the message says what the choice would have taken.
        const int every = options.longSounding.everyNth;
        return failed(outcome,
                      AtLine(read.overReadingLimitAt,
                             "more than " + std::to_string(kMaxReadingsInFile) + " readings" +
                                 (every > 1 ? ", of which every " + ordinal(every) +
                                                  " reading would still be more than " +
                                                  std::to_string(kMaxReadingsInFile / every)
                                            : std::string()) +
                                 "; no file of more than " + std::to_string(kMaxReadingsInFile) +
                                 " readings is read, whichever readings are taken"));
    }
    if (!read.fault.empty()) {
        return failed(outcome, read.fault);
    }
    // Comes before anything is counted, so that no total or depth range is taken from part of a
    // file.
    if (!reader.readWhole()) {
        return failed(outcome, kChanged);
    }

    // Counted before select() shortens the list: the summary states the file's own total, and
    // titleLinesHint uses it to tell a file that is too long from one that does not read.
    outcome.readingsInFile = static_cast<int>(read.readings.size());
    if (!read.readings.empty()) {
        // The extremes are searched for rather than taken from the two ends, so the records need
        // not be in depth order. The check for an empty list is needed because the iterators are
        // dereferenced.
        const auto [low, high] = std::minmax_element(
            read.readings.begin(), read.readings.end(),
            [](const Reading& a, const Reading& b) { return a.depth < b.depth; });
        outcome.shallowest = low->depth;
        outcome.deepest = high->depth;
    }
    if (options.longSounding.any()) {
        outcome.selection = select(options.longSounding, read.fileUnits, read.readings, read.lines);
        if (read.readings.empty()) {
            return failed(outcome, "no reading is left after taking " + outcome.selection);
        }
    }
    // The limit applies to what is left after the choice, so a longer file can be loaded by
    // thinning it or by a depth window. kMaxReadings must fit in 16 bits, because the count is
    // narrowed to int16_t below and again for NumPoints.
    if (read.readings.size() > static_cast<std::size_t>(kMaxReadings)) {
        return failed(outcome, (outcome.selection.empty()
                                    ? std::to_string(read.readings.size()) + " readings"
                                    : std::to_string(read.readings.size()) +
                                          " readings after taking " + outcome.selection) +
                                   "; at most " + std::to_string(kMaxReadings) +
                                   " can be loaded (choose a depth window or every n-th reading)");
    }

    outcome.warnings = read.warnings;
    // Gaps are looked for in the readings kept, not in those of the file. The text must be ready
    // before PlausibilityWarnings, which takes it as an argument.
    outcome.gaps = readingGaps(read.readings, read.fileUnits);
    for (std::string& warning : PlausibilityWarnings(read.readings, read.lines, read.fileUnits,
                                                     row->declaresVoids, outcome.gaps)) {
        outcome.warnings.push_back(std::move(warning));
    }
    // Needs the columns, the counts and the selection, all set by now.
    outcome.summary = summaryOf(outcome, read.notes);
    outcome.status = 0;
    outcome.count = static_cast<std::int16_t>(read.readings.size());
    // The total shown is the number of readings loaded; after a long-sounding choice, the file's
    // own count appears only in the summary.
    std::string text = "Cone Data File: " + path + "\r\n" + " was successfully opened. " + "\r\n" +
                       " Total Number of Lines = " + std::to_string(outcome.count) + "\r\n\r\n" +
                       outcome.summary;
    const auto facts = SoundingHeaderFacts(outcome.sounding);
    for (std::size_t i = 0; i < facts.size(); ++i) {
        text += (i == 0 ? "\r\n\r\n" : "\r\n") + facts[i].first + ": " + facts[i].second;
    }
    if (!outcome.gaps.empty()) {
        text += "\r\n\r\n" + outcome.gaps + ": no readings there; the layers inside are left empty";
    }
    for (const std::string& warning : outcome.warnings) {
        text += "\r\n\r\nWarning: " + warning;
    }
    outcome.message = Message{Message::Icon::Information, kReadSuccessTitle, text};
    // The readings are handed over last, since the count, gaps and warnings above are all worked
    // out from them.
    if (readings != nullptr) {
        *readings = std::move(read.readings);
    }
    return outcome;
}

// Whether a plain file's fault can come from the number of title lines: a fault on the first
// lines after the title lines (a title line read as a record), or a file that ends before its
// data (records taken for titles). A fault further down is one of the records.
bool titleLinesMayExplain(const std::string& detail, int titleLines) {
    // These tests, and the "line " prefix below, match the opening words of the faults themselves,
    // so a fault reworded in the reader must be reworded here too or the hint no longer appears.
    // rfind with position 0 tests only the start of the text.
    if (detail.rfind("the file ends within its", 0) == 0 ||
        detail.rfind("the file holds no data line", 0) == 0) {
        return true;
    }
    const std::string_view prefix = "line ";
    if (detail.rfind(prefix, 0) != 0) {
        return false;
    }
    long line = 0;
    const char* first = detail.data() + prefix.size();
    const auto [end, error] = std::from_chars(first, detail.data() + detail.size(), line);
    return error == std::errc() && end != first && line <= titleLines + 2;
}

// A plain file that fails there may have been read with the wrong number of title lines: a
// title line taken for data, or data taken for a title. The smallest other count that reads
// the whole file is named (fewer title lines than that fail on a title line; more would drop
// records), so that the user knows what to choose.
std::string titleLinesHint(const std::string& path, const LoadOptions& options) {
    // The trials keep the user's other choices but fix the format to plain, so that no other row
    // is asked, and drop the callback, which has already had its turn in the first attempt.
    LoadOptions other = options;
    other.format = FileFormat::Plain;
    other.betweenPasses = nullptr;
    // Each trial opens and reads the file anew, up to 15 times when the count that failed lies
    // within the range and none of the others fits.
    for (int lines = 0; lines <= kMaxTitleLines; ++lines) {
        if (lines != options.titleLines) {
            other.titleLines = static_cast<std::int16_t>(lines);
            const LoadOutcome outcome = readOnce(path, other, nullptr);
            // A trial refused only for having too many readings still counts: every record was
            // read, so the number of title lines fits.
            if (outcome.succeeded() || outcome.readingsInFile > kMaxReadings) {
                const int records = outcome.readingsInFile;
                return "with " + std::to_string(lines) + " title lines instead of " +
                       std::to_string(options.titleLines) + " the file reads (" +
                       std::to_string(records) + (records == 1 ? " record" : " records") +
                       "): check the number of title lines";
            }
        }
    }
    // An empty text tells ReadSounding that no other count reads the file, and the first fault
    // stands alone.
    return {};
}

}  // namespace

// Retries matter only for the wording of a failure: even when another number of title lines reads
// the file, the load still fails and the readings of the trial are not passed on. The user has to
// choose the number and load again.
LoadOutcome ReadSounding(const std::string& path, const LoadOptions& options,
                         std::vector<Reading>* readings) {
    LoadOutcome outcome = readOnce(path, options, readings);
    if (outcome.succeeded() || outcome.format != FileFormat::Plain ||
        !titleLinesMayExplain(outcome.detail, options.titleLines)) {
        return outcome;
    }
    if (const std::string hint = titleLinesHint(path, options); !hint.empty()) {
        // Joined in a separate string first, because the call below moves the outcome that holds
        // the old detail.
        std::string detail = outcome.detail + "; " + hint;
        return failed(std::move(outcome), std::move(detail));
    }
    return outcome;
}

// Reads into a local list and copies it to the workspace only after success, so a failed load
// leaves the sounding loaded before in place.
LoadOutcome LoadSounding(Workspace& ws, const std::string& path, const LoadOptions& options) {
    std::vector<Reading> readings;
    LoadOutcome outcome = ReadSounding(path, options, &readings);
    if (!outcome.succeeded()) {
        ws.FileStatus = -1;
        return outcome;
    }
    const int count = static_cast<int>(readings.size());
    // The workspace arrays are filled from index 1, the list from 0: reading 0 goes to Depth(1).
    for (int i = 1; i <= count; ++i) {
        const Reading& reading = readings[static_cast<std::size_t>(i - 1)];
        ws.Depth(i) = reading.depth;
        ws.QTip(i) = reading.tip;
        ws.QSleeve(i) = reading.sleeve;
        ws.PoreU1(i) = reading.u1;
        ws.PoreU2(i) = reading.u2;
        ws.PoreU3(i) = reading.u3;
    }
    // Entries beyond the new count are not cleared, so after a longer sounding NumPoints alone
    // marks where the data end.
    ws.NumPoints = static_cast<std::int16_t>(count);
    ws.LoadedFileName = path;
    ws.LoadedSelection = outcome.selection;
    // The units come from the outcome, not from the options, because a file that states its own
    // units overrides the user's choice.
    ws.FileUnits = FileUnitsCode(outcome.fileUnits);
    ws.unitsRead = outcome.fileUnits;
    // The factors and header fields are overwritten at every load, so that none of them is carried
    // over from the sounding before.
    ws.TipFactorUsed = 0.0f;
    ws.SleeveFactorUsed = 0.0f;
    ws.HeaderProjTitle = outcome.header.projectTitle;
    ws.HeaderConeNo = outcome.header.coneId;
    ws.HeaderProjNum = outcome.header.projectNumber;
    ws.HeaderLocationNo = outcome.header.location;
    ws.HeaderDate = outcome.header.date;
    ws.HeaderGWT = outcome.header.groundWater;
    ws.LoadedHeader = outcome.sounding;
    ws.FileStatus = 0;
    return outcome;
}

// Collects the bytes in a loop, because one read() may return fewer than asked for before the end
// of the file. The descriptor is closed on success and on a read failure alike.
bool ReadFileStart(const std::string& path, std::size_t bytes, std::string& start,
                   std::string& fault) {
    const int fd = OpenRegularFile(path, fault);
    if (fd < 0) {
        return false;
    }
    // Sized in full first so that read() can write straight into the string; the last resize cuts
    // it to what came. Asking for 4096 bytes of a 300-byte file leaves 300.
    start.resize(bytes);
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(fd, start.data() + got, bytes - got);
        // A read interrupted by a signal has failed without reading anything, so it is simply
        // repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            fault = "the file cannot be read";
            return false;
        }
        // Zero bytes means the end of the file, which is no fault: a shorter or empty file still
        // returns true.
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    start.resize(got);
    return true;
}

}  // namespace strativa
