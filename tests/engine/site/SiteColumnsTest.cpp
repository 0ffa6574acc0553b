// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/reading/LoadSounding.h"
#include "engine/reading/ReadingTestFolder.h"
#include "engine/site/Site.h"
#include "engine/site/SiteColumns.h"

namespace strativa {
namespace {

// A piezocone GEF-CPT file at a place: sand from 0 to 0.2 m, clay from 0.22 to 0.4 m, no
// readings from 0.4 to 1.0 m, sand again to 1.1 m; the water level when given (a depth in m).
std::string Piezocone(const std::string& water) {
    std::string text =
        "#GEFID= 1, 1, 0\n#COLUMN= 4\n#COLUMNINFO= 1, m, penetration length, 1\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\n#COLUMNINFO= 3, MPa, local friction, 3\n"
        "#COLUMNINFO= 4, MPa, pore pressure u2, 6\n#XYID= 31000, 155000, 463000\n"
        "#ZID= 31000, 1.5\n";
    if (!water.empty()) {
        text += "#MEASUREMENTVAR= 14, " + water + ", m, grondwaterstand\n";
    }
    text += "#EOH=\n";
    const auto add = [&](double depth, double qc, double fs, double u2) {
        char line[96];
        std::snprintf(line, sizeof line, "%.2f %.3f %.4f %.4f\n", depth, qc, fs, u2);
        text += line;
    };
    for (int i = 0; i <= 10; ++i) {
        add(0.02 * i, 9.0, 0.05, 0.0);
    }
    for (int i = 11; i <= 20; ++i) {
        add(0.02 * i, 0.5, 0.025, 0.12);
    }
    for (int i = 50; i <= 55; ++i) {
        add(0.02 * i, 9.0, 0.05, 0.0);
    }
    return text;
}

class SiteColumnsTest : public test::ReadingTestFolder {
  protected:
    SiteColumn column(const std::string& file, const SiteClassifyOptions& options) {
        site_ = LoadSite({file}, LoadOptions{});
        EXPECT_EQ(site_.soundings.size(), 1u);
        return ClassifySiteSoundings(site_, {0}, options, {}, nullptr).at(0);
    }
    Site site_;
};

TEST_F(SiteColumnsTest, ZoneBandsAreTheSoundingsOwnZonesAndStopAtAGap) {
    const std::string file = write(Piezocone("0.3"), "cpt.gef");
    SiteClassifyOptions options;
    options.method = "robertson";
    const SiteColumn got = column(file, options);
    ASSERT_FALSE(got.failure);
    ASSERT_FALSE(got.withoutBands) << *got.withoutBands;
    ASSERT_TRUE(got.waterDepth);
    EXPECT_EQ(*got.waterDepth, 0.3);

    // The zones as `classify --method robertson` gives them for the file alone.
    auto ws = std::make_unique<Workspace>();
    ASSERT_TRUE(LoadSounding(*ws, file, LoadOptions{}).succeeded());
    ws->GraphUnits = kGraphUnitsSI;
    ASSERT_TRUE(ConvertToChartUnits(*ws, std::nullopt).ok());
    MethodChoices choices;
    ASSERT_TRUE(TakeStatedWaterTable(*ws, choices));
    MethodResults results;
    ASSERT_TRUE(RunMethod("robertson", {*ws, ws.get(), choices}, results).ok());
    const ResultColumn* depth = results.find("depth");
    const ResultColumn* zone = results.find("zone");
    ASSERT_TRUE(depth && zone);
    // Every reading with a zone lies in a band of its own zone (at the surface, where there is
    // no effective stress, there is none); no band reaches into the gap.
    int runs = 0;
    for (int k = 1; k <= depth->values.size(); ++k) {
        const double d = depth->values(k);
        const float z = zone->values(k);
        if (std::isnan(z)) {
            continue;
        }
        const auto band = std::find_if(
            got.layers.begin(), got.layers.end(),
            [&](const SiteLayer& l) { return l.top <= d + 1e-9 && d - 1e-9 <= l.bottom; });
        ASSERT_NE(band, got.layers.end()) << d;
        EXPECT_EQ(band->zone, static_cast<int>(z)) << d;
        const bool continues = k > 1 && zone->values(k - 1) == z && d - depth->values(k - 1) < 0.1;
        runs += continues ? 0 : 1;
    }
    EXPECT_EQ(static_cast<int>(got.layers.size()), runs);
    for (const SiteLayer& l : got.layers) {
        EXPECT_FALSE(l.top < 0.99 && l.bottom > 0.41) << l.top << "-" << l.bottom;
    }
    // A band reaches half way to the next reading of another zone: sand above 0.21 m, clay
    // below it.
    const auto at = std::find_if(got.layers.begin(), got.layers.end(), [](const SiteLayer& l) {
        return std::abs(l.bottom - 0.21) < 1e-6;
    });
    ASSERT_NE(at, got.layers.end());
    ASSERT_NE(at + 1, got.layers.end());
    EXPECT_NEAR((at + 1)->top, 0.21, 1e-6);
    EXPECT_NE(at->zone, (at + 1)->zone);
}

TEST_F(SiteColumnsTest, AMethodThatCannotRunLeavesTheColumnWithQcAndWithoutBands) {
    const std::string dry = write(Piezocone(""), "dry.gef");
    SiteClassifyOptions robertson;
    robertson.method = "robertson";
    const SiteColumn without = column(dry, robertson);
    EXPECT_FALSE(without.failure);
    ASSERT_TRUE(without.withoutBands);
    EXPECT_NE(without.withoutBands->find("water table"), std::string::npos);
    EXPECT_TRUE(without.layers.empty());
    EXPECT_EQ(without.qc.size(), 27u);
    EXPECT_FALSE(without.waterDepth);

    // A water table given for the site classifies it, and is the one drawn.
    robertson.choices.waterDepth = -0.5;
    const SiteColumn given = column(dry, robertson);
    EXPECT_FALSE(given.withoutBands);
    EXPECT_FALSE(given.layers.empty());
    ASSERT_TRUE(given.waterDepth);
    EXPECT_EQ(*given.waterDepth, -0.5);

    // Zhang & Tumay needs none; the stated level is still drawn.
    const SiteColumn shares = column(write(Piezocone("0.8"), "wet.gef"), SiteClassifyOptions{});
    EXPECT_FALSE(shares.withoutBands);
    EXPECT_FALSE(shares.layers.empty());
    EXPECT_EQ(shares.layers.front().zone, 0);
    ASSERT_TRUE(shares.waterDepth);
    EXPECT_EQ(*shares.waterDepth, 0.8);
}

TEST(StatedWaterDepth, BelowTheSurfaceOrAgainstTheSurfaceDatum) {
    SoundingHeader h;
    EXPECT_FALSE(StatedWaterDepth(h));
    h.waterLevel = 1.25;
    h.waterLevelReference = "below surface";
    EXPECT_EQ(StatedWaterDepth(h), 1.25);
    h.waterLevelReference = "NAP";
    EXPECT_FALSE(StatedWaterDepth(h));  // no surface level to measure it from
    h.surfaceLevel = -0.5;
    h.surfaceDatum = "NAP";
    EXPECT_EQ(StatedWaterDepth(h), -1.75);
    h.surfaceDatum = "OD";
    EXPECT_FALSE(StatedWaterDepth(h));
}

}  // namespace
}  // namespace strativa
