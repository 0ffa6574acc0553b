#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reading/DataFileReader.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The layouts of sounding files the program reads.
enum class FileFormat {
    Auto,   // recognised from the file itself
    Plain,  // title lines, then 3 to 5 numbers a line, units chosen by the user
    Gef,    // GEF-CPT
    Ags,    // AGS4
    Table,  // a header row naming depth, qc and fs, any lines before it
};

// "auto", "plain", "gef", "ags", "table"; and back (nullopt for another text).
const char* FormatKey(FileFormat format);
std::optional<FileFormat> FormatFromKey(const std::string& key);

// How a sounding longer than the program's capacity is taken, chosen on purpose by the user.
// With neither a step nor a window such a sounding is refused.
struct LongSoundingChoice {
    int everyNth = 1;                // keep readings 1, 1 + n, 1 + 2n, ... in file order
    std::optional<float> depthFrom;  // keep readings at or below this depth ...
    std::optional<float> depthTo;    // ... and at or above this one (depth as loaded)

    bool any() const { return everyNth > 1 || depthFrom || depthTo; }
};

struct LoadOptions {
    FileFormat format = FileFormat::Auto;
    std::int16_t titleLines = 0;            // plain files only
    std::int16_t fileUnits = kFileUnitsSI;  // plain files, and table columns with no unit
    std::string location;                   // AGS4: the location to load; empty takes the first
    LongSoundingChoice longSounding;
    // Test seam: runs between the recognising pass and the reading pass.
    std::function<void()> betweenPasses;
};

// The choices the open-file screen keeps in the workspace (title lines and file units), for
// a file whose format is recognised from the file itself.
LoadOptions LoadOptionsOf(const Workspace& ws);

// One reading as loaded: depth, qc and fs.
struct Reading {
    float depth;
    float tip;
    float sleeve;
};

// A column the reader took, as the file names it.
struct ColumnTaken {
    std::string quantity;  // "depth", "qc", "fs"
    std::string name;      // the file's own name or key of the column
    std::string unit;      // the unit as the file gives it, or the file units chosen
};

// Values of a file's header that fill the project information.
struct HeaderValues {
    std::string projectNumber;
    std::string location;
    std::string date;
    std::string groundWater;  // depth of the ground water level below the surface, in metres
    std::string projectTitle;
    std::string coneId;  // the cone's own id or serial number

    bool empty() const {
        return projectTitle.empty() && coneId.empty() && projectNumber.empty() &&
               location.empty() && date.empty() && groundWater.empty();
    }
    bool operator==(const HeaderValues&) const = default;
};

// What one load came to: the message for the screen (the documented title and first line,
// the detail below), and what was found in the file.
struct LoadOutcome : ReadOutcome {
    FileFormat format = FileFormat::Plain;  // as recognised (or as chosen)
    std::vector<ColumnTaken> columns;       // depth, qc, fs
    int readingsInFile = 0;                 // records read, before a long-sounding choice
    float shallowest = 0.0f;                // depth range of those records, as loaded
    float deepest = 0.0f;
    int leftOutAsVoid = 0;                  // records with a void or empty depth, qc or fs
    std::int16_t fileUnits = kFileUnitsSI;  // units of the readings as loaded
    bool selfDescribing = false;            // the file gave every unit (GEF, AGS4, a units row)
    std::string selection;                  // how a long sounding was taken; empty: whole
    std::string summary;                    // "GEF-CPT: 1532 records (3 left out as void); ..."
    std::vector<std::string> warnings;      // plausibility: what was seen, what it may mean
    HeaderValues header;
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
// LoadedFileName, LoadedSelection, FileHeader, FileStatus 0, and FileUnits (SI for a file that
// gave its units). A failure sets FileStatus to -1 and changes nothing else.
LoadOutcome LoadSounding(Workspace& ws, const std::string& path, const LoadOptions& options);

// The name of a format for messages: "plain text", "GEF-CPT", "AGS4", "table".
std::string FormatName(FileFormat format);

}  // namespace strativa
