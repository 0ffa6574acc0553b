// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/workspace/SoundingHeader.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// A layout of sounding file, named by its key in the format table ("gef"). Auto asks for the
// format to be recognised from the file itself. The constants name the formats the program's
// own code and tests refer to; every format, these and any other, is a row of the table.
struct FileFormat {
    std::string_view key;

    static const FileFormat Auto;    // recognised from the file itself
    static const FileFormat Plain;   // title lines, then 3 to 5 numbers a line, units chosen
    static const FileFormat Gef;     // GEF-CPT
    static const FileFormat Ags;     // AGS4
    static const FileFormat Table;   // a header row naming depth, qc and fs, any lines before it
    static const FileFormat BroXml;  // a CPT of the Dutch national registry in its XML form

    bool operator==(const FileFormat&) const = default;
};

inline constexpr FileFormat FileFormat::Auto{"auto"};
inline constexpr FileFormat FileFormat::Plain{"plain"};
inline constexpr FileFormat FileFormat::Gef{"gef"};
inline constexpr FileFormat FileFormat::Ags{"ags"};
inline constexpr FileFormat FileFormat::Table{"table"};
inline constexpr FileFormat FileFormat::BroXml{"bro"};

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
    std::int16_t titleLines = 0;  // plain files only
    Units fileUnits = Units::SI;  // plain files, and table columns with no unit
    std::string location;         // AGS4: the location to load; empty takes the first
    LongSoundingChoice longSounding;
    // Test seam: runs between the recognising pass and the reading pass.
    std::function<void()> betweenPasses;
    // Plain files: the column (4 or 5) that holds u2, in the units of qc; 0 reads no u2.
    int u2Column = 0;
};

// A pore pressure the file does not give at a reading (or at all).
inline constexpr float kNoPorePressure = std::numeric_limits<float>::quiet_NaN();

// One reading as loaded: depth, qc and fs, and the pore pressures u1, u2 and u3 in the units
// of qc (MPa but for a plain file read in English units) where the file gives them
// (kNoPorePressure elsewhere).
struct Reading {
    float depth;
    float tip;
    float sleeve;
    float u1 = kNoPorePressure;
    float u2 = kNoPorePressure;
    float u3 = kNoPorePressure;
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

}  // namespace strativa
