// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/LoadSounding.h"
#include "engine/reading/ReadingTestFolder.h"
#include "engine/workspace/NumberText.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace strativa {
namespace {

namespace fs = std::filesystem;

// Loads soundings from fixtures and from files written on the spot, and compares the outcome, the
// workspace and the message with exact values. Many tests walk a list of cases: the bytes go to a
// file, LoadSounding runs with the options of the case, and the results are checked. ReadSounding
// serves where the readings or the outcome are wanted without a workspace. Where a refusal must
// leave the earlier sounding as it was, the test begins with a loaded workspace and copies it
// before the call.
const std::string kFixtures = std::string(STRATIVA_TEST_DATA) + "/engine/reading/fixtures/";

class LoadSoundingTest : public test::ReadingTestFolder {
  protected:
    // A workspace that holds a sounding of 20 readings from an earlier load.
    static Workspace loadedWorkspace() {
        Workspace ws;
        // Readings are numbered from 1, so this fills depths 0.1 to 2.0 and leaves index 0 alone.
        for (int i = 1; i <= 20; ++i) {
            ws.Depth(i) = 0.1f * static_cast<float>(i);
            ws.QTip(i) = 2.0f;
            ws.QSleeve(i) = 0.02f;
        }
        // These values differ from what the fixtures hold, so anything left over from the earlier
        // load shows up: a fixture must replace the count of 20 by its own and the English units
        // by SI.
        ws.NumPoints = 20;
        ws.LoadedFileName = "/earlier.txt";
        ws.FileUnits = kFileUnitsEnglish;
        ws.HeaderProjNum = "earlier";
        return ws;
    }

    // The sounding must be the one from before the load, while the status tells of the failure
    // with -1. The caller has to copy the workspace before it loads; a later copy would compare
    // the result with itself.
    static void expectUnchanged(const Workspace& ws, const Workspace& before) {
        expectSameSounding(ws, before);
        EXPECT_EQ(ws.FileStatus, -1);
    }
};

// Builds records of depth, qc and fs without a title or header row. std::to_string writes six
// decimals, so with the usual step record 1 is 0.020000,2.5,0.02 and record 5 is
// 0.100000,1.5,0.06. Depths grow with each record, qc stays between 1.5 and 5.5 and fs between
// 0.01 and 0.08; the test of the warnings relies on such records giving none.
std::string plainRecords(int count, float step = 0.02f) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(step * static_cast<float>(i)) + "," + std::to_string(1 + i % 5) +
                ".5,0.0" + std::to_string(1 + i % 8) + "\r\n";
    }
    return text;
}

