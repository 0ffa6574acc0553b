// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <cstdint>

namespace strativa {

// A colour of a chart by its red, green and blue parts. The chart component takes colours as
// numbers 0x00BBGGRR; the chart layer turns one into the other when it applies a setting, and
// paints with the QColor of the same parts.
struct ChartColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    QColor qColor() const { return QColor(red, green, blue); }
    friend auto operator<=>(const ChartColour&, const ChartColour&) = default;
};

}  // namespace strativa
