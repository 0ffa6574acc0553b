// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/pages/PageDescription.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The chart toggles the program remembers, by their settings names, and the default of the
// lines: above kMarkerLimit points the lines are drawn without markers unless the user chose.
inline const QString kLinesSetting = QStringLiteral("linesOnly");
inline const QString kStackedSetting = QStringLiteral("stacked");
inline constexpr int kMarkerLimit = 1000;

// The look a result screen opens with for `points` points per chart: the remembered toggles
// (or their defaults) and the water table of the project information.
ChartLook OpeningLook(const Workspace& ws, int points);

}  // namespace strativa