// Each fixture loads with its own units converted to m and MPa, its voids left out and its
// header kept. Values are compared exactly: a value already in m or MPa is the nearest float
// of its text; a converted one the nearest float of the double product.
TEST_F(LoadSoundingTest, ReadsEachFormatIntoMetresAndMegapascals) {
    // An empty location leaves the choice to the reader, and an empty summary is not compared.
    struct Case {
        const char* file;
        std::string location;
        FileFormat format;
        int count;
        int leftOut;
        Reading first;
        Reading last;
        HeaderValues header;
        std::string summary;
    };
    // Products such as 12.0 * 0.001 stand here instead of their results so that the expected value
    // is rounded to float once, at the end; a product taken in float could differ in the last bit.
    // The AGS fixture comes twice: with CPT-B chosen it gives 4 readings from two pushes, without
    // a choice the one reading of CPT-A that is not void.
    const std::vector<Case> cases = {
        {"gef-voids-separators.gef",
         "",
         FileFormat::Gef,
         3,
         3,
         {0.019f, 1.25f, 0.015f},
         {0.098f, 3.125f, 0.030f},
         {"4711", "S-12", "2021-03-09", "1.25", "CPT, 4711"},
         "GEF-CPT: 3 records (3 left out as void); depth from gecorrigeerde diepte (m), qc from "
         "conusweerstand (MPa), fs from plaatselijke wrijving (MPa)"},
        {"gef-kn-cone-area.gef",
         "",
         FileFormat::Gef,
         3,
         0,
         {static_cast<float>(2.0 * 0.01), static_cast<float>(5.0 * (1000.0 / 1000.0)),
          static_cast<float>(12.0 * 0.001)},
         {static_cast<float>(6.0 * 0.01), 10.0f, static_cast<float>(36.0 * 0.001)},
         {"", "KN-1", "", "", "Kade 3, noord", "S10-CFIIP.1721"},
         "GEF-CPT: 3 records; depth from penetration length (cm as m), qc from cone resistance "
         "(kN as MPa), fs from sleeve friction (kPa as MPa)"},
        {"ags-two-locations.ags",
         "CPT-B",
         FileFormat::Ags,
         4,
         0,
         {1.0f, 2.0f, static_cast<float>(25.0 * 0.001)},
         {3.02f, 8.25f, static_cast<float>(41.0 * 0.001)},
         {"P-77", "CPT-B", "2020-06-02", "2.5", "Test site"},
         "AGS4: 4 records; depth from SCPT_DPTH (m), qc from SCPT_RES (MN/m2 as MPa), fs from "
         "SCPT_FRES (kN/m2 as MPa); location CPT-B; 2 pushes joined in depth order"},
        {"ags-two-locations.ags",
         "",
         FileFormat::Ags,
         1,
         1,
         {0.5f, 1.5f, static_cast<float>(20.0 * 0.001)},
         {0.5f, 1.5f, static_cast<float>(20.0 * 0.001)},
         {"P-77", "CPT-A", "2020-06-01", "", "Test site"},
         ""},
        {"table-units-row.csv",
         "",
         FileFormat::Table,
         4,
         0,
         {static_cast<float>(10.0 * 0.01), 0.51f, static_cast<float>(12.5 * 0.001)},
         {static_cast<float>(16.0 * 0.01), 0.8f, static_cast<float>(17.0 * 0.001)},
         {"5120", "DS-3", "12-Mai-2022", ""},
         "table: 4 records; depth from tiefe (cm as m), qc from conus (MPa), fs from reibung "
         "(kPa as MPa)"},
        {"table-semicolons.txt",
         "",
         FileFormat::Table,
         3,
         0,
         {0.10f, 1.5f, 0.02f},
         {0.14f, 2.0f, 0.03f},
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.location);
        Workspace ws = loadedWorkspace();
        LoadOptions options;
        options.location = c.location;
        options.fileUnits = Units::English;  // what the screen's units say; unused here
        options.titleLines = 10;             // and not taken for a self-describing file
        const LoadOutcome outcome = LoadSounding(ws, kFixtures + c.file, options);
        ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
        EXPECT_EQ(outcome.format, c.format);
        EXPECT_TRUE(outcome.selfDescribing);
        EXPECT_EQ(outcome.leftOutAsVoid, c.leftOut);
        EXPECT_EQ(outcome.header, c.header);
        // The macro evaluates the streamed text only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings.front();
        if (!c.summary.empty()) {
            EXPECT_EQ(outcome.summary, c.summary);
        }
        // This ends the test on a wrong count, because the count of the case is the index of the
        // last reading below.
        ASSERT_EQ(ws.NumPoints, c.count);
        EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
        EXPECT_EQ(ws.FileStatus, 0);
        EXPECT_EQ(ws.HeaderProjNum, c.header.projectNumber);
        EXPECT_EQ(ws.HeaderProjTitle, c.header.projectTitle);
        EXPECT_EQ(ws.HeaderLocationNo, c.header.location);
        // The first and the last reading together show that the voids were left out without
        // leaving gaps and that joined pushes are in depth order: for CPT-B the readings run from
        // 1.0 to 3.02 m.
        EXPECT_EQ(ws.Depth(1), c.first.depth);
        EXPECT_EQ(ws.QTip(1), c.first.tip);
        EXPECT_EQ(ws.QSleeve(1), c.first.sleeve);
        EXPECT_EQ(ws.Depth(c.count), c.last.depth);
        EXPECT_EQ(ws.QTip(c.count), c.last.tip);
        EXPECT_EQ(ws.QSleeve(c.count), c.last.sleeve);
        // A successful load carries a message too, and it must be there before it is dereferenced.
        ASSERT_TRUE(outcome.message);
        EXPECT_EQ(outcome.message->title, " Data Import from Text File");
        // Only the start of the text is fixed here; warnings, where there are any, follow further
        // on in the same text.
        EXPECT_TRUE(outcome.message->text.starts_with("Cone Data File: " + kFixtures + c.file +
                                                      "\r\n was successfully opened. \r\n"));
    }
}

TEST_F(LoadSoundingTest, ListsTheAgsLocationsWithReadings) {
    std::vector<Reading> readings;
    // No location is chosen, so the outcome has to name both the locations on offer and the one
    // that was read, which is the first of them.
    const LoadOutcome outcome =
        ReadSounding(kFixtures + std::string("ags-two-locations.ags"), {}, &readings);
    EXPECT_EQ(outcome.locations, (std::vector<std::string>{"CPT-A", "CPT-B"}));
    EXPECT_EQ(outcome.location, "CPT-A");
}

