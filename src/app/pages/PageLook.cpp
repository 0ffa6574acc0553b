// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/PageLook.h"

#include "app/shell/AppSettings.h"
#include "engine/conversion/WaterTableDepth.h"

namespace strativa {

// Combines remembered toggles with defaults, turning "lines only" into its opposite, markers: with
// nothing remembered, 1000 points keep their markers and 1001 lose them.
ChartLook OpeningLook(const Workspace& ws, int points) {
    return {.markers = !AppSettings::toggle(kLinesSetting).value_or(points > kMarkerLimit),
            .stacked = AppSettings::toggle(kStackedSetting).value_or(false),
            .waterTable = WaterTableDepth(ws.ProjGWT, ShownUnits(ws))};
}

}  // namespace strativa
