// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/workspace/Message.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// What one load of a data file came to. The screen that started the load shows `message`
// (when there is one) and restores the mouse pointer: on success before the message, on
// failure after it.
struct ReadOutcome {
    std::int16_t status = 0;  // the FileStatus the load left: 0 success, -1 failure
    std::int16_t count = 0;   // records read: NumPoints on success, 0 on failure
    std::optional<Message> message;
    // Why the read failed (line number and fault), for the command line and for tests; the
    // message box keeps its fixed text. Empty on success.
    std::string detail;

    bool succeeded() const { return status == 0; }
};

// Texts of the two messages of a load.
inline constexpr const char* kReadFailureTitle = "Open File Error";
inline constexpr const char* kReadFailureText = "Could not read data from file";
inline constexpr const char* kReadSuccessTitle = " Data Import from Text File";

// Reads the file named by ws.DataFileName in the plain format, skipping ws.NumTitleLines
// lines, into the sounding arrays, with the documented messages (the detail says why a read
// failed). Two passes, the file checked to be unchanged between and during them; every
// record is read into scratch storage that is committed to the workspace only when the whole
// file was read. On success NumPoints, the arrays, LoadedFileName and FileStatus (0) are set;
// on failure only FileStatus (-1) changes. LoadSounding reads the other formats.
ReadOutcome LoadDataFile(Workspace& ws);

// Number of values on the first data line of the file (the first line after the title lines
// that holds more than blanks and tabs), or nullopt when the file cannot be opened or read,
// or ends before its first data line.
std::optional<std::int16_t> CountFields(const Workspace& ws);

// The second pass for a known field count; writes the workspace as LoadDataFile says.
ReadOutcome ReadDataFile(Workspace& ws, std::int16_t numFields);

}  // namespace strativa