// A header row after any number of lines, with the units inside the names; an index column
// before depth is not taken, and columns without a unit take the chosen file units.
TEST_F(LoadSoundingTest, FindsTheHeaderRowAndTakesColumnsByName) {
    std::string late;
    // The filler rows have as many commas as the header row but only empty cells. The eleventh
    // carries the ground water level, which must be found on the way to the header row and kept as
    // the text 0.94.
    for (int i = 0; i < 23; ++i) {
        late += i == 10 ? "Assumed GWL:,0.94,m below ground level,\n" : ",,,\n";
    }
    late += "Depth (m),qc (MPa),fs (MPa),u2 (MPa)\n0.00,0.02,0.00001,0.1\n0.01,0.03,0.00002,0.1\n";
    // The first cell of the header row is empty. Columns taken by position would give the index 1
    // as the last depth, where the column named depth gives 0.15.
    const std::string indexed = ",depth,qt,fs\r\n0,0.10,2.5,0.02\r\n1,0.15,2.75,0.03\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        Units fileUnits;
        Reading last;
        Units loadedUnits;
        std::string groundWater;
    };
    // The same indexed bytes are read twice with different file units: the numbers stay as they
    // are, and only the units recorded for them change. The first and the last case choose English
    // but name units in the header row, so they end up as SI; in the last one an fs of 40 kPa
    // becomes 0.04 MPa.
    const std::vector<Case> cases = {
        {"24 lines before the header",
         late,
         Units::English,
         {0.01f, 0.03f, 0.00002f},
         Units::SI,
         "0.94"},
        {"index column, no units, SI chosen",
         indexed,
         Units::SI,
         {0.15f, 2.75f, 0.03f},
         Units::SI,
         ""},
        {"index column, no units, English chosen",
         indexed,
         Units::English,
         {0.15f, 2.75f, 0.03f},
         Units::English,
         ""},
        {"names with blanks and units",
         "Sounding 7\nDepth (m)  qc (MPa)  fs (kPa)\n1 2 30\n2 3 40\n",
         Units::English,
         {2.0f, 3.0f, static_cast<float>(40 * 0.001)},
         Units::SI,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        LoadOptions options;
        options.fileUnits = c.fileUnits;
        const LoadOutcome outcome = LoadSounding(ws, write(c.bytes), options);
        ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
        EXPECT_EQ(outcome.format, FileFormat::Table);
        ASSERT_EQ(ws.NumPoints, 2);
        EXPECT_EQ(ws.Depth(2), c.last.depth);
        EXPECT_EQ(ws.QTip(2), c.last.tip);
        EXPECT_EQ(ws.QSleeve(2), c.last.sleeve);
        // The units are held twice in the workspace, as the code of the file units and as the
        // typed value, and the two have to agree.
        EXPECT_EQ(ws.FileUnits, FileUnitsCode(c.loadedUnits));
        EXPECT_EQ(ws.unitsRead, c.loadedUnits);
        EXPECT_EQ(outcome.header.groundWater, c.groundWater);
    }
}

// Tables as spreadsheets and vendors write them, which a recogniser that judged the header by
// its first record or by every unit of a units row took for plain files (ten title lines in
// ft and ton/ft2, records lost): each is read as a table, every record in place.
TEST_F(LoadSoundingTest, ReadsTablesWhateverTheirFirstRecordOrUnrelatedColumns) {
    // Record 1 is 1.0,2.5,0.02 and record 30 is 30.0,31.5,0.04, so the qc of the last record is
    // its number plus 1.5. The extra text adds the cells of a fourth column.
    const auto records = [](int count, const std::string& extra) {
        std::string text;
        for (int i = 1; i <= count; ++i) {
            text += std::to_string(i) + ".0," + std::to_string(i + 1) + ".5,0.0" +
                    std::to_string(i % 9 + 1) + extra + "\n";
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int readings;
        // The number of records left out because a cell they need is empty; the underscore keeps
        // the name apart from the keyword.
        int void_;
        std::string qcUnit;
        float lastTip;
    };
    // The last qc shows that no record was lost at the end: 31.5 after 30 records, 30.5 after 29.
    // In the two cases with a gap the numbering starts again after it, so 14 and 15 records make
    // 29 readings and the last qc is 15 + 1.5 = 16.5.
    const std::vector<Case> cases = {
        {"header quoted as spreadsheets write it",
         "\"Depth, m\",\"Cone resistance qc, MPa\",\"Sleeve friction fs, MPa\"\n" + records(30, ""),
         30, 0, "MPa", 31.5f},
        {"first record with an empty qc",
         "Depth (m),qc (MPa),fs (MPa)\n0.5,,0.01\n" + records(29, ""), 29, 1, "MPa", 30.5f},
        {"units row with a unit the program does not convert",
         "Depth,qc,fs,Time\nm,MPa,MPa,s\n" + records(30, ",12"), 30, 0, "MPa", 31.5f},
        {"empty last cell",
         "depth (m),qc (MPa),fs (kPa)\n" + records(14, "") + "15.0,16.5,\n" + records(15, ""), 29,
         1, "MPa", 16.5f},
        {"empty last cells of a wider record",
         "depth (m),qc (MPa),fs (MPa),u2 (MPa)\n" + records(14, ",0.1") + "15.0,16.5,,\n" +
             records(15, ",0.1"),
         29, 1, "MPa", 16.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        LoadOptions options;
        // Both options matter only if the file is taken for a plain one. The counts and the SI
        // units checked below would then be wrong, so they prove that neither option was used.
        options.fileUnits = Units::English;
        options.titleLines = 10;
        const LoadOutcome outcome = LoadSounding(ws, write(c.bytes), options);
        ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
        EXPECT_EQ(outcome.format, FileFormat::Table);
        EXPECT_EQ(ws.NumPoints, c.readings);
        EXPECT_EQ(outcome.leftOutAsVoid, c.void_);
        EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
        // Only the depth, qc and fs columns are reported, also for the files with a fourth one; qc
        // is the second, and the size is checked before it is indexed.
        ASSERT_EQ(outcome.columns.size(), 3u);
        EXPECT_EQ(outcome.columns[1].unit, c.qcUnit);
        EXPECT_EQ(ws.QTip(ws.NumPoints), c.lastTip);
    }
}

// A file that looks like a table (a line that, split like the records, has their count of
// fields and names depth and qc or fs) but cannot be read as one is refused with the reason,
// not read as a plain file.
TEST_F(LoadSoundingTest, RefusesATableItCannotReadRatherThanReadingItAsPlain) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"word in the first record", "depth,qc,fs\n1,x,3\n2,3,4\n3,4,5\n",
         "line 2: value 'x' is not a number"},
        {"a record of other length before the others", "depth,qc,fs\n1,2\n2,3,4\n3,4,5\n",
         "line 2: 2 values where the header row has 3"},
        {"text between header and records",
         "title\nDepth,qc,fs\n(m),(MPa),(MPa)\n-- measured --\n1,2,3\n2,3,4\n",
         "line 4: 1 values where the header row has 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        LoadOptions options;
        // In the first two cases a plain reading would skip the header row as its one title line,
        // so the format checked below is what tells a refused table from a refused plain file.
        options.titleLines = 1;
        const LoadOutcome outcome = LoadSounding(ws, write(c.bytes), options);
        EXPECT_FALSE(outcome.succeeded());
        // The format is reported for a failed load as well, so the user can learn what the file
        // was taken for.
        EXPECT_EQ(outcome.format, FileFormat::Table);
        EXPECT_EQ(outcome.detail, c.detail);
    }
}

