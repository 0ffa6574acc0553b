// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/reading/ReadingTestFolder.h"
#include "engine/site/Site.h"
#include "engine/site/SiteSection.h"

namespace strativa {
namespace {

// A small GEF-CPT file at a place: #XYID with the system's code, #ZID when a level is given.
std::string Gef(const std::string& xy, const std::string& z, double from, int count) {
    std::string text =
        "#GEFID= 1, 1, 0\n#COLUMN= 3\n#COLUMNINFO= 1, m, penetration length, 1\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\n#COLUMNINFO= 3, MPa, local friction, 3\n";
    if (!xy.empty()) {
        text += "#XYID= " + xy + "\n";
    }
    if (!z.empty()) {
        text += "#ZID= " + z + "\n";
    }
    text += "#EOH=\n";
    for (int i = 0; i < count; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "%.2f 2.5 0.03\n", from + 0.02 * i);
        text += line;
    }
    return text;
}

// Files of its own in a folder removed after the test.
class SiteTest : public test::ReadingTestFolder {};

TEST_F(SiteTest, LoadsEverySoundingAndListsTheOnesLeftOutOrUnplaced) {
    const std::string ags =
        std::string(STRATIVA_TEST_DATA) + "/engine/reading/fixtures/ags-two-locations.ags";
    const std::vector<std::string> files{
        write(Gef("31000, 155000.25, 463000.75, 0.01, 0.01", "31000, -1.25, 0.01", 0.0, 5),
              "a.gef"),
        write(Gef("31000, 0, 0", "", 0.5, 3), "zero.gef"),
        write(Gef("32631, 500000, 5800000", "", 0.0, 3), "other.gef"),
        write("#GEFID= 1, 1, 0\n#COLUMN= 3\n#EOH=\nnot numbers\n", "bad.gef"), ags};
    const Site site = LoadSite(files, LoadOptions{});

    ASSERT_EQ(site.soundings.size(), 5u);  // a, zero, other, CPT-A, CPT-B
    ASSERT_EQ(site.failures.size(), 1u);
    EXPECT_EQ(site.failures[0].file, files[3]);
    EXPECT_FALSE(site.failures[0].reason.empty());
    EXPECT_EQ(site.system, "EPSG:28992");

    const SiteSounding& a = site.soundings[0];
    EXPECT_EQ(a.name, "a.gef");
    EXPECT_EQ(a.format, "GEF-CPT");
    EXPECT_EQ(*a.header.x, 155000.25);  // a double: the centimetres kept
    EXPECT_EQ(*a.header.y, 463000.75);
    EXPECT_EQ(*a.header.surfaceLevel, -1.25);
    EXPECT_EQ(a.readings.size(), 5u);
    EXPECT_FLOAT_EQ(a.depthTo, 0.08f);
    EXPECT_TRUE(a.placed);

    // (0, 0) is a position like any other; GEF's 31000 and EPSG 28992 are one system.
    EXPECT_TRUE(site.soundings[1].placed);
    EXPECT_EQ(*site.soundings[1].header.x, 0.0);
    EXPECT_FALSE(site.soundings[2].placed);
    EXPECT_NE(site.soundings[2].unplaced.find("GEF code 32631"), std::string::npos);
    EXPECT_EQ(site.soundings[3].name, "CPT-A");
    EXPECT_EQ(site.soundings[4].name, "CPT-B");
    EXPECT_EQ(site.soundings[4].readings.size(), 4u);
    EXPECT_EQ(site.soundings[4].unplaced, "no coordinates in the file");
}

// Three soundings against a hand computation: the line runs from (0, 0) to (100, 0).
//   A at (10, 5),  level  1.5, depths 0.02-0.10: distance 10, offset  5, 1.48 to 1.40
//   B at (50, -3), level -1.25, depths 1.00-1.04: distance 50, offset -3, -2.25 to -2.29
//   C at (90, 0),  level  0,    depths 0.00-0.06: distance 90, offset  0, 0 to -0.06
TEST_F(SiteTest, ColumnsStandAtTheirDistanceAndElevation) {
    const Site site = LoadSite({write(Gef("31000, 90, 0", "31000, 0", 0.0, 4), "c.gef"),
                                write(Gef("31000, 10, 5", "31000, 1.5", 0.02, 5), "a.gef"),
                                write(Gef("31000, 50, -3", "31000, -1.25", 1.0, 3), "b.gef")},
                               LoadOptions{});
    const SiteSection section =
        ProjectSite(site, std::vector<MapPoint>{{0, 0}, {100, 0}}, std::nullopt);
    ASSERT_TRUE(section.byElevation);
    ASSERT_EQ(section.columns.size(), 3u);
    const double expected[3][4] = {
        {10, 5, 1.48, 1.40}, {50, -3, -2.25, -2.29}, {90, 0, 0.0, -0.06}};
    const char* names[3] = {"a.gef", "b.gef", "c.gef"};
    for (int i = 0; i < 3; ++i) {
        const SectionColumn& c = section.columns[i];
        EXPECT_EQ(site.soundings[c.sounding].name, names[i]);
        EXPECT_NEAR(c.distance, expected[i][0], 1e-9);
        EXPECT_NEAR(c.offset, expected[i][1], 1e-9);
        EXPECT_NEAR(c.top, expected[i][2], 1e-6);  // depths are floats
        EXPECT_NEAR(c.bottom, expected[i][3], 1e-6);
    }
    // A band of 8 m (4 m either side) leaves A out; without a level the section is by depth.
    EXPECT_EQ(ProjectSite(site, std::vector<MapPoint>{{0, 0}, {100, 0}}, 8.0).columns.size(), 2u);
    const Site mixed = LoadSite({write(Gef("31000, 10, 5", "", 0.02, 5), "d.gef"),
                                 write(Gef("31000, 50, -3", "31000, -1.25", 1.0, 3), "e.gef")},
                                LoadOptions{});
    const SiteSection byDepth = ProjectSite(mixed, std::nullopt, std::nullopt);
    EXPECT_FALSE(byDepth.byElevation);
    EXPECT_NEAR(byDepth.columns[0].top, 0.02, 1e-6);
}

// Many files loaded at once keep the order of the files, whatever finishes first; the progress
// counts every file; a cancelled load begins no further file and says so.
TEST_F(SiteTest, LoadsOnEveryProcessorInTheOrderOfTheFilesAndCanBeCancelled) {
    std::vector<std::string> files;
    for (int i = 0; i < 60; ++i) {
        // Longer and shorter files in turn, so that the workers finish out of order.
        files.push_back(
            write(Gef("31000, " + std::to_string(i) + ", 0", "31000, 1", 0.0, i % 2 == 0 ? 400 : 3),
                  "s" + std::to_string(i) + ".gef"));
        if (i == 30) {
            files.push_back((folder_ / "missing.gef").string());
        }
    }
    std::vector<std::size_t> seen;
    SiteRunControl control;
    control.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, files.size());
        seen.push_back(done);
    };
    const Site site = LoadSite(files, LoadOptions{}, control);
    EXPECT_FALSE(site.cancelled);
    ASSERT_EQ(site.soundings.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(site.soundings[i].name, "s" + std::to_string(i) + ".gef");
    }
    ASSERT_EQ(site.failures.size(), 1u);
    EXPECT_EQ(site.failures[0].file, files[31]);
    ASSERT_EQ(seen.size(), files.size());
    EXPECT_EQ(seen.back(), files.size());

    std::atomic<bool> cancel{false};
    SiteRunControl stopping;
    stopping.cancel = &cancel;
    stopping.progress = [&](std::size_t done, std::size_t) { cancel = done >= 5; };
    const Site part = LoadSite(files, LoadOptions{}, stopping);
    EXPECT_TRUE(part.cancelled);
    EXPECT_LT(part.soundings.size(), 60u);
    EXPECT_GE(part.soundings.size(), 4u);
}

