// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SbtZoneLook.h"

#include "engine/classification/methods/RobertsonSbt.h"

namespace strativa {

namespace {

SbtZoneLook look(int zone, ChartColour colour) {
    const std::string_view name = SbtZoneName(zone);
    return {zone, colour, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))};
}

}  // namespace

QString SbtZoneLook::label() const {
    return QString::number(zone) + QLatin1Char(' ') + name;
}

const std::array<SbtZoneLook, 9>& SbtZoneLooks() {
    // Fine grained soils in reds, browns and blues, sands in greens, yellows and orange, the
    // very stiff soils in greys: neighbouring zones stay apart in colour.
    static const std::array<SbtZoneLook, 9> kZones{
        look(1, {204, 51, 51}),  look(2, {140, 90, 45}),   look(3, {60, 90, 180}),
        look(4, {70, 165, 170}), look(5, {120, 195, 95}),  look(6, {235, 205, 80}),
        look(7, {240, 145, 45}), look(8, {175, 175, 175}), look(9, {105, 105, 105}),
    };
    return kZones;
}

const SbtZoneLook* FindSbtZoneLook(int zone) {
    return zone >= 1 && zone <= 9 ? &SbtZoneLooks()[static_cast<std::size_t>(zone - 1)] : nullptr;
}

}  // namespace strativa
