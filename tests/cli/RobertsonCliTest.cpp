// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../support/CsvFloats.h"
#include "CliRunner.h"

namespace strativa::test {
namespace {

// Runs the command-line program on small soundings written to a temporary folder and checks its
// exit code, its output and its messages for the robertson classification and the sbt report page.
// Each test makes its own TempDir, writes its inputs there and passes argument lists to RunCli.
// The classification tests compare the output with the reference rows below, joined to this
// header, while the report tests count PDF pages through pdfinfo. Throughout, exit code 0 goes
// with written results, 2 with a refused request and 1 with a file that fails while being
// processed.
const std::string kHeader =
    "index,depth,qc,fs,u2,qt,Rf,gamma,sigma_v0,u0,sigma_v0_eff,Qt,Bq,Fr,n,Qtn,Ic,zone,Isbt,"
    "sbt_zone\n";

// A headed table that states its water level; the last reading has qc 0.1 and fs 0, which the
// profile's cleaning would not change but the chain leaves without an index.
const char* const kStatesWater =
    "Assumed GWL:,1.5,m\nDepth (m),qc (MPa),fs (MPa)\n0.5,2,0.02\n1.0,5,0.04\n2.0,1,0.03\n"
    "3.0,0.1,0\n";

// The rows of kStatesWater, computed apart from the program from the readings as floats
// (a double-precision script of the formulas), with the water table 1.5 m and 1 m above ground.
const char* const kRowsWater15 =
    "1,0.5,2,0.0199999996,,2,1,16.7198772,8.35993862,0,8.35993862,238.236206,,1.00419748,"
    "0.598806262,88.0242538,1.95440018,6,2.48853993,5\n"
    "2,1,5,0.0399999991,,5,0.799999952,17.868557,17.2942181,0,17.2942181,288.113983,,"
    "0.802776635,0.532898664,126.9366,1.76968873,6,2.09711194,5\n"
    "3,2,1,0.0299999993,,1,3,16.9205112,34.2147293,4.90500021,29.3097286,32.9510155,,"
    "3.10628057,0.873441458,28.2107449,2.64773369,4,2.99685168,3\n"
    "4,3,0.100000001,0,,0.100000001,0,,51.1352386,14.7150002,36.4202385,,,,,,,,,\n";
// Water standing 1 m above ground adds 9.81 kPa to sigma_v0 in every row: at 0.5 m, 8.36 becomes
// 18.17. The pore pressure u0 is then 1.5 m times 9.81, or 14.715, which leaves 3.455 effective.
// The smaller effective stress moves the third reading from zone 4 to 5, while Isbt and sbt_zone,
// which do not depend on it, stay the same.
const char* const kRowsWaterAbove1 =
    "1,0.5,2,0.0199999996,,2,1,16.7198772,18.169939,14.7150002,3.45493865,573.622314,,"
    "1.00916827,0.550992966,126.583023,1.83534288,6,2.48853993,5\n"
    "2,1,5,0.0399999991,,5,0.799999952,17.868557,27.1042175,19.6200008,7.48421717,664.45105,,"
    "0.804360271,0.48743099,175.948395,1.66322589,6,2.09711194,5\n"
    "3,2,1,0.0299999993,,1,3,16.9205112,44.0247269,29.4300003,14.5947285,65.5014114,,"
    "3.13815641,0.808740318,45.3309746,2.49722528,5,2.99685168,3\n"
    "4,3,0.100000001,0,,0.100000001,0,,60.94524,39.2400017,21.7052383,,,,,,,,,\n";

// The first two runs must agree because the option repeats the level the file states. The last two
// show that the option wins over the stated level, that a negative depth is taken as a value
// rather than as another option, and that both spellings, with a space and with an equals sign,
// are read.
TEST(RobertsonCli, WritesTheChainWithTheWaterTableGivenOrStated) {
    TempDir dir;
    const std::string file = dir.Write("t.csv", kStatesWater);
    const struct {
        std::vector<std::string> args;
        const char* rows;
    } runs[] = {
        {{"classify", "--method", "robertson", file}, kRowsWater15},
        {{"classify", "--method", "robertson", "--water-depth", "1.5", file}, kRowsWater15},
        {{"classify", "--method=robertson", "--water-depth", "-1", file}, kRowsWaterAbove1},
        {{"classify", "--method", "robertson", "--water-depth=-1.0", file}, kRowsWaterAbove1},
    };
    for (const auto& r : runs) {
        const CliRun run = RunCli(dir, r.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(test::SameCsvFloats(run.out, kHeader + r.rows)) << r.args.back();
        // Without u2 the cone's area ratio plays no part; what was assumed is a warning.
        EXPECT_EQ(run.err, "strativa-cli: warning: " + file +
                               ": the sounding has no pore pressure u2: " + "qt = qc\n");
    }
}

// The water table the file states is looked for before the run, without saying the reader's
// warnings twice.
TEST(RobertsonCli, SaysEachWarningOnce) {
    TempDir dir;
    const std::string file =
        dir.Write("back.csv",
                  "Assumed GWL:,1.5,m\nDepth (m),qc (MPa),fs (MPa)\n0.5,2,0.02\n"
                  "0.4,5,0.04\n");
    const CliRun run = RunCli(dir, {"classify", "--method", "robertson", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_NE(lines[0].find("depths do not grow"), std::string::npos) << run.err;
    EXPECT_NE(lines[1].find("qt = qc"), std::string::npos) << run.err;
}

// Several files on one command line share a single table with a leading file column, whereas
// --out-dir writes a separate table for each input without that column.
TEST(RobertsonCli, BatchesAsTheOtherMethods) {
    TempDir dir;
    const std::string a = dir.Write("a.csv", kStatesWater);
    const std::string b = dir.Write("b.csv", kStatesWater);
    const CliRun table = RunCli(dir, {"classify", "--method", "robertson", a, b});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    std::string expected = "file," + kHeader;
    // The rows follow the order of the arguments and the index starts again at 1 for each file, so
    // the table has one header and twice four rows.
    for (const std::string& file : {a, b}) {
        for (const std::string& line : Lines(kRowsWater15)) {
            expected += file + "," + line + "\n";
        }
    }
    EXPECT_TRUE(test::SameCsvFloats(table.out, expected));

    const std::string out = dir.Path("out");
    // The folder is made here, so the test does not rely on the program creating it.
    std::filesystem::create_directory(out);
    const CliRun outDir =
        RunCli(dir, {"classify", "--method", "robertson", "--out-dir", out, a, b});
    ASSERT_EQ(outDir.exitCode, 0) << outDir.err;
    std::ifstream written(out + "/a.csv");
    // A file that was not written reads as an empty text, which differs from the expected table,
    // so a missing a.csv fails the comparison.
    const std::string text((std::istreambuf_iterator<char>(written)), {});
    EXPECT_TRUE(test::SameCsvFloats(text, kHeader + kRowsWater15));
}

// A single file that cannot be classified for lack of a water table is refused like a bad option
// value: exit code 2, nothing on standard output and the usage text. The same lack in a batch only
// fails that one file.
TEST(RobertsonCli, RefusesWithoutAWaterTableAndOnBadValues) {
    TempDir dir;
    // Bare readings without any heading, so no water level can come from the file itself.
    const std::string plain = dir.Write("p.txt", "0.5,2,0.02\n1.0,5,0.04\n");
    // The cases for the area ratio and unit weight also give a valid water depth, so that a
    // missing water table cannot be the reason for the refusal. The values lie on or just outside
    // the limits: 0 is excluded and 1.01 exceeds 1. A number followed by a unit is refused here,
    // and so is nan, which common number parsers accept.
    const struct {
        std::vector<std::string> args;
        const char* firstLine;
    } refusals[] = {
        {{"classify", "--method", "robertson", "--title-lines", "0", plain},
         "the depth of the water table, and "},
        {{"classify", "--method", "robertson", "--area-ratio", "0", "--water-depth", "1", plain},
         "strativa-cli: --area-ratio needs a net area ratio above 0 and at most 1, not '0'"},
        {{"classify", "--method", "robertson", "--area-ratio", "1.01", "--water-depth", "1", plain},
         "strativa-cli: --area-ratio needs a net area ratio above 0 and at most 1, not '1.01'"},
        {{"classify", "--method", "robertson", "--unit-weight", "-18", "--water-depth", "1", plain},
         "strativa-cli: --unit-weight needs a unit weight above 0 in kN/m3, not '-18'"},
        {{"classify", "--method", "robertson", "--water-depth", "1 m", plain},
         "strativa-cli: --water-depth needs a depth in the chart depth unit"},
        {{"classify", "--method", "robertson", "--water-depth", "nan", plain},
         "strativa-cli: --water-depth needs a depth in the chart depth unit"},
    };
    for (const auto& r : refusals) {
        const CliRun run = RunCli(dir, r.args);
        // Element 3 is the first option after the method name, which tells the cases apart in a
        // failure message.
        EXPECT_EQ(run.exitCode, 2) << r.args[3];
        EXPECT_EQ(run.out, "");
        // This must stop the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(Lines(run.err).empty());
        EXPECT_NE(Lines(run.err).front().find(r.firstLine), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: "), std::string::npos);
    }
    // The message names the option that supplies the water table.
    const CliRun missing =
        RunCli(dir, {"classify", "--method", "robertson", "--title-lines", "0", plain});
    EXPECT_NE(missing.err.find("--water-depth D"), std::string::npos) << missing.err;

    // In a batch, a file without one is a failure of that file; the others are written.
    const std::string stated = dir.Write("s.csv", kStatesWater);
    const CliRun batch =
        RunCli(dir, {"classify", "--method", "robertson", "--title-lines", "0", plain, stated});
    // Exit code 1, not 2: the request itself was valid and part of it succeeded.
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_NE(batch.err.find(plain + " states none: give it with --water-depth D"),
              std::string::npos)
        << batch.err;
    // Index 4 at depth 3 is the last reading of the stated file, so finding it shows that the
    // failure of the file before it did not cut the output short.
    EXPECT_NE(batch.out.find(stated + ",4,3,"), std::string::npos) << batch.out;
}

// A plain file's u2 column, in the units of qc, gives what a headed table's u2 column gives.
TEST(RobertsonCli, PlainFilesTakeU2FromTheChosenColumn) {
    TempDir dir;
    const std::string table =
        dir.Write("t.csv",
                  "Depth (m),qc (MPa),fs (MPa),u2 (MPa)\n0.5,2,0.02,0.05\n1.0,5,0.04,-0.01\n"
                  "2.0,1,0.03,0.2\n");
    const std::string four =
        dir.Write("4.txt", "0.5 2 0.02 0.05\n1.0 5 0.04 -0.01\n2.0 1 0.03 0.2\n");
    const std::string five =
        dir.Write("5.txt", "0.5 2 0.02 9 0.05\n1.0 5 0.04 9 -0.01\n2.0 1 0.03 9 0.2\n");
    const std::vector<std::string> common = {
        "classify", "--method",      "robertson", "--water-depth", "1.5", "--area-ratio",
        "0.75",     "--title-lines", "0",         "--graph-units", "si",  "--file-units",
        "si"};
    const auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args = common;
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(dir, args);
    };
    const CliRun expected = run({table});
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_NE(expected.out.find("1,0.5,2,0.02,0.05,2.0125,"), std::string::npos) << expected.out;
    for (const CliRun& plain : {run({"--u2-column", "4", four}), run({"--u2-column=5", five})}) {
        EXPECT_EQ(plain.exitCode, 0) << plain.err;
        EXPECT_EQ(plain.out, expected.out);
        EXPECT_EQ(plain.err, "");
    }
    // Without the option the plain file has no u2; a file that names its columns is read as it
    // names them, and the option it does not take is named.
    EXPECT_NE(run({four}).err.find("no pore pressure u2"), std::string::npos);
    const CliRun named = run({"--u2-column", "4", table});
    EXPECT_EQ(named.out, expected.out);
    EXPECT_EQ(named.err, "strativa-cli: warning: " + table +
                             ": --u2-column is for plain files; this table file names its own "
                             "columns\n");

    const CliRun beyond = run({"--u2-column", "5", four});
    EXPECT_EQ(beyond.exitCode, 1);
    EXPECT_NE(beyond.err.find("u2 is asked from column 5, but the record has 4 values"),
              std::string::npos)
        << beyond.err;
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"--u2-column", "3", four},
          std::vector<std::string>{"--u2-column", "4", "--file-units", "mv", four}}) {
        const CliRun bad = run(refused);
        EXPECT_EQ(bad.exitCode, 2) << bad.err;
        EXPECT_NE(bad.err.find("--u2-column"), std::string::npos) << bad.err;
    }
}

// An English plain file's u2 is in ton/ft² as its qc is, and is shown as the file gives it in
// English charts and converted as qc is in SI charts: a u2 equal to qc stays equal to it.
TEST(RobertsonCli, EnglishPlainFilesKeepTheirU2AsQcIsKept) {
    TempDir dir;
    const std::string file = dir.Write("e.txt", "1.0 1.5 0.02 1.5\n2.0 2.35 0.03 2.35\n");
    for (const char* graph : {"english", "si"}) {
        const CliRun run = RunCli(
            dir, {"classify", "--method", "robertson", "--water-depth", "1", "--u2-column", "4",
                  "--title-lines", "0", "--file-units", "english", "--graph-units", graph, file});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::istringstream rows(run.out);
        std::string row;
        std::getline(rows, row);  // the header
        int count = 0;
        while (std::getline(rows, row)) {
            std::vector<std::string> fields;
            std::istringstream cells(row);
            for (std::string cell; std::getline(cells, cell, ',');) {
                fields.push_back(cell);
            }
            ASSERT_GT(fields.size(), 4u) << row;
            EXPECT_EQ(fields[4], fields[2]) << graph << ": " << row;
            ++count;
        }
        EXPECT_EQ(count, 2) << run.out;
        if (std::string(graph) == "english") {
            EXPECT_EQ(run.out.find("1,1,1.5,0.02,1.5,"), kHeader.size()) << run.out;
        }
    }
}

}  // namespace
}  // namespace strativa::test

