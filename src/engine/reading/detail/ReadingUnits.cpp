// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/ReadingUnits.h"

#include "engine/workspace/ConversionConstants.h"

#include <cctype>

namespace strativa {

// Turns the unit spellings of sounding files into factors for metres and megapascals. Both lookups
// and UnitTaken() first reduce a unit to one plain form here, so "MN/m^2" and "mn / m²" both
// become "mn/m2". The lists below therefore have to be written in that form: an entry with a
// capital, a blank or a '^' would never match.
std::string NormalisedUnit(std::string_view unit) {
    std::string text;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(unit[i]);
        if (c == ' ' || c == '\t') {
            continue;
        }
        if (unit.substr(i).starts_with("\xC2\xB2")) {  // ² in UTF-8
            text += '2';
            // Steps over the second byte of the UTF-8 sign. That byte is 0xB2, which the next
            // branch would take for the Latin-1 sign, turning "m²" into "m22".
            ++i;
        } else if (c == 0xB2) {  // ² in Latin-1
            text += '2';
        } else if (c == '^') {
            continue;
        } else {
            text += static_cast<char>(std::tolower(c));
        }
    }
    return text;
}

std::optional<double> MetresPerUnit(std::string_view unit) {
    const std::string u = NormalisedUnit(unit);
    if (u == "m" || u == "meter" || u == "metre" || u == "meters" || u == "metres") {
        return 1.0;
    }
    if (u == "cm") {
        return 0.01;
    }
    if (u == "mm") {
        return 0.001;
    }
    if (u == "ft" || u == "feet" || u == "foot") {
        // The constant counts feet in a metre, so its inverse is the factor: 10 ft become about
        // 3.05 m.
        return 1.0 / kFeetPerMetre;
    }
    return std::nullopt;
}

std::optional<double> MegapascalsPerUnit(std::string_view unit) {
    const std::string u = NormalisedUnit(unit);
    if (u == "mpa" || u == "mn/m2" || u == "n/mm2") {
        return 1.0;
    }
    if (u == "kpa" || u == "kn/m2") {
        return 0.001;
    }
    if (u == "pa" || u == "n/m2") {
        return 0.000001;
    }
    if (u == "bar") {
        return 0.1;
    }
    if (u == "tsf" || u == "ton/ft2" || u == "tons/ft2") {
        return 1.0 / kTsfPerMPa;
    }
    return std::nullopt;
}

std::string UnitTaken(const std::string& unit, const char* loadedAs) {
    // Compares spellings, not factors: "mpa" loaded as "MPa" gives "MPa", while "N/mm2" gives
    // "N/mm2 as MPa" although the factor is 1.
    return NormalisedUnit(unit) == NormalisedUnit(loadedAs) ? std::string(loadedAs)
                                                            : unit + " as " + loadedAs;
}

}  // namespace strativa