TEST_F(SiteTest, DefaultLineIsTheLeastSquaresLineFromFirstToLast) {
    // On one line through national grid coordinates, in no order: distances 0, 5, 10.
    const std::vector<MapPoint> points{
        {155003.0, 463004.0}, {155000.0, 463000.0}, {155006.0, 463008.0}};
    const auto line = FittedLine(points);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR((*line)[0].x, 155000.0, 1e-6);
    EXPECT_NEAR((*line)[0].y, 463000.0, 1e-6);
    EXPECT_NEAR((*line)[1].x, 155006.0, 1e-6);
    EXPECT_NEAR((*line)[1].y, 463008.0, 1e-6);
    // Points off a line, symmetric about the x axis along which they spread most: the fit
    // runs along it from x 0 to 4.
    const auto off = FittedLine({{0, 0}, {2, 1}, {2, -1}, {4, 0.0}});
    ASSERT_TRUE(off.has_value());
    EXPECT_NEAR((*off)[0].x, 0.0, 1e-12);
    EXPECT_NEAR((*off)[0].y, 0.0, 1e-12);
    EXPECT_NEAR((*off)[1].x, 4.0, 1e-12);
    EXPECT_NEAR((*off)[1].y, 0.0, 1e-12);
    // A line due north, which y on x could not fit; the last point given is the far end.
    const auto north = FittedLine({{1, 10}, {1, 4}, {1, 0}});
    ASSERT_TRUE(north.has_value());
    EXPECT_NEAR((*north)[0].y, 10.0, 1e-12);
    EXPECT_NEAR((*north)[1].y, 0.0, 1e-12);
    EXPECT_NEAR((*north)[1].x, 1.0, 1e-12);
    EXPECT_FALSE(FittedLine({{1, 1}, {1, 1}}).has_value());
    EXPECT_THROW(ProjectSite(Site{}, std::vector<MapPoint>{{1, 1}, {1, 1}}, std::nullopt),
                 std::invalid_argument);
}

TEST(SiteSystem, OneSpellingPerSystem) {
    for (const char* same : {"EPSG:28992", " epsg:28992 ", "28992", "GEF code 31000", "31000"}) {
        EXPECT_EQ(SameSystem(same), "EPSG:28992") << same;
    }
    EXPECT_EQ(SameSystem("GEF code 32631"), "GEF code 32631");
    EXPECT_EQ(SameSystem(" OSGB "), "OSGB");
}

}  // namespace
}  // namespace strativa
