// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

#include "app/widgets/ChartColour.h"

namespace strativa {

// How the nine zones of the normalised soil behaviour type chart look wherever the program
// shows them (the zone bands against depth, the Qtn-Fr chart and its legend, the site
// section): one colour per zone and the zone's name as the method names it (SbtZoneName).
struct SbtZoneLook {
    int zone = 0;
    ChartColour colour{};
    QString name;
    // The zone number, a space and the name, as the legends show it.
    QString label() const;
};

// Zones 1 to 9 in order.
const std::array<SbtZoneLook, 9>& SbtZoneLooks();

// The look of zone 1..9, or nullptr for any other number.
const SbtZoneLook* FindSbtZoneLook(int zone);

}  // namespace strativa
