// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reading folder's public face, with the format table (FileFormats.h): loading a sounding
// file of any format, and opening a file as the readers do.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reading/DataFileReader.h"
#include "engine/reading/FileFormats.h"
#include "engine/reading/detail/SoundingTypes.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The choices the open-file screen keeps in the workspace (title lines and file units), for
// a file whose format is recognised from the file itself.
LoadOptions LoadOptionsOf(const Workspace& ws);

// What one load came to: the message for the screen (the documented title and first line,
// the detail below), and what was found in the file.
struct LoadOutcome : ReadOutcome {
    FileFormat format = FileFormat::Plain;  // as recognised (or as chosen)
    std::vector<ColumnTaken> columns;       // depth, qc, fs
    int readingsInFile = 0;                 // records read, before a long-sounding choice
    float shallowest = 0.0f;                // depth range of those records, as loaded
    float deepest = 0.0f;
    int leftOutAsVoid = 0;              // records with a void or empty depth, qc or fs
    Units fileUnits = Units::SI;        // units of the readings as loaded
    bool selfDescribing = false;        // the file gave every unit (GEF, AGS4, a units row)
    std::string selection;              // how a long sounding was taken; empty: whole
    std::string summary;                // "GEF-CPT: 1532 records (3 left out as void); ..."
    std::vector<std::string> warnings;  // plausibility: what was seen, what it may mean
    // The stretches without readings, whose layers the classification leaves empty:
    // "2 gaps: 38.91-40.01 m, 51.2-52.4 m"; empty when there is none.
    std::string gaps;
    HeaderValues header;
    SoundingHeader sounding;             // what else the header says about the test
    std::vector<std::string> locations;  // AGS4 locations that hold cone readings
    std::string location;                // the AGS4 location loaded
};

// Reads a sounding file without touching any workspace: recognises its format, reads it in
// two passes (the file must not change between or during them), converts self-describing
// files to m and MPa, applies the long-sounding choice and checks plausibility. The readings
// come back in `readings` (depth, qc, fs) on success.
LoadOutcome ReadSounding(const std::string& path, const LoadOptions& options,
                         std::vector<Reading>* readings);

// Reads the file and, on success only, makes it the loaded sounding: the readings, NumPoints,
// LoadedFileName, LoadedSelection, FileHeader, FileStatus 0, and the units the readings were
// read in, as FileUnits and unitsRead (SI for a file that gave its units). A failure sets
// FileStatus to -1 and changes nothing else.
LoadOutcome LoadSounding(Workspace& ws, const std::string& path, const LoadOptions& options);

// The first `bytes` bytes of a file (fewer when it is shorter), opened as the readers open it:
// only a regular file, without waiting for a FIFO. False with `fault` set when it cannot be
// opened or read.
bool ReadFileStart(const std::string& path, std::size_t bytes, std::string& start,
                   std::string& fault);

}  // namespace strativa
