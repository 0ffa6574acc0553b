// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/classification/DepthGrid.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// A stretch of the sounding without readings: between two readings, consecutive in depth,
// that lie further apart than the readings do elsewhere. `start` and `end` are their depths.
struct DepthGap {
    float start;
    float end;

    bool operator==(const DepthGap&) const = default;
};

// The gaps of a sounding: the depths sorted, the differences between consecutive ones formed
// in double, and their median (the mean of the two middle values for an even count). A gap
// lies between two consecutive depths whose difference is strictly greater than
// max(4 × median, 2 × dz), dz being the layer thickness. Shallowest first.
std::vector<DepthGap> FindDepthGaps(std::span<const float> depths, float dz);

// The gaps of the readings 1..NumPoints, with the layer thickness of their units.
std::vector<DepthGap> FindDepthGaps(const Workspace& ws);

// "1 gap: 5.55-5.8 m", "2 gaps: 38.91-40.01 m, 51.2-52.4 m": each depth with two decimals,
// a trailing zero dropped; empty when there is none.
std::string DescribeGaps(const std::vector<DepthGap>& gaps, std::string_view unit);

// Empties every layer whose whole interval, from its top to its bottom as the averaging steps
// them, lies strictly inside one of the sounding's gaps (gap start < top, bottom < gap end):
// every layer value but its depth becomes NaN, so that no value is shown there that no
// reading gave. The grid must be the classified grid of `ws`.
void EmptyLayersInGaps(const Workspace& ws, DepthGrid& grid);

// Whether layer k of a grid was emptied by EmptyLayersInGaps.
bool IsEmptyLayer(const DepthGrid& grid, int k);

}  // namespace strativa
