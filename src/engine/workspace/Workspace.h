// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "engine/workspace/OneBasedArray.h"
#include "engine/workspace/SoundingHeader.h"

namespace strativa {

// Capacity of the sounding arrays: the most readings one file may hold.
inline constexpr int kMaxReadings = 4000;

// Unit codes of the readings held in the sounding arrays.
inline constexpr std::int16_t kFileUnitsMillivolts = 0;  // m, mV
inline constexpr std::int16_t kFileUnitsEnglish = 1;     // ft, ton/ft²
inline constexpr std::int16_t kFileUnitsSI = 2;          // m, MPa

// Unit codes of charts and print-outs.
inline constexpr std::int16_t kGraphUnitsEnglish = 0;  // ft, ton/ft²
inline constexpr std::int16_t kGraphUnitsSI = 1;       // m, MPa

// The one sounding workspace of the program: file settings, unit codes, project texts and
// the sounding itself. The application owns one; screens and routines get it by reference.
struct Workspace {
    // File settings.
    std::string DataFileName;      // last file chosen in the file dialog (view or load)
    std::string LoadedFileName;    // file whose readings are loaded; set by a successful load
    std::int16_t DataFileNum = 0;  // file channel of the last dialog use
    std::int16_t NumTitleLines = 0;
    std::int16_t FileUnits = 0;
    std::int16_t GraphUnits = kGraphUnitsEnglish;
    std::int16_t FileStatus = 0;  // 0 success, -1 failure of the last completed read
    // The cone factors (MPa per mV) millivolt readings were converted with; 0 when the
    // readings were not millivolts. Set by the conversion, cleared by a load.
    float TipFactorUsed = 0.0f;
    float SleeveFactorUsed = 0.0f;
    // How a sounding longer than the capacity was taken ("every 2nd reading"), named on the
    // charts' file caption; empty when every reading of the file was loaded.
    std::string LoadedSelection;
    // What the loaded file's own header says, for the project information to start from;
    // empty where the file says nothing (always for the plain format).
    std::string HeaderProjTitle;
    std::string HeaderConeNo;
    std::string HeaderProjNum;
    std::string HeaderLocationNo;
    std::string HeaderDate;
    std::string HeaderGWT;  // metres below the surface

    // Project information, stored exactly as typed.
    std::string ProjNum;
    std::string ProjTitle;
    std::string ProjLocationNo;
    std::string ProjGWT;
    std::string ProjConeNo;
    std::string ProjDate;

    // The sounding: entries 1..NumPoints are valid.
    OneBasedArray<float> Depth{kMaxReadings};
    OneBasedArray<float> QTip{kMaxReadings};
    OneBasedArray<float> QSleeve{kMaxReadings};
    std::int16_t NumPoints = 0;
    // Pore pressures u1 (on the cone), u2 (behind it) and u3 (behind the sleeve) of each
    // reading in MPa as read, whatever the chart units; NaN where the file gives none (see
    // LoadedHeader for which the file gives at all).
    OneBasedArray<float> PoreU1{kMaxReadings};
    OneBasedArray<float> PoreU2{kMaxReadings};
    OneBasedArray<float> PoreU3{kMaxReadings};
    // What the loaded file's header says about the test: area ratio, location, levels.
    SoundingHeader LoadedHeader;

    // Friction ratio of each reading in percent, capped at 20; written by the cleaning of
    // the sounding that the CPT data profile screen runs when it loads.
    OneBasedArray<float> FrictionRatio{kMaxReadings};
};

}  // namespace strativa
