// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "engine/workspace/ArrayConversion.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// Sounding conversions: entries 1..NumPoints of Depth, QTip, QSleeve in place (and of the pore
// pressures, which are in the units of QTip; millivolt files have none), then FileUnits := the
// produced system. All or nothing: when any element would not fit a
// float, nothing changes and the run-time error propagates.
void MvToEnglish(Workspace& ws, float tip, float sleeve);
void MvToSI(Workspace& ws, float tip, float sleeve);
void SIToEnglish(Workspace& ws);
void EnglishToSI(Workspace& ws);

// The cone's factors of a millivolt sounding, in MPa per millivolt.
struct ConeFactors {
    float tip = 50.0f;
    float sleeve = 0.5f;
};

enum class ConvertStatus { Ok, NeedsConeFactors, OutOfRange };

struct ConvertOutcome {
    ConvertStatus status = ConvertStatus::Ok;
    std::string message;  // one clear line for the user; empty when Ok

    bool ok() const { return status == ConvertStatus::Ok; }
};

// The one step from the loaded readings to the chart units (GraphUnits): millivolt readings
// with the cone factors (MvToEnglish or MvToSI), English or SI readings by EnglishToSI,
// SIToEnglish or not at all; readings already in the chart units stay as they are, so a
// second confirmation changes nothing. The factors are used for millivolt readings only, and
// those cannot be converted without them. A result beyond single-precision range is an
// outcome too; whenever the outcome is not Ok the sounding is exactly as it was.
ConvertOutcome ConvertToChartUnits(Workspace& ws, std::optional<ConeFactors> factors);

}  // namespace strativa
