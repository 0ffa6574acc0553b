// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/reading/LoadSounding.h"
#include "engine/reading/ReadingTestFolder.h"

namespace strativa {
namespace {

// Runs whole BRO-XML files through ReadSounding and checks what comes back: the LoadOutcome with
// its counts, header and summary, and the readings themselves. One good fixture is the base. The
// tests take its text from fixtureText(), change a piece of it with replaced(), and hand the bytes
// to read(), which writes them to a file and fills readings_. The refusals are told apart by the
// text in outcome.detail. The last two tests build their own input: an entity bomb, a plain file
// and a plain record read as BRO-XML.
const std::string kFixture =
    std::string(STRATIVA_TEST_DATA) + "/engine/reading/fixtures/bro-odd-prefixes.xml";

// Binary mode keeps the bytes as they are on disk, so the search texts and cuts used by the tests
// fit exactly. A fixture that cannot be opened gives an empty string, which then shows as failed
// searches in replaced().
std::string fixtureText() {
    std::ifstream in(kFixture, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only. If `from` is not there the test fails but the text comes back
// unchanged; without that check, an edit to the fixture could leave a case silently testing the
// good file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class BroXmlFormatTest : public test::ReadingTestFolder {
  protected:
    // With Auto the reader has to settle the format itself, and outcome.format tells which one it
    // took. readings_ is emptied first, so what it holds afterwards comes from this call alone.
    LoadOutcome read(const std::string& bytes, FileFormat format = FileFormat::Auto) {
        LoadOptions options;
        options.format = format;
        readings_.clear();
        return ReadSounding(write(bytes, "cpt.xml"), options, &readings_);
    }

    std::vector<Reading> readings_;
};

// The namespaces bound to prefixes of their own (and the usual prefixes bound to unused
// https aliases): elements are found by namespace, the records with a void depth, qc or fs
// are left out and counted, a void u2 keeps its record, a column marked "nee" is ignored
// whatever it holds, the readings come in order of depth and the dissipation test is not read.
TEST_F(BroXmlFormatTest, ReadsTheReadingsAndHeaderOfANamespacedFile) {
    const LoadOutcome outcome = read(fixtureText());
    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    EXPECT_EQ(outcome.format, FileFormat::BroXml);
    // The count leaves out the void records: the 10 here are the ten depths listed below, and the
    // 2 left out come on top of them.
    EXPECT_EQ(outcome.readingsInFile, 10);
    EXPECT_EQ(outcome.leftOutAsVoid, 2);
    EXPECT_EQ(outcome.fileUnits, Units::SI);
    EXPECT_TRUE(outcome.selfDescribing);

    // The f suffix matters: the comparisons below are exact, so each value must be the float
    // nearest to the decimal text.
    const std::vector<float> depths = {0.020f, 0.040f, 0.059f, 0.079f, 0.099f,
                                       0.119f, 0.139f, 0.159f, 0.179f, 0.199f};
    const std::vector<float> tips = {1.250f, 1.500f, 2.000f, 2.500f, 3.000f,
                                     3.500f, 3.800f, 4.000f, 4.500f, 5.000f};
    // NAN stands for the void u2 at depth 0.059; that record still counts among the ten.
    const std::vector<float> u2 = {0.010f, 0.012f, NAN,    0.020f, 0.025f,
                                   0.030f, 0.033f, 0.035f, 0.040f, 0.045f};
    // Must stop the test on a mismatch, because the loop indexes readings_ by the length of
    // depths.
    ASSERT_EQ(readings_.size(), depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i) {
        EXPECT_EQ(readings_[i].depth, depths[i]) << i;
        EXPECT_EQ(readings_[i].tip, tips[i]) << i;
        // NaN is unequal to itself, so a void value needs isnan; EXPECT_EQ would fail even on a
        // correct reading.
        if (std::isnan(u2[i])) {
            EXPECT_TRUE(std::isnan(readings_[i].u2)) << i;
        } else {
            EXPECT_EQ(readings_[i].u2, u2[i]) << i;
        }
        EXPECT_TRUE(std::isnan(readings_[i].u1)) << "u1 is marked nee";
        EXPECT_TRUE(std::isnan(readings_[i].u3)) << i;
    }
    EXPECT_EQ(readings_[6].sleeve, 0.042f);

    const SoundingHeader& s = outcome.sounding;
    EXPECT_EQ(s.testId, "CPT000000012345");
    EXPECT_EQ(s.areaRatio, 0.80);
    EXPECT_EQ(s.x, 155000.250);
    EXPECT_EQ(s.y, 463000.750);
    EXPECT_EQ(s.coordinateSystem, "EPSG:28992");
    EXPECT_EQ(s.surfaceLevel, -1.25);
    EXPECT_EQ(s.surfaceDatum, "NAP");
    EXPECT_EQ(s.predrilledDepth, 0.5);
    // A water level that is not known stays an empty optional, which keeps it apart from a level
    // of 0.
    EXPECT_FALSE(s.waterLevel.has_value());
    // One void value does not take the column away: hasU2 stays true although the third reading
    // has no u2, while u1, marked "nee", counts as absent.
    EXPECT_TRUE(s.hasU2);
    EXPECT_FALSE(s.hasU1);
    EXPECT_FALSE(s.hasU3);
    EXPECT_EQ(outcome.header.location, "CPT000000012345");
    EXPECT_EQ(outcome.header.date, "2021-03-09");

    EXPECT_NE(
        outcome.summary.find("BRO-XML: 10 records (2 left out as void); depth from depth (m), "
                             "qc from coneResistance (MPa), fs from localFriction (MPa)"),
        std::string::npos)
        << outcome.summary;
    EXPECT_NE(outcome.summary.find("sorted by depth"), std::string::npos) << outcome.summary;
    EXPECT_NE(outcome.summary.find("dissipation test is not read"), std::string::npos)
        << outcome.summary;
}

// Without a depth column the penetration length is the depth of every record; the file read
// with a byte order mark and without a declaration is still recognised.
TEST_F(BroXmlFormatTest, TakesThePenetrationLengthWhereTheFileHasNoDepth) {
    std::string text = fixtureText();
    // Only the mark in the parameters list changes; the depth values still stand in the records
    // and must now be ignored.
    text = replaced(text, "<ns14:depth>ja</ns14:depth>", "<ns14:depth>nee</ns14:depth>");
    text = replaced(text, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
                    "\xEF\xBB\xBF");
    const LoadOutcome outcome = read(text);
    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    EXPECT_EQ(outcome.format, FileFormat::BroXml);
    EXPECT_EQ(outcome.readingsInFile, 11);  // the record with a void depth has a length
    EXPECT_EQ(outcome.columns.at(0).name, "penetrationLength");
    EXPECT_EQ(readings_.at(0).depth, 0.020f);
    // At index 6 the previous test found depth 0.139, here the length is 0.140. Index 7 held 0.159
    // and now holds 0.150: the extra record has been sorted into its place.
    EXPECT_EQ(readings_.at(6).depth, 0.140f);
    EXPECT_EQ(readings_.at(7).depth, 0.150f);
}

// Each file that cannot be read as the registry writes it is refused with its reason.
TEST_F(BroXmlFormatTest, RefusesWhatItCannotReadWithTheReason) {
    const std::string good = fixtureText();
    const std::string values = "<ns14:values>";
    struct Case {
        std::string name;
        std::string text;
        // Searched for as a part of outcome.detail, so the detail may say more around it.
        std::string reason;
    };
    // Each case breaks the good file in one respect. Taking one "0.000," from the first record
    // leaves 24 values of 25, and writing 1.500 as "1,5" splits it into two, giving 26. The 18 in
    // the case without a parameters list is the length of the closing tag, which has to go as
    // well. In "the prefix alone" the root keeps its ns3 prefix but ns3 is bound to another
    // address, so a reader that went by prefix would wrongly accept it.
    const std::vector<Case> cases = {
        {"parameters in another order",
         replaced(replaced(good, "<ns14:inclinationX>", "<ns14:inclinationY>"),
                  "</ns14:inclinationX>", "</ns14:inclinationY>"),
         "the parameters list names 'inclinationY' as column 14 where the readings' column 14 "
         "is inclinationX"},
        {"a parameter too many",
         replaced(good, "</ns14:parameters>", "<ns14:extra>nee</ns14:extra></ns14:parameters>"),
         "the parameters list names 26 columns where the readings have 25"},
        {"no cone resistance",
         replaced(good, "<ns14:coneResistance>ja", "<ns14:coneResistance>nee"),
         "the readings have no cone resistance (coneResistance is marked nee)"},
        {"a short record", replaced(good, values + "0.000,0.000,", values + "0.000,"),
         "record 1 of the readings has 24 values where every record has 25"},
        {"a value that is no number", replaced(good, "1.500,", "1,5,"),
         "record 3 of the readings has 26 values"},
        {"a used value that is no number", replaced(good, "0.020,0.020,", "0.020,two,"),
         "record 2 of the readings: depth 'two' is not a number"},
        {"a decimal comma",
         replaced(good, "decimalSeparator=\".\" tokenSeparator=\",\"",
                  "decimalSeparator=\",\" tokenSeparator=\" \""),
         "the readings' decimal separator is ','"},
        {"no parameters list",
         good.substr(0, good.find("<ns14:parameters>")) +
             good.substr(good.find("</ns14:parameters>") + 18),
         "the CPT has no parameters list"},
        {"cut short", good.substr(0, good.size() / 2), "not well-formed XML"},
        {"another namespace", replaced(good, "http://www.broservices.nl/xsd/dscpt/1.1", "urn:x"),
         "root element is 'dispatchDataResponse' in the namespace urn:x"},
        {"the prefix alone",
         replaced(good, "xmlns:ns3=\"http://www.broservices.nl/xsd/dscpt/1.1\"",
                  "xmlns:ns3=\"https://www.broservices.nl/xsd/dscpt/1.1\""),
         "not a BRO CPT"},
        {"an external entity",
         replaced(good, "<ns3:dispatchDataResponse",
                  "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
                  "<ns3:dispatchDataResponse"),
         "declares a document type"},
        {"a document type from elsewhere",
         replaced(good, "<ns3:dispatchDataResponse",
                  "<!DOCTYPE x SYSTEM \"http://localhost:1/x.dtd\">\n<ns3:dispatchDataResponse"),
         "declares a document type"},
    };
    for (const Case& c : cases) {
        const LoadOutcome outcome = read(c.text);
        EXPECT_FALSE(outcome.succeeded()) << c.name;
        EXPECT_NE(outcome.detail.find(c.reason), std::string::npos)
            << c.name << ": " << outcome.detail;
    }
}

// Entities that expand to a billion characters are refused when their declaration starts,
// before anything is expanded.
TEST_F(BroXmlFormatTest, RefusesAnEntityBomb) {
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    // Each level refers ten times to the level below, so lol1 is 10 copies of "lol", lol2 is 100,
    // and lol9 would be 10^9. Level 1 refers to plain "lol", which has no number.
    for (int i = 1; i <= 9; ++i) {
        bomb += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            bomb += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        }
        bomb += "\">\n";
    }
    bomb += "]>\n<lolz>&lol9;</lolz>\n";
    const LoadOutcome outcome = read(bomb);
    EXPECT_FALSE(outcome.succeeded());
    // The format is reported even though the file is refused.
    EXPECT_EQ(outcome.format, FileFormat::BroXml);
    EXPECT_NE(outcome.detail.find("line 2: the file declares a document type"), std::string::npos)
        << outcome.detail;
}

// A plain file whose title line starts with '<' is not taken for XML; a file named BRO-XML
// that is none says so.
TEST_F(BroXmlFormatTest, LeavesOtherFilesToTheirFormats) {
    LoadOptions options;
    // The line "<project 12>" is skipped as the title, which leaves two records of three values.
    options.titleLines = 1;
    options.fileUnits = Units::SI;
    const std::string plain = write("<project 12>\n0.1,1.0,0.01\n0.2,1.1,0.02\n", "plain.txt");
    const LoadOutcome outcome = ReadSounding(plain, options, nullptr);
    EXPECT_TRUE(outcome.succeeded()) << outcome.detail;
    EXPECT_EQ(outcome.format, FileFormat::Plain);

    // A format named by the caller is not exchanged for one that would fit: these bytes are a
    // plain record, yet the outcome stays BroXml and fails.
    const LoadOutcome named = read("0.1,1.0,0.01\n", FileFormat::BroXml);
    EXPECT_FALSE(named.succeeded());
    EXPECT_EQ(named.format, FileFormat::BroXml);
    EXPECT_NE(named.detail.find("not a BRO-XML file: it does not start as XML"), std::string::npos)
        << named.detail;
}

}  // namespace
}  // namespace strativa
