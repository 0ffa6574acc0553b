// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace strativa {

// The unit systems of the program, one code system for all: the readings of a file are in one
// of the three, the charts, pages and tables show English or SI.
enum class Units {
    Millivolts,  // m, mV (readings only)
    English,     // ft, ton/ft²
    SI,          // m, MPa
};

// The documented codes of the workspace fields FileUnits and GraphUnits, and of the stored
// settings. The program reads and writes them through the four conversions below; only the
// conversion of the readings (ConvertToChartUnits) works on the codes themselves, as it
// rewrites FileUnits to the units it produced.
inline constexpr std::int16_t kFileUnitsMillivolts = 0;
inline constexpr std::int16_t kFileUnitsEnglish = 1;
inline constexpr std::int16_t kFileUnitsSI = 2;
inline constexpr std::int16_t kGraphUnitsEnglish = 0;
inline constexpr std::int16_t kGraphUnitsSI = 1;

// FileUnits codes: 0 millivolts, 1 English, anything else SI.
constexpr std::int16_t FileUnitsCode(Units units) {
    return units == Units::Millivolts ? kFileUnitsMillivolts
           : units == Units::English  ? kFileUnitsEnglish
                                      : kFileUnitsSI;
}
constexpr Units UnitsOfFileCode(std::int16_t code) {
    return code == kFileUnitsMillivolts ? Units::Millivolts
           : code == kFileUnitsEnglish  ? Units::English
                                        : Units::SI;
}

// GraphUnits codes: 0 English, anything else SI. Charts never show millivolts: they show SI.
constexpr std::int16_t GraphUnitsCode(Units units) {
    return units == Units::English ? kGraphUnitsEnglish : kGraphUnitsSI;
}
constexpr Units UnitsOfGraphCode(std::int16_t code) {
    return code == kGraphUnitsEnglish ? Units::English : Units::SI;
}

}  // namespace strativa