// Files of the plain format stay plain, title lines and all, even when a title names columns
// in running text.
TEST_F(LoadSoundingTest, KeepsThePlainFormatForFilesWithoutAHeaderRow) {
    // The fourth title is the hardest one: split at its commas it has three fields, as many as the
    // records, and they name depth, qc and fs, yet it is running text. The second splits into four
    // fields and the fifth into two, so there the count already differs from that of the records.
    const std::vector<std::string> files = {
        "Units SI: depth m; qc MPa; fs MPa. Fields: depth qc fs.\r\n" + plainRecords(5),
        "Columns: depth, tip, sleeve (tab separated), 280 records\r\n" + plainRecords(5),
        "title\r\n\"quoted\",\"title\"\r\n" + plainRecords(5),
        "Columns: depth, cone tip resistance qc, sleeve friction fs\r\n" + plainRecords(5),
        "Fields: depth qc fs, 5 records\r\n" + plainRecords(5),
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes.substr(0, 40));
        Workspace ws;
        LoadOptions options;
        options.titleLines = 1;
        const LoadOutcome outcome = LoadSounding(ws, write(bytes), options);
        EXPECT_EQ(outcome.format, FileFormat::Plain);
    }
}

// Plain records are read in one pass over the line where their numbers are short exact ones,
// and split first and read one value at a time where not: both ways take the same float from
// each value, whatever the separators, signs, exponents and digits, and a u2 column too.
TEST_F(LoadSoundingTest, ReadsEveryPlainValueAsItsTextWhicheverWayTheLineIsRead) {
    // The first record has short exact numbers throughout, and the others each bring in a form
    // that may need the slower way. For example 16777217 is 2^24 + 1, which lies halfway between
    // two floats, so a reader that rounds twice or drops digits can end on the wrong one.
    const std::vector<std::vector<std::string>> records = {
        {"0.1", "1.5", "0.01", "0.2"},
        {"0.2", "1.5e0", "1E-2", "-0.05"},
        {"+0.3", "0001.50", ".01", "5."},
        {"0.4", "16777217", "0.011", "0.1"},             // more digits than a float holds
        {"0.5", "1.23456789012345678901", "0.01", "0"},  // more than 64 bits of digits
        {"0.6", "-0.0", "0.01e+0", "1e-11"},             // beyond the exact powers of ten
        {"0.7", "2.5", "0.0125", "3.4e5"},
    };
    // The first text of a pair goes between depth and qc, the second between the later values, so
    // a line can mix its separators.
    const std::vector<std::pair<std::string, std::string>> separators = {
        {",", ","}, {" ", " "}, {"\t", "\t"}, {" , ", ",  "}, {"  ", "\t "}};
    std::string bytes = "title\r\n";
    // Seven records share five pairs, so the last two use the first two pairs again. Every second
    // line starts with two blanks and every third, from the first on, ends with a tab; neither may
    // add an empty field or shift a column.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& [first, other] = separators[i % separators.size()];
        bytes += (i % 2 == 0 ? "" : "  ") + records[i][0] + first + records[i][1] + other +
                 records[i][2] + other + records[i][3] + (i % 3 == 0 ? "\t" : "") + "\r\n";
    }
    LoadOptions options;
    options.titleLines = 1;
    options.fileUnits = Units::SI;
    // Columns are counted from 1, so this is the last of the four values in a record.
    options.u2Column = 4;
    std::vector<Reading> readings;
    const LoadOutcome outcome = ReadSounding(write(bytes), options, &readings);
    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    ASSERT_EQ(readings.size(), records.size());
    // Gives the bits of the float that ReadSingle takes from the text alone, as the measure for
    // the value read from the whole line. Bits are compared because == takes -0.0 and 0.0 as
    // equal, and one record has -0.0 as its qc.
    const auto single = [](const std::string& text) {
        float value = 0.0f;
        std::string fault;
        EXPECT_TRUE(ReadSingle(text, value, fault)) << text;
        return std::bit_cast<std::uint32_t>(value);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i][1]);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(readings[i].depth), single(records[i][0]));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(readings[i].tip), single(records[i][1]));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(readings[i].sleeve), single(records[i][2]));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(readings[i].u2), single(records[i][3]));
    }
}

