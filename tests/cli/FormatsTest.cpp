// SPDX-License-Identifier: GPL-3.0-or-later
// The command line reads GEF-CPT, AGS4 and headed tables as the open-file screen does.

#include <gtest/gtest.h>

#include <string>

#include "../support/CsvFloats.h"
#include "CliRunner.h"

namespace strativa::test {
namespace {

// Ends in a slash, so a file name can be appended directly. The path before it is a macro that
// must expand to a string literal.
const std::string kFixtures = std::string(STRATIVA_TEST_DATA) + "/engine/reading/fixtures/";

TEST(CliFormats, ReadsEachFormatWithoutAnOptionAndChartsItInSi) {
    TempDir dir;
    const CliRun gef = RunCli(dir, {"readings", kFixtures + "gef-voids-separators.gef"});
    ASSERT_EQ(gef.exitCode, 0) << gef.err;
    EXPECT_EQ(gef.err, "");
    // Cuts the output at its second line break, which leaves the header and the first row. The
    // values are compared as floats because one float has several spellings: 0.0189999994 and
    // 0.019 read as the same number.
    EXPECT_TRUE(test::SameCsvFloats(gef.out.substr(0, gef.out.find('\n', gef.out.find('\n') + 1)),
                                    "index,depth,qc,fs,ratio\n1,0.0189999994,1.25,0.0149999997,"
                                    "1.19999993"));

    // The file holds two locations, and the option picks the second; the inspect test below shows
    // that CPT-A is loaded without it.
    const CliRun ags =
        RunCli(dir, {"readings", "--location", "CPT-B", kFixtures + "ags-two-locations.ags"});
    ASSERT_EQ(ags.exitCode, 0) << ags.err;
    // The leading line break ties the 4 to the start of a row, and the last comma makes sure that
    // 0.041 is the complete value.
    EXPECT_NE(ags.out.find("\n4,3.02,8.25,0.041,"), std::string::npos) << ags.out;

    // With --graph-units the charts' units are the user's.
    const CliRun english =
        RunCli(dir, {"readings", "--graph-units", "english", kFixtures + "table-semicolons.txt"});
    ASSERT_EQ(english.exitCode, 0) << english.err;
    // 0.328084 is 0.1 m in feet, so the depth is converted along with the pressures.
    EXPECT_NE(english.out.find("\n1,0.328084,15.664155,"), std::string::npos) << english.out;
}

TEST(CliFormats, InspectTellsWhatWasRecognised) {
    TempDir dir;
    const CliRun run = RunCli(dir, {"inspect", kFixtures + "ags-two-locations.ags"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, so the order of the lines is fixed as well. The sleeve
    // friction is given in kN/m2, a thousandth of an MPa, while MN/m2 equals MPa.
    EXPECT_EQ(run.out,
              "file: " + kFixtures +
                  "ags-two-locations.ags\n"
                  "format: AGS4\n"
                  "records: 1 (1 more left out as void)\n"
                  "depth: SCPT_DPTH (m)\n"
                  "qc: SCPT_RES (MN/m2 as MPa)\n"
                  "fs: SCPT_FRES (kN/m2 as MPa)\n"
                  "summary: AGS4: 1 records (1 left out as void); depth from SCPT_DPTH (m), "
                  "qc from SCPT_RES (MN/m2 as MPa), fs from SCPT_FRES (kN/m2 as MPa); "
                  "location CPT-A\n"
                  "loaded in: SI (m, MPa)\n"
                  "locations: CPT-A CPT-B (loaded: CPT-A)\n"
                  "project number: P-77\n"
                  "location: CPT-A\n"
                  "date: 2020-06-01\n"
                  "pore pressure: u2 (MPa)\n");
}

TEST(CliFormats, WarnsOnStandardErrorAndTakesAPartOfALongSounding) {
    TempDir dir;
    std::string kpa;
    std::string longSounding;
    for (int i = 1; i <= 30; ++i) {
        // 35 against a qc of 2.5 is what a sleeve friction in kPa looks like when read as MPa; as
        // 0.035 MPa it would be 1.4 percent. The run still succeeds, with the warning alone on
        // standard error.
        kpa += std::to_string(0.02 * i) + ",2.5,35\n";
    }
    // 4500 records, 0.01 m apart, are 500 more than can be loaded.
    for (int i = 1; i <= 4500; ++i) {
        longSounding += std::to_string(0.01 * i) + ",2.5,0.03\n";
    }
    const std::string kpaFile = dir.Write("kpa.txt", kpa);
    const CliRun warned =
        RunCli(dir, {"readings", "--title-lines", "0", "--file-units", "si", kpaFile});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.err, "strativa-cli: warning: " + kpaFile +
                              ": fs is larger than qc in 30 of 30 records, where it is normally a "
                              "few percent of qc: is fs in kPa read as MPa, or are the columns in "
                              "another order?\n");

    const std::string longFile = dir.Write("long.txt", longSounding);
    // Options shared by the runs on the long file, kept without its name so that each run can add
    // its own before it.
    const std::vector<std::string> base = {"readings", "--title-lines", "0", "--file-units", "si"};
    std::vector<std::string> refused = base;
    refused.push_back(longFile);
    const CliRun run = RunCli(dir, refused);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "strativa-cli: Could not read data from file: " + longFile +
                           ": 4500 readings; at most 4000 can be loaded (choose a depth window "
                           "or every n-th reading)\n");
    // Either choice brings the count below 4000: every second reading leaves 2250, and the window
    // from 5 to 40 m about 3500.
    for (const std::vector<std::string>& choice :
         {std::vector<std::string>{"--every", "2"},
          std::vector<std::string>{"--depth-from", "5", "--depth-to", "40"}}) {
        std::vector<std::string> args = base;
        args.insert(args.end(), choice.begin(), choice.end());
        args.push_back(longFile);
        const CliRun taken = RunCli(dir, args);
        EXPECT_EQ(taken.exitCode, 0) << taken.err;
    }
    // Naming the plain format turns recognition off, so a table that loads without the option
    // fails here with status 1. The unknown format below is a usage error instead, with status 2.
    const CliRun plain = RunCli(dir, {"inspect", "--format", "plain", "--title-lines", "0",
                                      kFixtures + "table-semicolons.txt"});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_NE(plain.err.find("a record has 3 to 5 values; the first data line has 2"),
              std::string::npos)
        << plain.err;
    EXPECT_EQ(RunCli(dir, {"readings", "--format", "xml", longFile}).exitCode, 2);
}

}  // namespace
}  // namespace strativa::test
