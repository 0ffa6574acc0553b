// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SbtZoneLook.h"

#include "engine/classification/methods/RobertsonSbt.h"

namespace strativa {

namespace {

constexpr std::uint32_t bgr(int red, int green, int blue) {
    return static_cast<std::uint32_t>(blue << 16 | green << 8 | red);
}

SbtZoneLook look(int zone, std::uint32_t colour) {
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
        look(1, bgr(204, 51, 51)),  look(2, bgr(140, 90, 45)),   look(3, bgr(60, 90, 180)),
        look(4, bgr(70, 165, 170)), look(5, bgr(120, 195, 95)),  look(6, bgr(235, 205, 80)),
        look(7, bgr(240, 145, 45)), look(8, bgr(175, 175, 175)), look(9, bgr(105, 105, 105)),
    };
    return kZones;
}

const SbtZoneLook* FindSbtZoneLook(int zone) {
    return zone >= 1 && zone <= 9 ? &SbtZoneLooks()[static_cast<std::size_t>(zone - 1)] : nullptr;
}

}  // namespace strativa