TEST_F(LoadSoundingTest, RefusesWithTheReasonAndPlaceAndKeepsTheLoadedSounding) {
    // This describes only depth and qc, so a case can leave fs out; the next string adds the third
    // column, and each case sets its own end of the header.
    const std::string gefStart =
        "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, depth, 1\n"
        "#COLUMNINFO= 2, MPa, qc, 2\n";
    const std::string gef3 = gefStart + "#COLUMNINFO= 3, MPa, fs, 3\n";
    // The HEADING row has five fields with the word HEADING itself counted, which is how the
    // reasons count: a DATA row with three values after the word DATA has 4 fields.
    const std::string ags =
        "\"GROUP\",\"SCPT\"\n\"HEADING\",\"LOCA_ID\",\"SCPT_DPTH\",\"SCPT_RES\","
        "\"SCPT_FRES\"\n\"UNIT\",\"\",\"m\",\"MN/m2\",\"kN/m2\"\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string location;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"GEF without fs", gefStart + "#EOH=\n1 2\n", "",
         "no sleeve friction column (GEF quantity 3)"},
        {"GEF record short of a column", gef3 + "#EOH=\n1 2 0.1\n2 3\n", "",
         "line 7: 2 values where the header describes 3 columns"},
        {"GEF word in a record", gef3 + "#EOH=\n1 2 0.1\n2 x 0.1\n", "",
         "line 7: value 'x' is not a number"},
        {"GEF without end of header", gef3, "", "the GEF header has no end (#EOH=)"},
        {"GEF qc in kN without a cone area",
         "#GEFID= 1\n#COLUMNINFO= 1, m, d, 1\n#COLUMNINFO= 2, kN, qc, 2\n#COLUMNINFO= 3, MPa, fs, "
         "3\n#EOH=\n1 2 3\n",
         "",
         "qc is a force (kN) and the header gives no area to divide it by (#MEASUREMENTVAR= 1)"},
        {"GEF qc in kN over a cone area of 0",
         "#GEFID= 1\n#MEASUREMENTVAR= 1, 0, cm2, cone area\n#COLUMNINFO= 1, m, d, 1\n"
         "#COLUMNINFO= 2, kN, qc, 2\n#COLUMNINFO= 3, MPa, fs, 3\n#EOH=\n1 2 3\n",
         "",
         "qc is a force (kN) and the area to divide it by is not positive (#MEASUREMENTVAR= 1, 0 "
         "cm2)"},
        {"GEF qc in kN over a negative cone area",
         "#GEFID= 1\n#MEASUREMENTVAR= 1, -15, cm2, cone area\n#COLUMNINFO= 1, m, d, 1\n"
         "#COLUMNINFO= 2, kN, qc, 2\n#COLUMNINFO= 3, MPa, fs, 3\n#EOH=\n1 2 3\n",
         "",
         "qc is a force (kN) and the area to divide it by is not positive (#MEASUREMENTVAR= 1, "
         "-15 cm2)"},
        {"GEF header past 4 MB", gef3 + std::string(4 << 20, '\n') + "#EOH=\n1 2 3\n", "",
         "line 4194211: the GEF header goes on past 4 MB without its end (#EOH=); a GEF header "
         "is a few kilobytes"},
        {"GEF unit it cannot convert", gef3 + "#COLUMNINFO= 3, psi, fs, 3\n#EOH=\n1 2 3\n", "",
         "fs (column 3) is in 'psi', which the program cannot convert to MPa"},
        {"GEF every record void", gef3 + "#COLUMNVOID= 2, -1\n#EOH=\n1 -1 0.1\n", "",
         "every record (1) has a void depth, qc or fs"},
        {"AGS without fs",
         "\"GROUP\",\"SCPT\"\n\"HEADING\",\"LOCA_ID\",\"SCPT_DPTH\",\"SCPT_RES\"\n", "",
         "line 2: no sleeve friction column (SCPT_FRES)"},
        {"AGS location not in the file", ags + "\"DATA\",\"A\",\"1\",\"2\",\"30\"\n", "B",
         "no location 'B' with cone readings; the file has A"},
        {"AGS without cone readings", "\"GROUP\",\"PROJ\"\n\"HEADING\",\"PROJ_ID\"\n", "",
         "no cone readings (AGS4 group SCPT)"},
        {"AGS DATA row a field short (the push left out)",
         ags + "\"DATA\",\"A\",\"1\",\"2\",\"30\"\n\"DATA\",\"A\",\"5.2\",\"52\"\n", "",
         "line 5: the DATA row has 4 fields where the HEADING row of group SCPT has 5"},
        {"AGS DATA row a field long", ags + "\"DATA\",\"A\",\"1\",\"2\",\"30\",\"12\"\n", "",
         "line 4: the DATA row has 6 fields where the HEADING row of group SCPT has 5"},
        {"AGS DATA row short in another group",
         "\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\",\"LOCA_STAR\"\n\"DATA\",\"A\"\n" + ags +
             "\"DATA\",\"A\",\"1\",\"2\",\"30\"\n",
         "", "line 3: the DATA row has 2 fields where the HEADING row of group LOCA has 3"},
        {"AGS row not quoted", ags + "DATA,A,1,2,3\n", "",
         "line 4: not an AGS4 row of quoted values"},
        {"table without fs", "depth,qc,u2\n1,2,3\n2,3,4\n", "",
         "no sleeve friction column (fs) in the header row"},
        {"table word in a record", "depth;qc;fs\n1;2;3\n2;3;4\n3;abc;5\n", "",
         "line 4: value 'abc' is not a number"},
        {"table record of other length", "depth,qc,fs\n1,2,3\n2,3,4\n3,4\n", "",
         "line 4: 2 values where the header row has 3"},
        {"UTF-16 with a byte order mark",
         std::string("\xFF\xFE"
                     "1\0,\0"
                     "2\0",
                     8),
         "", "the file is UTF-16 text; save it as ASCII or UTF-8"},
        {"UTF-16 without one",
         std::string("1\0,\0"
                     "2\0,\0"
                     "3\0",
                     10),
         "", "the file is UTF-16 text; save it as ASCII or UTF-8"},
        {"plain record of other length", plainRecords(36) + "1,2,3,4\r\n", "",
         "line 37: 4 values where the first data line has 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws = loadedWorkspace();
        // The copy has to be taken before the load, as it is the measure for what must not have
        // changed.
        const Workspace before = ws;
        LoadOptions options;
        options.location = c.location;
        const LoadOutcome outcome = LoadSounding(ws, write(c.bytes), options);
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_EQ(outcome.detail, c.detail);
        ASSERT_TRUE(outcome.message);
        EXPECT_EQ(outcome.message->title, "Open File Error");
        // The user gets the same reason as the caller, below a fixed first sentence and an empty
        // line.
        EXPECT_EQ(outcome.message->text, "Could not read data from file\r\n\r\n" + c.detail);
        expectUnchanged(ws, before);
    }
}

