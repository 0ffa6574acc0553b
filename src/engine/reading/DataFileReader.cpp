// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/DataFileReader.h"

#include <limits>

#include "engine/reading/LoadSounding.h"
#include "engine/reading/detail/LineReader.h"
#include "engine/reading/formats/FormatReaders.h"

namespace strativa {

namespace {

// Marks the failure both in the outcome and in ws.FileStatus. Nothing else in the workspace is
// touched here.
ReadOutcome failure(Workspace& ws, std::string detail) {
    ws.FileStatus = -1;
    ReadOutcome outcome;
    outcome.status = -1;
    outcome.message = Message{Message::Icon::Critical, kReadFailureTitle, kReadFailureText};
    outcome.detail = std::move(detail);
    return outcome;
}

// Takes the count from ws.NumPoints, so callers must have the new sounding stored before calling
// this.
ReadOutcome success(const Workspace& ws) {
    ReadOutcome outcome;
    outcome.status = 0;
    outcome.count = ws.NumPoints;
    outcome.message =
        Message{Message::Icon::Information, kReadSuccessTitle,
                "Cone Data File: " + ws.DataFileName + "\r\n" + " was successfully opened. " +
                    "\r\n" + " Total Number of Lines = " + std::to_string(ws.NumPoints)};
    return outcome;
}

LoadOptions plainOptions(const Workspace& ws) {
    LoadOptions options = LoadOptionsOf(ws);
    options.format = FileFormat::Plain;
    return options;
}

}  // namespace

// An empty result means either that the file did not open or that no count was found; the fault
// text is dropped.
std::optional<std::int16_t> CountFields(const Workspace& ws) {
    LineReader reader(ws.DataFileName);
    if (!reader.isOpen()) {
        return std::nullopt;
    }
    std::string fault;
    const std::optional<int> count = CountPlainFields(reader, ws.NumTitleLines, fault);
    if (!count) {
        return std::nullopt;
    }
    // Clamped before narrowing: 40000 fields give 32767, where a bare cast would wrap to -25536.
    return static_cast<std::int16_t>(
        std::min(*count, int{std::numeric_limits<std::int16_t>::max()}));
}

ReadOutcome ReadDataFile(Workspace& ws, std::int16_t numFields) {
    LineReader reader(ws.DataFileName);
    if (!reader.isOpen()) {
        return failure(ws, reader.openFault());
    }
    // The whole file is read before anything in the workspace changes, so a fault on any
    // line leaves the sounding loaded before exactly as it was.
    const SoundingRead read = ReadPlainRecords(reader, plainOptions(ws), numFields);
    if (!read.fault.empty()) {
        return failure(ws, read.fault);
    }
    // Must stay ahead of the copy loop, which writes one workspace element per reading without
    // checking a bound. Exactly kMaxReadings still passes.
    if (read.readings.size() > static_cast<std::size_t>(kMaxReadings)) {
        return failure(ws, std::to_string(read.readings.size()) + " readings; at most " +
                               std::to_string(kMaxReadings) + " can be loaded");
    }
    const int count = static_cast<int>(read.readings.size());
    // Workspace readings count from 1, the vector from 0. Elements past count are not cleared:
    // loading 200 readings after 300 leaves 201 to 300 as they were, and NumPoints marks the end.
    for (int i = 1; i <= count; ++i) {
        const Reading& reading = read.readings[static_cast<std::size_t>(i - 1)];
        ws.Depth(i) = reading.depth;
        ws.QTip(i) = reading.tip;
        ws.QSleeve(i) = reading.sleeve;
    }
    ws.NumPoints = static_cast<std::int16_t>(count);
    ws.LoadedFileName = ws.DataFileName;
    ws.FileStatus = 0;
    return success(ws);
}

// Leaves reading and storing to LoadSounding, with the format forced to plain; only the outcome is
// built here.
ReadOutcome LoadDataFile(Workspace& ws) {
    const LoadOutcome outcome = LoadSounding(ws, ws.DataFileName, plainOptions(ws));
    if (!outcome.succeeded()) {
        return failure(ws, outcome.detail);
    }
    return success(ws);
}

}  // namespace strativa
