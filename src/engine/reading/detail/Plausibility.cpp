// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/Plausibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace strativa {

namespace {

// Readings in a row that lie more than one layer apart before the spacing is worth a word.
constexpr int kCoarseRun = 20;

// Six significant digits hide the tail a float shows once widened to double: 0.1f prints as 0.1,
// not 0.100000001490116.
std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Exact comparison works because whole numbers of this size are held exactly in a float. The sign
// is ignored, so -9999 matches, while -999.25 does not.
bool voidLike(float value) {
    const float magnitude = std::fabs(value);
    return magnitude == 999.0f || magnitude == 9999.0f || magnitude == 99999.0f ||
           magnitude == 999999.0f;
}

}  // namespace

// Runs separate checks over the same readings and adds at most one warning for each, in a fixed
// order, so one finding does not hide another. No readings give no warnings.
std::vector<std::string> PlausibilityWarnings(const std::vector<Reading>& readings,
                                              const std::vector<std::int64_t>& lines,
                                              Units fileUnits, bool declaredVoids,
                                              const std::string& gaps) {
    std::vector<std::string> warnings;
    const std::size_t n = readings.size();
    if (n == 0) {
        return warnings;
    }
    const auto lineOf = [&lines](std::size_t i) {
        // When `lines` is shorter than the readings, the record's own number, counted from 1,
        // stands in for the file line.
        return i < lines.size() ? std::to_string(lines[i]) : std::to_string(i + 1);
    };
    const bool english = fileUnits == Units::English;
    const char* lengthUnit = english ? "ft" : "m";

    // The limits and texts below are for stresses, so readings in millivolts skip both checks.
    if (fileUnits != Units::Millivolts) {
        std::size_t sleeveAbove = 0;
        std::size_t tipHigh = 0;
        float highest = 0.0f;
        // Both limits are about the same stress. A qc of 12 MPa written in kPa reads as 12000 and
        // lies far above 150.
        const float limit = english ? 1500.0f : 150.0f;
        for (const Reading& r : readings) {
            sleeveAbove += r.sleeve > r.tip ? 1 : 0;
            if (r.tip > limit) {
                ++tipHigh;
                highest = std::max(highest, r.tip);
            }
        }
        // More than half of the records must show it: of 10 records, 6 give the warning and 5 do
        // not.
        if (sleeveAbove * 2 > n) {
            warnings.push_back("fs is larger than qc in " + std::to_string(sleeveAbove) + " of " +
                               std::to_string(n) +
                               " records, where it is normally a few percent of qc: is fs in "
                               "kPa read as " +
                               std::string(english ? "ton/ft2" : "MPa") +
                               ", or are the columns in another order?");
        }
        if (tipHigh > 0) {
            warnings.push_back("qc is above " + std::string(english ? "1500 ton/ft2" : "150 MPa") +
                               " in " + std::to_string(tipHigh) + " records (up to " +
                               shortNumber(highest) +
                               "), more than any soil gives: are the values in kPa read as " +
                               (english ? "ton/ft2?" : "MPa?"));
        }
    }

    std::size_t notGrowing = 0;
    std::size_t firstNotGrowing = 0;
    for (std::size_t i = 1; i < n; ++i) {
        // The negated comparison also counts an equal depth and a NaN on either side. Depths 1.0,
        // 1.1, 1.1, 1.0 give two such records, the first at index 2.
        if (!(readings[i].depth > readings[i - 1].depth)) {
            if (notGrowing++ == 0) {
                firstNotGrowing = i;
            }
        }
    }
    if (notGrowing > 0) {
        warnings.push_back(
            "depths do not grow in " + std::to_string(notGrowing) + " of " + std::to_string(n) +
            " records (first at line " + lineOf(firstNotGrowing) + ": " +
            shortNumber(readings[firstNotGrowing].depth) + " after " +
            shortNumber(readings[firstNotGrowing - 1].depth) +
            "): is an index or a time column read as depth, or are records out of order?");
    }

    if (!declaredVoids) {
        std::size_t voids = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Reading& r = readings[i];
            // A record counts once however many of its three values match; pore pressures are not
            // looked at.
            if (voidLike(r.depth) || voidLike(r.tip) || voidLike(r.sleeve)) {
                if (voids++ == 0) {
                    first = i;
                }
            }
        }
        if (voids > 0) {
            warnings.push_back(std::to_string(voids) +
                               " records hold a value such as -9999 or 9999 (first at line " +
                               lineOf(first) +
                               "): void markers of a missing reading? They are kept as readings");
        }
    }

    // The classification averages readings over layers of 0.1 m (0.328 ft).
    const float layer = english ? 0.328f : 0.1f;
    std::size_t run = 0;
    std::size_t longest = 0;
    std::size_t longestStart = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (std::fabs(readings[i].depth - readings[i - 1].depth) > layer) {
            ++run;
            // `run` counts steps between records, so the stretch began `run` records back: depths
            // 0, 0.2, 0.4, 0.6 in metres give 3 steps at i = 3, starting at index 0 and covering 4
            // records. A later stretch of equal length does not replace the first.
            if (run > longest) {
                longest = run;
                longestStart = i - run;
            }
        } else {
            run = 0;
        }
    }
    // The limit is on steps, so the shortest stretch reported has 21 records.
    if (longest >= kCoarseRun) {
        warnings.push_back("depths lie more than one layer (" + shortNumber(layer) + " " +
                           lengthUnit + ") apart in " + std::to_string(longest + 1) +
                           " records in a row from line " + lineOf(longestStart) +
                           ": the layers between them get no reading of their own; is the depth "
                           "in another unit (cm, mm) or the sounding coarser than the layers?" +
                           (gaps.empty() ? std::string()
                                         : " Where they lie further apart than elsewhere (" + gaps +
                                               "), the layers inside are left empty"));
    }
    return warnings;
}

}  // namespace strativa
