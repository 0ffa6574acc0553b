// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/DepthGaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/classification/LayerGeometry.h"

namespace strativa {

namespace {

// Only one zero is dropped, so a decimal always remains: 5.80 becomes "5.8" and 5.00 becomes
// "5.0".
std::string depthText(float depth) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(depth));
    std::string shown = text;
    if (shown.size() > 1 && shown.back() == '0') {
        shown.pop_back();
    }
    return shown;
}

}  // namespace

// With readings at 1.0, 1.1, 1.2, 2.0 and 2.1 and dz 0.1, the steps are 0.1, 0.1, 0.8 and 0.1,
// their median is 0.1 and the limit 0.4, so the one gap is 1.2 to 2.0.
std::vector<DepthGap> FindDepthGaps(std::span<const float> depths, float dz) {
    std::vector<DepthGap> gaps;
    if (depths.size() < 2) {
        return gaps;
    }
    std::vector<float> sorted(depths.begin(), depths.end());
    if (!std::is_sorted(sorted.begin(), sorted.end())) {  // a sounding's depths mostly are
        std::sort(sorted.begin(), sorted.end());
    }
    std::vector<double> steps(sorted.size() - 1);
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        steps[i] = static_cast<double>(sorted[i + 1]) - static_cast<double>(sorted[i]);
    }
    // The median search reorders its input, so it works on a copy: steps[i] must stay paired with
    // sorted[i] and sorted[i + 1] for the final loop.
    std::vector<double> ordered = steps;
    const std::size_t middle = ordered.size() / 2;
    std::nth_element(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(middle),
                     ordered.end());
    double median = ordered[middle];
    if (ordered.size() % 2 == 0) {
        // The lower middle value is the largest of those below the upper one.
        const double lower = *std::max_element(
            ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(middle));
        median = (lower + median) / 2.0;
    }
    // The dz term keeps small irregularities in dense readings from counting: at a median of 0.02
    // and dz 0.1 the limit is 0.2, not 0.08. It also keeps the limit above zero when repeated
    // depths make the median 0.
    const double limit = std::max(4.0 * median, 2.0 * static_cast<double>(dz));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] > limit) {
            gaps.push_back({sorted[i], sorted[i + 1]});
        }
    }
    return gaps;
}

std::vector<DepthGap> FindDepthGaps(const Workspace& ws) {
    // A negative count becomes an empty span, and one beyond the array is cut to its size.
    const int count = std::clamp<int>(ws.NumPoints, 0, ws.Depth.size());
    return FindDepthGaps(std::span<const float>(ws.Depth.data(), static_cast<std::size_t>(count)),
                         LayerThickness(ws));
}

std::string DescribeGaps(const std::vector<DepthGap>& gaps, std::string_view unit) {
    if (gaps.empty()) {
        return {};
    }
    std::string text = std::to_string(gaps.size()) + (gaps.size() == 1 ? " gap: " : " gaps: ");
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        text += (i == 0 ? "" : ", ") + depthText(gaps[i].start) + "-" + depthText(gaps[i].end) +
                " " + std::string(unit);
    }
    return text;
}

void EmptyLayersInGaps(const Workspace& ws, DepthGrid& grid) {
    const std::vector<DepthGap> gaps = FindDepthGaps(ws);
    const int numLayers = grid.NumLayers;
    if (gaps.empty() || numLayers < 1) {
        return;
    }
    const float origin = GridOrigin(ws, grid.LayerDz);
    const std::vector<float> bottoms = LayerBottoms(origin, grid.LayerDz, numLayers);
    constexpr float kEmpty = std::numeric_limits<float>::quiet_NaN();
    for (int k = 1; k <= numLayers; ++k) {
        // bottoms[k - 2] is the bottom of layer k - 1, which is the top of layer k; layer 1 has no
        // predecessor and starts at the origin.
        const float top = k == 1 ? origin : bottoms[static_cast<std::size_t>(k - 2)];
        const float bottom = bottoms[static_cast<std::size_t>(k - 1)];
        const bool inside = std::any_of(gaps.begin(), gaps.end(), [&](const DepthGap& gap) {
            // For a gap from 1.25 to 1.95 and layers of 0.1 from the surface, the layer 1.2 to 1.3
            // keeps its values and the next one is emptied.
            return gap.start < top && bottom < gap.end;
        });
        if (!inside) {
            continue;
        }
        // RefineLayers fills a layer without readings from the layer above. Those carried values
        // are replaced here, so this must run after the averaging and the classification, which
        // write the same arrays.
        for (OneBasedArray<float>* layer :
             {&grid.LayerQTip, &grid.LayerQSleeve, &grid.LayerRatio, &grid.LayerU, &grid.LayerV,
              &grid.ProbSand, &grid.ProbSilt, &grid.ProbClay}) {
            (*layer)(k) = kEmpty;
        }
    }
}

// Testing the tip resistance is enough, because EmptyLayersInGaps sets it to NaN together with the
// other values.
bool IsEmptyLayer(const DepthGrid& grid, int k) {
    return std::isnan(grid.LayerQTip(k));
}

}  // namespace strativa