namespace strativa::test {
namespace {

// Returns the page count that pdfinfo prints, or -1 when the pipe cannot be opened or no line
// gives a count, as when the tool is absent or the PDF cannot be read. Callers compare with a
// positive number, so such a failure shows up as a failed expectation.
int PdfPages(const std::string& pdf) {
    FILE* pipe = popen(("pdfinfo " + ShellQuoted(pdf)).c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char line[256];
    int pages = -1;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        // A line that does not begin with the label leaves pages as it was, so the loop can try
        // each line without a separate test.
        std::sscanf(line, "Pages: %d", &pages);
    }
    pclose(pipe);
    return pages;
}

// The soil behaviour type page, alone or as the fourth of all, only where a water table is
// known; without one, all writes the three others and says why the fourth is missing.
TEST(RobertsonReport, WritesTheSbtPageWhereAWaterTableIsKnown) {
    TempDir dir;
    const std::string plain = dir.Write("p.txt", "0.5,2,0.02\n1.0,5,0.04\n2.0,1,0.03\n3,4,0.1\n");
    const std::vector<std::string> base{"report", "--file-units", "si", "--title-lines", "0"};
    // Builds the command as common options, then the case's options, then the sounding.
    const auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(plain);
        return RunCli(dir, args);
    };
    const std::string sbt = dir.Path("sbt.pdf");
    EXPECT_EQ(run({"--screen", "sbt", "--pdf", sbt, "--water-depth", "1"}).exitCode, 0);
    EXPECT_EQ(PdfPages(sbt), 1);
    // The project's water table text, unit included, is enough for the page as well; --water-depth
    // is not the only source.
    EXPECT_EQ(run({"--screen", "sbt", "--pdf", sbt, "--gwt", "0.8 m"}).exitCode, 0);

    const CliRun refused = run({"--screen", "sbt", "--pdf", dir.Path("none.pdf")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("give it with --water-depth D"), std::string::npos) << refused.err;
    // The refusal must come before the output is opened, so that no empty or partial PDF stays
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("none.pdf")));

    const std::string four = dir.Path("four.pdf");
    EXPECT_EQ(run({"--screen", "all", "--pdf", four, "--water-depth=-0.5"}).exitCode, 0);
    EXPECT_EQ(PdfPages(four), 4);
    const std::string three = dir.Path("three.pdf");
    // Unlike the page asked for alone, a missing water table is no error here: the run succeeds
    // with three pages and a message.
    const CliRun withoutWater = run({"--screen", "all", "--pdf", three});
    EXPECT_EQ(withoutWater.exitCode, 0) << withoutWater.err;
    EXPECT_EQ(PdfPages(three), 3);
    EXPECT_NE(withoutWater.err.find("no water table is known, so the soil behaviour type page is "
                                    "left out (give it with --water-depth D)"),
              std::string::npos)
        << withoutWater.err;
}

}  // namespace
}  // namespace strativa::test
