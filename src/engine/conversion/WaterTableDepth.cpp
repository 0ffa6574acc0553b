// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversion/WaterTableDepth.h"

#include <charconv>
#include <cmath>

#include "engine/workspace/ArrayConversion.h"
#include "engine/workspace/NumberText.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a view into the caller's characters, so nothing is copied; text of blanks alone ends up
// empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether `text` ends in `unit` (lower case), in any letter case.
bool endsInUnit(std::string_view text, std::string_view unit) {
    // Sizes are unsigned: without this test the subtraction below would wrap and substr would
    // throw.
    if (text.size() < unit.size()) {
        return false;
    }
    const std::string_view end = text.substr(text.size() - unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const char c = end[i];
        // Only A to Z are folded, and only on the text's side, so a unit passed with a capital
        // would never match.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != unit[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsBlankWaterTable(std::string_view text) {
    return trimmed(text).empty();
}

std::optional<double> WaterTableDepth(std::string_view text, Units graphUnits) {
    text = trimmed(text);
    const bool feetCharts = graphUnits == Units::English;
    double factor = 1.0;
    if (endsInUnit(text, "ft")) {
        // The second trim drops blanks between number and unit: "2 m" becomes "2 " and then "2".
        text = trimmed(text.substr(0, text.size() - 2));
        // On metre charts "10 ft" gives 10 * 0.3048 = 3.048.
        factor = feetCharts ? 1.0 : kMetresPerFoot;
    } else if (endsInUnit(text, "m")) {
        text = trimmed(text.substr(0, text.size() - 1));
        factor = feetCharts ? kFeetPerMetre : 1.0;
    }
    if (!IsNumberText(text)) {
        return std::nullopt;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);  // from_chars takes no plus sign
    }
    double depth = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), depth);
    // from_chars stops at the first character it cannot use, so the end is compared too; "1e999"
    // fails through the error code, while "-0" passes because -0.0 < 0.0 is false.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(depth) ||
        depth < 0.0) {
        return std::nullopt;
    }
    return depth * factor;
}

}  // namespace strativa
