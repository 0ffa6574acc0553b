// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace strativa::test {
namespace {

// A small GEF-CPT file: #XYID and #ZID when given, then `count` readings from 0 m.
std::string Gef(const std::string& xy, const std::string& z, int count) {
    std::string text =
        "#GEFID= 1, 1, 0\n#COLUMN= 3\n#COLUMNINFO= 1, m, penetration length, 1\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\n#COLUMNINFO= 3, MPa, local friction, 3\n";
    // An empty argument leaves the whole header line out, which is how the tests make a sounding
    // without coordinates or without a surface level.
    text += xy.empty() ? "" : "#XYID= " + xy + "\n";
    text += z.empty() ? "" : "#ZID= " + z + "\n";
    text += "#EOH=\n";
    for (int i = 0; i < count; ++i) {
        // Depths start at 0 and grow by 0.02 m, so the last one is 0.02 * (count - 1): five
        // readings end at 0.08 m and three at 0.04 m. The tests expect these numbers.
        char line[64];
        std::snprintf(line, sizeof line, "%.2f 2.5 0.03\n", 0.02 * i);
        text += line;
    }
    return text;
}

// GoogleTest builds a new fixture object for each test and runs SetUp() before its body, so files
// that one test adds to its folder are not seen by the next.
class SiteCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In a folder of their own, apart from the runner's standard error file.
        std::filesystem::create_directories(dir.Path("site"));
        // Gives the #XYID line with five values where b.gef has three; both forms must be read as
        // a placed sounding.
        a = dir.Write("site/a.gef",
                      Gef("31000, 155000.25, 463000.75, 0.01, 0.01", "31000, -1.25", 5));
        b = dir.Write("site/b.gef", Gef("31000, 155030.25, 463040.75", "31000, 0.5", 3));
        none = dir.Write("site/none.gef", Gef("", "", 3));
        bad = dir.Write("site/bad.txt", "not a sounding\n");
    }
    TempDir dir;
    // Full paths of the four files, as passed to the command and as expected in its output.
    std::string a, b, none, bad;
};

TEST_F(SiteCommandTest, ListWritesOneRowPerSoundingAndKeepsTheOnesLeftOut) {
    const CliRun run = RunCli(dir, {"site", "--list", a, none, bad, b});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // A header and one row for each of the four arguments, in the order given. Files that are
    // unplaced or not loaded keep their row, and the exit code is still 0.
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0],
              "name,file,format,x,y,crs,surface_level,depth_from,depth_to,readings,u2,warnings");
    EXPECT_EQ(lines[1],
              "a.gef," + a + ",GEF-CPT,155000.25,463000.75,EPSG:28992,-1.25,0,0.08,5,no,");
    EXPECT_EQ(lines[2],
              "none.gef," + none + ",GEF-CPT,,,,,0,0.04,3,no,unplaced: no coordinates in the file");
    EXPECT_EQ(lines[3], "b.gef," + b + ",GEF-CPT,155030.25,463040.75,EPSG:28992,0.5,0,0.04,3,no,");
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix. The reason after "not loaded: " is left open, while all columns between the file and
    // the warning must be empty.
    EXPECT_EQ(lines[4].rfind("bad.txt," + bad + ",,,,,,,,,,not loaded: ", 0), 0u) << lines[4];
    EXPECT_NE(run.err.find("none.gef (" + none + "): unplaced: no coordinates"), std::string::npos);
    EXPECT_NE(run.err.find(bad + ": not loaded: "), std::string::npos);
}

TEST_F(SiteCommandTest, FolderAndFileListGiveTheSameSite) {
    // The list holds a blank line and a Windows line end on purpose: the blank line must give no
    // row, and the carriage return must not become part of b's path. That leaves the header and
    // two rows.
    const std::string list = dir.Write("site/files.lst", a + "\n\n" + b + "\r\n");
    const CliRun fromList = RunCli(dir, {"site", "--list", "--files-from", list});
    EXPECT_EQ(fromList.exitCode, 0) << fromList.err;
    EXPECT_EQ(Lines(fromList.out).size(), 3u);
    const CliRun folder = RunCli(dir, {"site", "--list", "--folder", dir.Path("site")});
    EXPECT_EQ(folder.exitCode, 0) << folder.err;
    // a.gef, b.gef, bad.txt (left out, with its reason), none.gef; files.lst matches no format.
    EXPECT_EQ(Lines(folder.out).size(), 5u) << folder.out;
    // The list file lies in the scanned folder itself, so its absence shows that the folder scan
    // passes over it.
    EXPECT_EQ(folder.out.find("files.lst"), std::string::npos);
}

