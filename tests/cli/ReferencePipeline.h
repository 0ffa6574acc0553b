// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A straightforward second implementation of what the tool computes, written from the
// method's description without the program's code: plain float and double arithmetic, every
// layer scanning every reading. The tool must give the same floats.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace strativa::test {

struct RefReading {
    float depth, tip, sleeve, ratio;
};

using RefLayer = std::array<float, 9>;  // depth, qc, fs, ratio, U, V, sand, silt, clay

enum class RefUnits { Millivolts, English, SI };

// Stores a double result as a float. The volatile store keeps each rounding: GCC 12 at -O2
// vectorises side-by-side conversions of this kind and drops the float roundings between them.
inline float F(double value) {
    volatile float stored = static_cast<float>(value);
    return stored;
}

// Converts into the chart units and cleans. Returns true when the readings end in feet.
inline bool RefPrepare(std::vector<RefReading>& readings, RefUnits file, bool englishGraph,
                       float tipFactor, float sleeveFactor) {
    for (auto& r : readings) {
        double d = r.depth, q = r.tip, s = r.sleeve;
        if (file == RefUnits::Millivolts && englishGraph) {
            r = {F(d * 3.28084), F(q * tipFactor / 0.09576), F(s * sleeveFactor / 0.09576), 0};
        } else if (file == RefUnits::Millivolts) {
            r = {F(d), F(q * tipFactor), F(s * sleeveFactor), 0};
        } else if (file == RefUnits::English && !englishGraph) {
            r = {F(d * (1 / 3.28084)), F(q * (1 / 10.44277)), F(s * (1 / 10.44277)), 0};
        } else if (file == RefUnits::SI && englishGraph) {
            r = {F(d * 3.28084), F(q * 10.44277), F(s * 10.44277), 0};
        }
        if (r.tip <= 0) {
            r.tip = 1;
        }
        if (r.sleeve < 0) {
            r.sleeve = 0;
        }
        const double ratio = double(r.sleeve) * 100 / r.tip;
        r.ratio = ratio > 20 ? 20.0f : F(ratio);
    }
    return englishGraph;
}

inline std::vector<RefLayer> RefClassify(const std::vector<RefReading>& readings, bool feet) {
    const float dz = feet ? 0.328f : 0.1f;
    const float d1 = readings.front().depth;
    const float origin = d1 <= dz ? 0.0f : d1;
    const int n =
        static_cast<int>(std::floor((double(readings.back().depth) - double(origin)) / double(dz)));
    if (n < 2) {
        return {};
    }
    std::vector<RefLayer> layers(n);
    layers[0][0] = origin + dz / 2;
    layers[0][1] = readings[0].tip;
    layers[0][2] = readings[0].sleeve;
    float top = origin + dz;
    for (int k = 1; k < n; ++k) {
        const float bottom = dz + top;
        float qs = 0, fs = 0;
        int count = 0;
        for (const auto& r : readings) {
            if (top < r.depth && r.depth <= bottom) {
                qs += r.tip;
                fs += r.sleeve;
                ++count;
            }
        }
        layers[k][0] = dz + layers[k - 1][0];
        layers[k][1] = count ? qs / float(count) : layers[k - 1][1];
        layers[k][2] = count ? fs / float(count) : layers[k - 1][2];
        top = dz + top;
    }
    layers[0][1] = layers[1][1];
    layers[0][2] = layers[1][2];

    for (auto& l : layers) {
        l[3] = std::min(F(double(l[2]) / l[1] * 100), 20.0f);
        float depth = l[0], q = l[1], s = l[2];
        if (!feet) {
            depth = F(depth * 3.28084), q = F(q * 10.44277), s = F(s * 10.44277);
        }
        depth = F(depth * 0.3048), q = F(q * 0.976486), s = F(s * 0.976486);
        q = q <= 0 ? 1.0f : q;
        s = s < 0 ? 0.0f : s;
        const double L = std::log(double(q)) / std::log(10.0), R = l[3];
        const double x = 0.1539 * R + 0.887 * L - 3.35, y = -0.2957 * R + 0.4617 * L - 0.37;
        const double a = -0.269 * x + 0.759 * y - 2.96, b = -0.759 * x - 0.269 * y + 2.477;
        const double c = 3.795 * y - 11.345 * x + 15.202, d = -3.795 * x - 11.345 * y + 5.085;
        const double sq = a * a + b * b;
        const double u = -(a * c) / sq - (d * b) / sq;
        const double v = (a * d) / sq + 10 - (c * b) / sq;
        l[4] = F(u);
        l[5] = F(v);
        float ps, pm, pc;
        if (u < -0.14) {
            ps = 0.0035f, pm = 0.0184f, pc = 0.9781f;
        } else if (u > 2.91) {
            ps = 0.9771f, pm = 0.0229f, pc = 0;
        } else {
            ps = std::max(F(0.0900763 * u * u + 0.0741935 * u + 0.00132408), 0.0035f);
            pm = std::max(F(0.0611049 * u * u * u - 0.499014 * u * u + 0.896769 * u + 0.147853),
                          0.0184f);
            pc = std::max(F(-0.0296526 * u * u * u + 0.275413 * u * u - 0.841851 * u + 0.848617),
                          0.0f);
        }
        const double t = double(pm) + ps + pc;
        l[6] = F(ps * 100.0 / t), l[7] = F(pm * 100.0 / t), l[8] = F(pc * 100.0 / t);
        depth = F(depth / 0.3048), q = F(q / 0.976486), s = F(s / 0.976486);
        if (!feet) {
            depth = F(depth * (1 / 3.28084)), q = F(q * (1 / 10.44277)), s = F(s * (1 / 10.44277));
        }
        l[0] = depth, l[1] = q, l[2] = s;
    }
    return layers;
}

}  // namespace strativa::test
