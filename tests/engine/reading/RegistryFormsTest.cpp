// SPDX-License-Identifier: GPL-3.0-or-later
// The registry's GEF forms, and a GEF and a BRO-XML file of the same CPT.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/reading/LoadSounding.h"
#include "engine/reading/ReadingTestFolder.h"

namespace strativa {
namespace {

const std::string kFixtures = std::string(STRATIVA_TEST_DATA) + "/engine/reading/fixtures/";

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class RegistryFormsTest : public test::ReadingTestFolder {};

// Units with their description in parentheses, a wrapped header value skipped with a warning
// naming its line, the pore pressure and the header values: the GEF export gives exactly the
// readings and header of the BRO-XML file of the same CPT.
TEST_F(RegistryFormsTest, AGefAndABroFileOfTheSameCptGiveTheSameSounding) {
    std::vector<Reading> gef;
    std::vector<Reading> bro;
    const LoadOutcome fromGef = ReadSounding(kFixtures + "gef-registry-pair.gef", {}, &gef);
    const LoadOutcome fromBro = ReadSounding(kFixtures + "bro-odd-prefixes.xml", {}, &bro);
    ASSERT_TRUE(fromGef.succeeded()) << fromGef.detail;
    ASSERT_TRUE(fromBro.succeeded()) << fromBro.detail;
    EXPECT_EQ(fromGef.format, FileFormat::Gef);
    EXPECT_EQ(fromGef.leftOutAsVoid, fromBro.leftOutAsVoid);
    ASSERT_EQ(gef.size(), bro.size());
    for (std::size_t i = 0; i < gef.size(); ++i) {
        EXPECT_TRUE(sameBits(gef[i].depth, bro[i].depth)) << i;
        EXPECT_TRUE(sameBits(gef[i].tip, bro[i].tip)) << i;
        EXPECT_TRUE(sameBits(gef[i].sleeve, bro[i].sleeve)) << i;
        EXPECT_TRUE(sameBits(gef[i].u2, bro[i].u2)) << i;
        EXPECT_TRUE(std::isnan(gef[i].u1) && std::isnan(gef[i].u3)) << i;
    }
    EXPECT_EQ(fromGef.sounding, fromBro.sounding);
    EXPECT_EQ(fromGef.header.location, fromBro.header.location);
    EXPECT_EQ(fromGef.header.date, fromBro.header.date);
    EXPECT_EQ(fromGef.columns.at(1).unit, "MPa");
    ASSERT_EQ(fromGef.warnings.size(), 1u);
    EXPECT_EQ(fromGef.warnings[0],
              "line 24: not a GEF header line (#KEY= values), skipped: a value wrapped onto the "
              "next line?");
}

// A record separator written as the line end takes each line as one record; u1 and u3 in kPa
// are read in MPa, a void one leaving its reading in place; a water level against NAP is a
// depth below the surface level.
TEST_F(RegistryFormsTest, ReadsGefWithTheLineEndAsRecordSeparator) {
    const std::string head =
        "#GEFID= 1, 1, 0\r\n#COLUMN= 5\r\n"
        "#COLUMNINFO= 1, m (meter), sondeertrajectlengte, 1\r\n"
        "#COLUMNINFO= 2, MPa (megaPascal), conusweerstand, 2\r\n"
        "#COLUMNINFO= 3, kPa (kiloPascal), plaatselijke wrijving, 3\r\n"
        "#COLUMNINFO= 4, kPa (kiloPascal, gemeten), waterspanning u1, 5\r\n"
        "#COLUMNINFO= 5, kPa, waterspanning u3, 7\r\n"
        "#COLUMNVOID= 5, -9999\r\n"
        "#ZID= 31000, 1.5, 0.01\r\n"
        "#MEASUREMENTVAR= 14, -0.5, m (meter), grondwaterstand t.o.v. NAP\r\n"
        "#COLUMNSEPARATOR= ,\r\n";
    const std::string records = "0.10,1.5,15,20,-9999\r\n0.20,1.7,17,30,31\r\n";
    for (const char* separator : {"CR LF", "\\n", "<CR><LF>", ""}) {
        const std::string text =
            head + "#RECORDSEPARATOR= " + separator + "\r\n#EOH=\r\n" + records;
        std::vector<Reading> readings;
        const LoadOutcome outcome = ReadSounding(write(text, "line-end.gef"), {}, &readings);
        ASSERT_TRUE(outcome.succeeded()) << separator << ": " << outcome.detail;
        ASSERT_EQ(readings.size(), 2u) << separator;
        EXPECT_EQ(readings[1].sleeve, 0.017f);
        EXPECT_EQ(readings[0].u1, 0.020f);
        EXPECT_TRUE(std::isnan(readings[0].u3));
        EXPECT_EQ(readings[1].u3, 0.031f);
        EXPECT_TRUE(outcome.sounding.hasU1 && outcome.sounding.hasU3 && !outcome.sounding.hasU2);
        // The water level against NAP prefills a depth below the surface.
        EXPECT_EQ(outcome.sounding.waterLevel, -0.5);
        EXPECT_EQ(outcome.sounding.waterLevelReference, "NAP");
        EXPECT_EQ(outcome.header.groundWater, "2");
    }
}

// Two SCPT groups with their own units and column order make one sounding, each group's
// readings converted with its own units; u2 comes along (an empty one keeps its reading), and
// the location's coordinates, ground level, water level and the first push's area ratio are
// kept, with a warning naming the push that states another.
TEST_F(RegistryFormsTest, ReadsAgsWithSeveralConeGroupsInTheirOwnUnits) {
    std::vector<Reading> readings;
    const LoadOutcome outcome = ReadSounding(kFixtures + "ags-two-scpt-groups.ags", {}, &readings);
    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[0].tip, 1.5f);
    EXPECT_EQ(readings[0].sleeve, 0.02f);
    EXPECT_EQ(readings[0].u2, 0.005f);
    EXPECT_TRUE(std::isnan(readings[1].u2));
    EXPECT_EQ(readings[2].depth, 1.0f);
    EXPECT_EQ(readings[2].tip, 2.5f);
    EXPECT_EQ(readings[2].sleeve, 0.03f);
    EXPECT_EQ(readings[2].u2, 0.01f);
    EXPECT_EQ(outcome.columns.at(1).unit, "MN/m2 as MPa, kPa as MPa");
    const SoundingHeader& s = outcome.sounding;
    EXPECT_EQ(s.x, 523100.50);
    EXPECT_EQ(s.y, 181200.25);
    EXPECT_EQ(s.coordinateSystem, "OSGB36");
    EXPECT_EQ(s.surfaceLevel, 12.3);
    EXPECT_EQ(s.waterLevel, 1.5);
    EXPECT_EQ(s.areaRatio, 0.75);
    EXPECT_TRUE(s.hasU2);
    EXPECT_EQ(outcome.header.groundWater, "1.5");
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0],
              "the pushes of CPT-A state different area ratios: the one of push 1 is taken, not 2 "
              "(0.80)");
}