TEST_F(SiteCommandTest, SectionGivesDistanceOffsetAndElevation) {
    // a and b are 50 m apart (30, 40); the default line runs from a to b.
    const CliRun run = RunCli(dir, {"site", "--section", b, a});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "name,file,distance,offset,top_elevation,bottom_elevation");
    // b is given first and gets distance 0, and a follows at 50, the square root of 30 squared
    // plus 40 squared. The offset and the elevations after it are not compared.
    EXPECT_EQ(lines[1].rfind("b.gef," + b + ",0,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("a.gef," + a + ",50,", 0), 0u) << lines[2];
    // Along a given line, by depth once a sounding has no level.
    const std::string c = dir.Write("c.gef", Gef("31000, 155000.25, 463010.75", "", 3));
    // The line starts at a and runs 100 m along y, so c falls on it at distance 10 with offset 0.
    // One sounding without a level turns the last two columns into depths for the whole table, a
    // included; c's run from 0 to 0.04 m.
    const CliRun given = RunCli(
        dir, {"site", "--section", "--line", "155000.25,463000.75,155000.25,463100.75", a, c});
    EXPECT_EQ(given.exitCode, 0) << given.err;
    EXPECT_EQ(Lines(given.out)[0], "name,file,distance,offset,top_depth,bottom_depth");
    EXPECT_EQ(Lines(given.out)[2], "c.gef," + c + ",10,0,0,0.04");
}

TEST_F(SiteCommandTest, PdfWritesThePageOfTheSiteAndNamesWhatIsLeftOut) {
    const std::string pdf = dir.Path("site.pdf");
    const CliRun run = RunCli(dir, {"site", "--pdf", pdf, "--folder", dir.Path("site")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(pdf, std::ios::binary);
    // Filled with null bytes beforehand, so a missing or shorter file cannot match the five
    // characters with which a PDF begins.
    std::string start(5, '\0');
    in.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");
    // Leaving soundings out does not fail the command, so standard error is the place where the
    // user learns of it.
    EXPECT_NE(run.err.find("none.gef"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("bad.txt"), std::string::npos) << run.err;
}

TEST_F(SiteCommandTest, PdfByTheSoilBehaviourTypeNamesTheSoundingsItCannotBand) {
    // Neither file states a water table: both are drawn without bands, and say so.
    const std::string pdf = dir.Path("sbt.pdf");
    const CliRun run = RunCli(dir, {"site", "--pdf", pdf, "--method", "robertson", a, b});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& file : {a, b}) {
        EXPECT_NE(run.err.find("(" + file +
                               "): drawn without bands: The soil behaviour type "
                               "needs the depth of the water table (give it with --water-depth D)"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf));
    // Writes to the same path again, this time with a water table for all soundings, so the
    // message about missing bands must be gone.
    const CliRun given =
        RunCli(dir, {"site", "--pdf", pdf, "--method", "robertson", "--water-depth", "0.5", a, b});
    EXPECT_EQ(given.exitCode, 0) << given.err;
    EXPECT_EQ(given.err.find("without bands"), std::string::npos) << given.err;
}

TEST_F(SiteCommandTest, RefusesWhatItCannotDo) {
    // One refused command: its arguments, the exit code, and a part of the message that must
    // appear on standard error.
    struct Case {
        std::vector<std::string> args;
        int exit;
        std::string says;
    };
    // Code 2 stands for a command that cannot be carried out as given, which includes a folder
    // that does not exist. Code 1 stands for a valid command whose files give nothing to work
    // with: none could be loaded, or none has a place for the section.
    const std::vector<Case> cases{
        {{"site", a}, 2, "one of --list, --section"},
        {{"site", "--list", "--section", a}, 2, "one of --list, --section"},
        {{"site", "--section", "--line", "1,2,3", a}, 2, "--line needs"},
        {{"site", "--section", "--band", "-1", a}, 2, "--band needs"},
        {{"site", "--pdf", dir.Path("x.pdf"), "--method", "tumay", a}, 2, "--method needs"},
        {{"site", "--pdf", dir.Path("x.pdf"), "--water-depth", "deep", a}, 2, "--water-depth"},
        {{"site", "--list", "--folder", dir.Path("missing")}, 2, "No such file or directory"},
        {{"site", "--list", bad}, 1, "no sounding of the site could be loaded"},
        {{"site", "--section", none}, 1, "no placed sounding"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exit) << c.args.back() << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace strativa::test