TEST_F(LoadSoundingTest, WarnsOfReadingsThatLookLikeTheWrongUnitsOrColumns) {
    std::string kpa;      // fs in kPa
    std::string highTip;  // qc in kPa
    std::string index;    // index, depth, qc, fs read as depth, qc, fs
    std::string voids;
    std::string coarse;  // depths in cm
    for (int i = 1; i <= 30; ++i) {
        const std::string d = std::to_string(0.02 * i);
        kpa += d + ",2.5,35.0\n";
        highTip += d + ",2500,0.035\n";
        index += std::to_string(0.1 * (i % 10)) + ",2.5,0.03\n";
        voids += d + (i == 7 ? ",-9999,0.03\n" : ",2.5,0.03\n");
        coarse += std::to_string(2 * i) + ",2.5,0.03\n";
    }
    struct Case {
        const char* name;
        std::string bytes;
        Units fileUnits;
        std::string warning;
    };
    // The qc text is used with both units because the limit depends on them: 2500 is above 150 MPa
    // and also above 1500 ton/ft2, and the warning has to name the limit and the unit in use.
    const std::vector<Case> cases = {
        {"fs in kPa", kpa, Units::SI,
         "fs is larger than qc in 30 of 30 records, where it is normally a few percent of qc: is "
         "fs in kPa read as MPa, or are the columns in another order?"},
        {"qc in kPa", highTip, Units::SI,
         "qc is above 150 MPa in 30 records (up to 2500), more than any soil gives: are the "
         "values in kPa read as MPa?"},
        {"qc in kPa, English units", highTip, Units::English,
         "qc is above 1500 ton/ft2 in 30 records (up to 2500), more than any soil gives: are the "
         "values in kPa read as ton/ft2?"},
        {"an index as depth", index, Units::SI,
         "depths do not grow in 3 of 30 records (first at line 10: 0 after 0.9): is an index or a "
         "time column read as depth, or are records out of order?"},
        {"a void marker", voids, Units::SI,
         "1 records hold a value such as -9999 or 9999 (first at line 7): void markers of a "
         "missing reading? They are kept as readings"},
        {"depths far apart", coarse, Units::SI,
         "depths lie more than one layer (0.1 m) apart in 30 records in a row from line 1: the "
         "layers between them get no reading of their own; is the depth in another unit (cm, "
         "mm) or the sounding coarser than the layers?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        LoadOptions options;
        options.fileUnits = c.fileUnits;
        const LoadOutcome outcome = LoadSounding(ws, write(c.bytes), options);
        // A warning does not stop the load; the readings are kept and the user is told.
        ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
        // The whole list is compared, so an additional warning fails the case as much as a missing
        // one.
        EXPECT_EQ(outcome.warnings, std::vector<std::string>{c.warning});
        EXPECT_NE(outcome.message->text.find("\r\n\r\nWarning: " + c.warning), std::string::npos);
    }
    // The counterpart to the cases: ordinary records must load without a warning, or users would
    // learn to ignore them.
    Workspace ws;
    EXPECT_TRUE(LoadSounding(ws, write(plainRecords(30)), {}).warnings.empty());
    // The header announces 4 records and 2 follow. Their depths lie 1 m apart, which is more than
    // a layer, but only the missing records may be warned of.
    const std::string gef =
        "#GEFID= 1\n#COLUMNINFO= 1, m, d, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"
        "#COLUMNINFO= 3, MPa, fs, 3\n#LASTSCAN= 4\n#EOH=\n1 2 0.1\n2 3 0.1\n";
    EXPECT_EQ(LoadSounding(ws, write(gef, "short.gef"), {}).warnings,
              std::vector<std::string>{"the header announces 4 records (#LASTSCAN) but the file "
                                       "holds 2: a file cut short or joined from several, or a "
                                       "header not updated?"});
}

TEST_F(LoadSoundingTest, RefusesALongSoundingUnlessTheUserChoosesHowToTakeIt) {
    // The depths run in steps of 0.005 down to 29.695 m, and the line in front of them is the
    // title line set in the options. The same file serves for all the choices below.
    const std::string path = write("title\r\n" + plainRecords(5939, 0.005f));
    LoadOptions options;
    options.titleLines = 1;
    Workspace ws = loadedWorkspace();
    const Workspace before = ws;
    const LoadOutcome refused = LoadSounding(ws, path, options);
    EXPECT_EQ(refused.detail,
              "5939 readings; at most 4000 can be loaded (choose a depth window "
              "or every n-th reading)");
    expectUnchanged(ws, before);

    // Taking starts with the first reading, so readings 1, 3, 5 and so on to 5939 are kept, which
    // is (5939 + 1) / 2 = 2970. The second one loaded is therefore reading 3 of the file, and the
    // last one loaded is the last in the file.
    options.longSounding.everyNth = 2;
    const LoadOutcome everySecond = LoadSounding(ws, path, options);
    ASSERT_TRUE(everySecond.succeeded()) << everySecond.detail;
    EXPECT_EQ(ws.NumPoints, 2970);
    EXPECT_EQ(ws.Depth(2), 0.005f * 3);
    EXPECT_EQ(ws.Depth(2970), 0.005f * 5939);
    EXPECT_EQ(everySecond.readingsInFile, 5939);
    EXPECT_EQ(everySecond.selection, "every 2nd reading (2970 of 5939 readings)");
    // The selection is kept in the workspace too, so it can still be seen there that the sounding
    // is not the whole file.
    EXPECT_EQ(ws.LoadedSelection, everySecond.selection);
    EXPECT_NE(everySecond.summary.find("; loaded every 2nd reading (2970 of 5939 readings)"),
              std::string::npos);

    // The choice is cleared first, because every second reading would otherwise be combined with
    // the depth window.
    options.longSounding = {};
    options.longSounding.depthFrom = 10.0f;
    options.longSounding.depthTo = 20.0f;
    const LoadOutcome window = LoadSounding(ws, path, options);
    ASSERT_TRUE(window.succeeded()) << window.detail;
    // The count is taken from the workspace, so the text must agree with what was loaded without
    // the test fixing how many readings fall on the limits of the window.
    EXPECT_EQ(window.selection,
              "depths 10 to 20 m (" + std::to_string(ws.NumPoints) + " of 5939 readings)");
    EXPECT_GE(ws.Depth(1), 10.0f);
    EXPECT_LE(ws.Depth(ws.NumPoints), 20.0f);

    // A window down to 25 m holds 25 / 0.005 = 5000 readings. The limit of 4000 applies to what is
    // left after the choice, so this is still refused, and the reason names both counts.
    options.longSounding.depthFrom = 0.0f;
    options.longSounding.depthTo = 25.0f;
    EXPECT_EQ(LoadSounding(ws, path, options).detail,
              "5000 readings after taking depths 0 to 25 m (5000 of 5939 readings); at most 4000 "
              "can be loaded (choose a depth window or every n-th reading)");
    // The window lies below the deepest reading at 29.695 m. An empty selection is a failure with
    // its own reason, not a sounding of no readings.
    options.longSounding.depthFrom = 50.0f;
    options.longSounding.depthTo = 60.0f;
    EXPECT_EQ(LoadSounding(ws, path, options).detail,
              "no reading is left after taking depths 50 to 60 m (0 of 5939 readings)");
}

// A file beyond what is read at all is refused whatever the choice of readings; the message
// says what the choice would have taken, not the limit of a sounding.
TEST_F(LoadSoundingTest, AFileBeyondTheReadingLimitSaysSoWhateverIsTaken) {
    std::string block;
    for (int i = 0; i < 1000; ++i) {
        block += "1.5 2.5 0.02\n";
    }
    std::string text;
    text.reserve(block.size() * 1001);
    for (int i = 0; i < 1001; ++i) {
        text += block;
    }
    const std::string path = write(text);
    // A choice lists the step, then the two depths of the window. Every 2nd of a million is 500000
    // and every 1000th is 1000; the latter would fit into a sounding, yet the file is refused all
    // the same. With a window the reason gives no such number, as it cannot be known from the
    // count alone.
    const struct {
        LongSoundingChoice choice;
        std::string detail;
    } cases[] = {
        {{}, "line 1000001: more than 1000000 readings; at most 4000 can be loaded"},
        {{2, {}, {}},
         "line 1000001: more than 1000000 readings, of which every 2nd reading would still be "
         "more than 500000; no file of more than 1000000 readings is read, whichever readings "
         "are taken"},
        {{1000, {}, {}},
         "line 1000001: more than 1000000 readings, of which every 1000th reading would still "
         "be more than 1000; no file of more than 1000000 readings is read, whichever readings "
         "are taken"},
        {{1, 1.0f, 2.0f},
         "line 1000001: more than 1000000 readings; no file of more than 1000000 readings is "
         "read, whichever readings are taken"},
    };
    for (const auto& c : cases) {
        LoadOptions options;
        options.longSounding = c.choice;
        // No readings are asked for here; the outcome alone carries the reason.
        EXPECT_EQ(ReadSounding(path, options, nullptr).detail, c.detail);
    }
}

// The file is changed between the recognising pass and the reading pass, through the test
// seam, in each of the ways a second program could change it.
TEST_F(LoadSoundingTest, FailsWhenTheFileChangesBetweenItsTwoPasses) {
    // With 4000 readings the file is just within what can be loaded, so its length is no reason to
    // refuse it and the change is the only one left.
    const std::string records = plainRecords(4000);
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
    };
    // Each change leaves a different trace, so no single comparison finds them all: the first two
    // alter the size, the third the modification time, the fourth neither of these, and the last
    // puts another file with the same bytes under the name.
    const std::vector<Case> cases = {
        {"cut short", [](const std::string& path) { fs::resize_file(path, 40000); }},
        {"grown",
         [](const std::string& path) {
             // The added record makes 4001 readings, one more than can be loaded, but the change
             // is what has to be reported and not the number.
             std::ofstream(path, std::ios::app | std::ios::binary) << "80.5,1.5,0.02\r\n";
         }},
        {"rewritten to the same size",
         [&records](const std::string& path) {
             std::string other = records;
             // The fourth character is a digit of the first depth: 0.020000 becomes 0.010000. The
             // text stays valid and keeps its length, so neither the size nor a fault in a record
             // gives the change away.
             other[3] = other[3] == '1' ? '2' : '1';
             std::ofstream(path, std::ios::binary) << other;
             // A later modification time, whatever the clock's resolution.
             const timespec times[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"rewritten to the same size with its modification time put back",
         [&records](const std::string& path) {
             // The times must be read before the file is written, as writing sets a new
             // modification time.
             struct stat before {};
             ::stat(path.c_str(), &before);
             std::string other = records;
             other[3] = other[3] == '1' ? '2' : '1';
             std::ofstream(path, std::ios::binary) << other;
             // The second entry is the modification time, and the first leaves the access time
             // alone. Size and modification time are then as before; setting the times still moves
             // the status change time, which cannot be put back this way.
             const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"replaced by another file",
         [&records](const std::string& path) {
             const std::string other = path + ".new";
             std::ofstream(other, std::ios::binary) << records;
             // The rename puts a new file under the old name. A reader that still has the first
             // file open goes on seeing that one, so the bytes it reads give no sign of the
             // exchange.
             fs::rename(other, path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(records);
        Workspace ws = loadedWorkspace();
        const Workspace before = ws;
        LoadOptions options;
        // The change runs inside the call below, so the case and the path it refers to are still
        // alive then.
        options.betweenPasses = [&] { c.change(path); };
        const LoadOutcome outcome = LoadSounding(ws, path, options);
        EXPECT_EQ(outcome.detail, "the file changed while it was read");
        // Both passes have had their turn by now, and still nothing of the new file may have
        // reached the workspace.
        expectUnchanged(ws, before);
    }
}

}  // namespace
}  // namespace strativa
