// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "engine/workspace/OneBasedArray.h"
#include "engine/workspace/SoundingHeader.h"
#include "engine/workspace/Units.h"

namespace strativa {

// Capacity of the sounding arrays: the most readings one file may hold.
inline constexpr int kMaxReadings = 4000;

// The workspace of the program in its four parts. The fields keep their documented names and
// meanings; FileUnits and GraphUnits hold the documented codes (Units.h), and the program's own
// logic reads them as typed units through ChosenFileUnits, unitsRead and ShownUnits, never as
// numbers.

// What the user chose: the data file, how it is read, and the units the charts show.
struct WorkspaceChoices {
    std::string DataFileName;      // last file chosen in the file dialog (view or load)
    std::int16_t DataFileNum = 0;  // file channel of the last dialog use
    std::int16_t NumTitleLines = 0;
    // The units of the readings: the units chosen for reading a file until the readings are
    // converted, then the units they were converted into (the chart units).
    std::int16_t FileUnits = 0;
    std::int16_t GraphUnits = kGraphUnitsEnglish;
};

// The sounding as read: which file, how it was taken, and what its header says.
struct SoundingAsRead {
    std::string LoadedFileName;   // file whose readings are loaded; set by a successful load
    std::int16_t FileStatus = 0;  // 0 success, -1 failure of the last completed read
    // The units the readings were read in, set by a successful load; a conversion leaves it.
    Units unitsRead = Units::Millivolts;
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
    // What the loaded file's header says about the test: area ratio, location, levels.
    SoundingHeader LoadedHeader;
};

// Project information, stored exactly as typed.
struct ProjectInformation {
    std::string ProjNum;
    std::string ProjTitle;
    std::string ProjLocationNo;
    std::string ProjGWT;
    std::string ProjConeNo;
    std::string ProjDate;
};

// The readings: entries 1..NumPoints are valid; after the conversion they are in the units
// the charts show.
struct SoundingReadings {
    OneBasedArray<float> Depth{kMaxReadings};
    OneBasedArray<float> QTip{kMaxReadings};
    OneBasedArray<float> QSleeve{kMaxReadings};
    std::int16_t NumPoints = 0;
    // Pore pressures u1 (on the cone), u2 (behind it) and u3 (behind the sleeve) of each
    // reading in the units of QTip: those of the file as read, the chart units after the
    // conversion; NaN where the file gives none (see LoadedHeader for which the file gives at
    // all).
    OneBasedArray<float> PoreU1{kMaxReadings};
    OneBasedArray<float> PoreU2{kMaxReadings};
    OneBasedArray<float> PoreU3{kMaxReadings};
    // The cone factors (MPa per mV) millivolt readings were converted with; 0 when the
    // readings were not millivolts. Set by the conversion, cleared by a load.
    float TipFactorUsed = 0.0f;
    float SleeveFactorUsed = 0.0f;
    // Friction ratio of each reading in percent, capped at 20; written by the cleaning of
    // the sounding that the CPT data profile screen runs when it loads.
    OneBasedArray<float> FrictionRatio{kMaxReadings};
};

// The one sounding workspace of the program. The application owns one; screens and routines
// get it by reference.
struct Workspace : WorkspaceChoices, SoundingAsRead, ProjectInformation, SoundingReadings {};

// The units chosen for reading a data file (FileUnits before the conversion).
inline Units ChosenFileUnits(const WorkspaceChoices& choices) {
    return UnitsOfFileCode(choices.FileUnits);
}
inline void ChooseFileUnits(WorkspaceChoices& choices, Units units) {
    choices.FileUnits = FileUnitsCode(units);
}

// The units the charts, pages and tables show (GraphUnits); the converted readings are in them.
inline Units ShownUnits(const WorkspaceChoices& choices) {
    return UnitsOfGraphCode(choices.GraphUnits);
}
inline void ShowUnits(WorkspaceChoices& choices, Units units) {
    choices.GraphUnits = GraphUnitsCode(units);
}

}  // namespace strativa
