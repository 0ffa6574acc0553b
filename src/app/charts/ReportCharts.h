// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace strativa {

class ChartControl;

// The four chart arguments of a printed page, left to right; the fourth is not used when
// the count is 3.
using ReportCharts = std::array<const ChartControl*, 4>;

// What a result screen prints: the chart count and the four chart arguments.
struct ReportPage {
    std::int16_t count = 3;
    ReportCharts charts{};
    // The classification method the page is drawn from, by its name; empty for a page of the
    // readings alone.
    QString method{};
};

}  // namespace strativa