// A stated area ratio of 0 states none and says nothing; a value that is no ratio is left out
// with a warning; of AGS4 pushes the first that states a ratio gives it.
TEST_F(RegistryFormsTest, AStatedAreaRatioOfZeroIsNoneStated) {
    struct Case {
        std::string fixture;
        std::string from;
        std::string to;
        std::optional<double> areaRatio;
        std::vector<std::string> warnings;  // those about the area ratio
    };
    const std::string bro = "</ns14:coneSurfaceQuotient>";
    const std::vector<Case> cases = {
        {"gef-registry-pair.gef", "3, 0.80,", "3, 0,", std::nullopt, {}},
        {"gef-registry-pair.gef",
         "3, 0.80,",
         "3, 1.5,",
         std::nullopt,
         {"the net area ratio (#MEASUREMENTVAR= 3) is 1.5, not a number from 0 to 1; left out"}},
        {"bro-odd-prefixes.xml", ">0.80" + bro, ">0" + bro, std::nullopt, {}},
        {"ags-two-scpt-groups.ags", "\"1.5\",\"0.75\"", "\"1.5\",\"0\"", 0.80, {}},
        {"ags-two-scpt-groups.ags",
         "\"1.5\",\"0.75\"",
         "\"1.5\",\"75\"",
         0.80,
         {"the area ratio (SCPG_CAR) of push 1 (75) of CPT-A is not a number from 0 to 1; left "
          "out"}},
    };
    for (const Case& c : cases) {
        std::ifstream in(kFixtures + c.fixture, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.fixture;
        text.replace(at, c.from.size(), c.to);
        const LoadOutcome outcome = ReadSounding(write(text, c.fixture), {}, nullptr);
        ASSERT_TRUE(outcome.succeeded()) << c.fixture << ": " << outcome.detail;
        EXPECT_EQ(outcome.sounding.areaRatio, c.areaRatio) << c.fixture << " " << c.to;
        std::vector<std::string> warnings;
        for (const std::string& warning : outcome.warnings) {
            if (warning.find("area ratio") != std::string::npos) {
                warnings.push_back(warning);
            }
        }
        EXPECT_EQ(warnings, c.warnings) << c.fixture << " " << c.to;
    }
}

// A table's pore pressure column is found by its name in any case and read in MPa from the
// unit it gives, or from the file units chosen; an empty value keeps its reading.
TEST_F(RegistryFormsTest, ReadsTheTablesPorePressureByItsName) {
    struct Case {
        std::string header;
        Units fileUnits;
        float u2;
    };
    const std::vector<Case> cases = {
        {"Depth (m);qc (MPa);Waterspanning U2 (kPa);fs (MPa)", Units::SI, 0.012f},
        {"Tiefe (m);Spitzendruck (MPa);PW-Druck (MPa);Reibung (MPa)", Units::SI, 12.0f},
        {"depth;qc;Pore Water Pressure;fs", Units::SI, 12.0f},
        {"depth;qc;u;fs", Units::English, static_cast<float>(12.0 / 10.44277)},
    };
    for (const Case& c : cases) {
        LoadOptions options;
        options.fileUnits = c.fileUnits;
        std::vector<Reading> readings;
        const LoadOutcome outcome = ReadSounding(
            write(c.header + "\n0.10;1.5;12;0.015\n0.15;1.6;12;0.016\n0.20;1.7;;0.017\n", "u2.csv"),
            options, &readings);
        ASSERT_TRUE(outcome.succeeded()) << c.header << ": " << outcome.detail;
        ASSERT_EQ(readings.size(), 3u);
        EXPECT_EQ(readings[0].u2, c.u2) << c.header;
        EXPECT_TRUE(std::isnan(readings[2].u2)) << c.header;
        EXPECT_TRUE(outcome.sounding.hasU2) << c.header;
    }
}

}  // namespace
}  // namespace strativa
