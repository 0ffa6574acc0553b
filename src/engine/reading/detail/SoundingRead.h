// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a format's recogniser and reader hand back to the loading routine.

#include <string>
#include <vector>

#include "engine/reading/detail/LineReader.h"
#include "engine/reading/detail/SoundingTypes.h"
#include "engine/workspace/Units.h"

namespace strativa {

// Readings of more than this many records are not kept, whatever the long-sounding choice.
inline constexpr int kMaxReadingsInFile = 1'000'000;

// What a format reader found. `fault` is empty on success.
struct SoundingRead {
    std::string fault;
    std::vector<Reading> readings;
    std::vector<std::int64_t> lines;  // the file line of each reading, for warnings
    std::vector<ColumnTaken> columns;
    int leftOutAsVoid = 0;
    Units fileUnits = Units::SI;
    bool selfDescribing = true;
    HeaderValues header;
    SoundingHeader sounding;
    std::vector<std::string> locations;
    std::string location;
    std::vector<std::string> notes;  // what the summary adds (pushes, pre-excavation)
    std::vector<std::string> warnings;
    int overReadingLimitAt = 0;  // the line of the reading beyond kMaxReadingsInFile, or 0

    // Adds a reading unless the file holds more than the readers keep; false then.
    bool add(const Reading& reading, std::int64_t line);
};

// The layout of a headed table, found by the recognising pass.
struct TableLayout {
    std::int64_t headerLine = 0;  // line number of the header row
    std::int64_t unitsLine = 0;   // line number of the units row below it, 0 when there is none
    char separator = ',';
    int fields = 0;                                           // values in each record
    int depthColumn = -1, tipColumn = -1, sleeveColumn = -1;  // 0-based
    int poreColumn = -1;                                      // u2, where a column names it
    std::vector<std::string> names;                           // header names, as written
    std::vector<std::string> units;  // unit of each column, empty when none
    HeaderValues header;             // from key-value lines above the header row
};

// What the recognising pass found: the format of the file (never Auto), what its reader needs
// from the recognition (a table's layout), and `fault` when the file cannot be read at all or
// is of the format but cannot be read as it (a table named but incomplete).
struct Recognition {
    FileFormat format = FileFormat::Plain;
    TableLayout table;
    std::string fault;
};

// Why a line could not be read, for a result other than Line and End: a line too long for a
// record (with its number) or a fault of the file.
std::string LineFault(LineReader::Result result, const LineReader& reader);

// Reads the next line into `line`: true for a line, false at the end of the file or, with
// `fault` set, when the line cannot be read.
bool NextLine(LineReader& reader, std::string& line, std::string& fault);

}  // namespace strativa
