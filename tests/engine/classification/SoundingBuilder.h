// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/workspace/Workspace.h"

namespace strativa::test {

// The float a data file's decimal text reads as.
inline float Decimal(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

struct Reading {
    float depth;
    float tip;
    float sleeve;
};

// A sounding as the conversion leaves it: its readings in `units`, which the charts show.
inline Workspace MakeSounding(Units units, const std::vector<Reading>& readings) {
    Workspace ws;
    ChooseFileUnits(ws, units);
    ShowUnits(ws, units);
    ws.NumPoints = static_cast<std::int16_t>(readings.size());
    for (int i = 1; i <= ws.NumPoints; ++i) {
        ws.Depth(i) = readings[i - 1].depth;
        ws.QTip(i) = readings[i - 1].tip;
        ws.QSleeve(i) = readings[i - 1].sleeve;
    }
    return ws;
}

}  // namespace strativa::test
