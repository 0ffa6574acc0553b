// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/DataFileReader.h"

#include "engine/classification/Classification.h"
#include "engine/reading/ReadingTestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace strativa {
namespace {

namespace fs = std::filesystem;

// Checks the reader of plain text soundings, from the bytes of a file to the arrays of a
// Workspace. A test sets DataFileName and NumTitleLines, calls LoadDataFile, and looks at the
// ReadOutcome and at the entries, which are numbered from 1 to NumPoints. CountFields and
// ReadDataFile are also called one after the other, to change the file between the two passes. A
// refused load has to leave the earlier sounding alone, so many tests start from loadedWorkspace()
// and compare with a copy. One test passes loaded soundings on to Classify.
const std::string kFixtures = std::string(STRATIVA_TEST_DATA) + "/engine/reading/fixtures/";

// Record i has depth i.5, tip (i mod 7).25 and sleeve 0.0(i mod 9). The depth differs in every
// record, so a reading stored in the wrong entry shows.
std::string records(int count, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i) + ".5," + std::to_string(i % 7) + ".25,0.0" +
                std::to_string(i % 9) + lineEnd;
    }
    return text;
}

// The commas and digits are there on purpose: a title line must be skipped by its number, not
// recognised by its look.
std::string titleLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "Title line " + std::to_string(i) + ", with a comma 1,2,3\r\n";
    }
    return text;
}

// The message is the same for every refusal; what was wrong with the file is told in
// ReadOutcome::detail.
const Message kFailure{Message::Icon::Critical, "Open File Error", "Could not read data from file"};

class DataFileReaderTest : public test::ReadingTestFolder {
  protected:
    // A workspace that already holds a sounding of 50 readings from an earlier load.
    static Workspace loadedWorkspace() {
        Workspace ws;
        for (int i = 1; i <= 50; ++i) {
            // Depths run from 0.02 to 1.00 and tips from 6 to 55 in whole numbers. records()
            // writes depths ending in .5 from 1.5 up and tips ending in .25, so an entry of the
            // earlier sounding cannot be mistaken for a newly loaded one.
            ws.Depth(i) = 0.02f * static_cast<float>(i);
            ws.QTip(i) = 5.0f + static_cast<float>(i);
            ws.QSleeve(i) = 0.05f;
        }
        ws.NumPoints = 50;
        ws.DataFileName = ws.LoadedFileName = "/earlier/sounding.txt";
        ws.FileUnits = kFileUnitsSI;
        return ws;
    }

    // Loads `path` over an earlier sounding: the load must be refused with the fixed message
    // and `detail`, and leave the earlier sounding as it was.
    static void expectRefused(const std::string& path, int titleLines, const std::string& detail) {
        Workspace ws = loadedWorkspace();
        // Copied before the new path and title line count are set, so it holds the state of the
        // earlier load.
        const Workspace before = ws;
        ws.DataFileName = path;
        ws.NumTitleLines = static_cast<std::int16_t>(titleLines);
        const ReadOutcome outcome = LoadDataFile(ws);
        EXPECT_EQ(outcome.status, -1);
        // The failure is recorded in the workspace as well as in the outcome, so FileStatus
        // changes even though the sounding does not.
        EXPECT_EQ(ws.FileStatus, -1);
        EXPECT_EQ(outcome.message, kFailure);
        EXPECT_EQ(outcome.detail, detail);
        expectSameSounding(ws, before);
    }
};

TEST_F(DataFileReaderTest, LoadsTenTitleLinesAnd250Records) {
    Workspace ws;
    ws.DataFileName = write(titleLines(10) + records(250));
    ws.NumTitleLines = 10;
    // The fields are counted on the first line after the ten title lines.
    EXPECT_EQ(CountFields(ws), 3);

    const ReadOutcome outcome = LoadDataFile(ws);

    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    EXPECT_EQ(outcome.count, 250);
    EXPECT_EQ(ws.NumPoints, 250);
    EXPECT_EQ(ws.FileStatus, 0);
    EXPECT_EQ(ws.LoadedFileName, ws.DataFileName);
    // Record 250 by the rule of records(): 250 = 35 * 7 + 5 gives tip 5.25, and 250 = 27 * 9 + 7
    // gives sleeve 0.07.
    EXPECT_EQ(ws.Depth(250), 250.5f);
    EXPECT_EQ(ws.QTip(250), 5.25f);
    EXPECT_EQ(ws.QSleeve(250), 0.07f);
    ASSERT_TRUE(outcome.message);
    // The "Lines" in this message are records: the file has 260 lines, and its ten title lines are
    // not counted. The text is compared whole, with its blanks and line ends.
    EXPECT_EQ(*outcome.message,
              (Message{Message::Icon::Information, " Data Import from Text File",
                       "Cone Data File: " + ws.DataFileName +
                           "\r\n was successfully opened. \r\n Total Number of Lines = 250"}));
}

TEST_F(DataFileReaderTest, ShorterFileOverwritesFromTheTopAndKeepsHigherEntries) {
    Workspace ws = loadedWorkspace();
    const Workspace before = ws;
    ws.DataFileName = write(records(10));
    ws.NumTitleLines = 0;

    ASSERT_TRUE(LoadDataFile(ws).succeeded());

    // NumPoints alone marks where the sounding ends. Entries 11 to 50 still hold the earlier
    // readings, so code that walks the arrays must stop at NumPoints.
    EXPECT_EQ(ws.NumPoints, 10);
    EXPECT_EQ(ws.Depth(10), 10.5f);
    for (int i = 11; i <= 50; ++i) {
        EXPECT_EQ(ws.Depth(i), before.Depth(i));
        EXPECT_EQ(ws.QTip(i), before.QTip(i));
    }
}

TEST_F(DataFileReaderTest, ReadsEachValueAsTheNearestFloat) {
    Workspace ws;
    // Covers the number forms a file may use: a leading plus, an exponent in either case, no digit
    // before or after the point, and a negative zero. 3.4028235e38 is the largest finite float,
    // and 1e-40 lies below the smallest normal one, about 1.18e-38.
    ws.DataFileName = write("0.1,+2.5e1,-.5\r\n5.,1E-3,1e-40\r\n-0,3.4028235e38,0.3\r\n");
    ASSERT_TRUE(LoadDataFile(ws).succeeded());
    EXPECT_EQ(ws.Depth(1), 0.1f);
    EXPECT_EQ(ws.QTip(1), 25.0f);
    EXPECT_EQ(ws.QSleeve(1), -0.5f);
    EXPECT_EQ(ws.Depth(2), 5.0f);
    EXPECT_EQ(ws.QTip(2), 0.001f);
    EXPECT_EQ(ws.QSleeve(2), 1e-40f);  // subnormal, still a float
    // -0 compares equal to 0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(ws.Depth(3)));
    EXPECT_EQ(ws.QTip(3), 3.4028235e38f);
    EXPECT_EQ(ws.QSleeve(3), 0.3f);
}

// Files that load: each gives three readings, 1/10/0.1, 2/20/0.2 and 3/30/0.3.
TEST_F(DataFileReaderTest, AcceptsTheLayoutsOfOrdinaryFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        int titleLines;
    };
    // In the files with four or five fields only the first three values are used. The byte order
    // mark stands in a literal of its own because the digit after it would otherwise be read as
    // part of the \xBF escape. The title text with a NUL in it is built with its length, 16, since
    // it would end at the NUL without one; its empty second line counts as one of the three title
    // lines.
    const std::vector<Case> cases = {
        {"comma separated, CR LF", "1,10,0.1\r\n2,2e1,0.2\r\n3,30,0.3\r\n", 0},
        {"blank after each comma", "1, 10, 0.1\r\n2, 20, 0.2\r\n3, 30, 0.3\r\n", 0},
        {"blanks around commas", "  1 , 10 ,\t0.1  \r\n2 ,20, 0.2\r\n 3,30 ,0.3\r\n", 0},
        {"aligned in columns", "  1.0    10.0   0.1\r\n  2.0    20.0   0.2\r\n  3    30  0.3\r\n",
         0},
        {"tabs, five fields", "1\t10\t0.1\t99\t-4\r\n2\t20\t0.2\t98\t-5\r\n3\t30\t0.3\t9\t7\r\n",
         0},
        {"four fields", "1,10,0.1,0\r\n2,20,0.2,0\r\n3,30,0.3,0\r\n", 0},
        {"LF line ends", "1,10,0.1\n2,20,0.2\n3,30,0.3\n", 0},
        {"no final line end", "1,10,0.1\r\n2,20,0.2\r\n3,30,0.3", 0},
        {"CR line ends", "title\r1,10,0.1\r2,20,0.2\r3,30,0.3\r", 1},
        {"byte order mark on the first data line",
         "\xEF\xBB\xBF"
         "1,10,0.1\n2,20,0.2\n3,30,0.3\n",
         0},
        {"byte order mark on a title line", "\xEF\xBB\xBFtitle\n1,10,0.1\n2,20,0.2\n3,30,0.3\n", 1},
        {"trailing blanks and tabs", "1,10,0.1 \t \r\n2,20,0.2\t\r\n3,30,0.3   \r\n", 0},
        {"blank lines between and after records",
         "\r\n  \t\r\n1,10,0.1\r\n\r\n2,20,0.2\r\n \r\n3,30,0.3\r\n\r\n\t\r\n", 0},
        {"title lines hold anything",
         std::string("a;b;c\r\n\r\n\x01\x00\xff,,\r\n", 16) +
             "1,10,0.1\r\n2,20,0.2\r\n3,30,0.3\r\n",
         3},
        {"fifteen title lines", titleLines(15) + "1,10,0.1\r\n2,20,0.2\r\n3,30,0.3\r\n", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        ws.DataFileName = write(c.bytes);
        ws.NumTitleLines = static_cast<std::int16_t>(c.titleLines);
        const ReadOutcome outcome = LoadDataFile(ws);
        ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
        ASSERT_EQ(ws.NumPoints, 3);
        // One value from each record and each column is enough to show a lost record or a shifted
        // column.
        EXPECT_EQ(ws.Depth(1), 1.0f);
        EXPECT_EQ(ws.QTip(2), 20.0f);
        EXPECT_EQ(ws.QSleeve(3), 0.3f);
    }
}

TEST_F(DataFileReaderTest, KeepsNegativeAndUnsortedDepthsAsTheyStand) {
    Workspace ws;
    ws.DataFileName = write("-0.5,1,0.1\r\n2.0,2,0.2\r\n1.0,3,0.3\r\n");
    ASSERT_TRUE(LoadDataFile(ws).succeeded());
    // The entries follow the order of the file: the negative depth is neither dropped nor clamped,
    // and 2.0 stays ahead of 1.0.
    EXPECT_EQ(ws.Depth(1), -0.5f);
    EXPECT_EQ(ws.Depth(2), 2.0f);
    EXPECT_EQ(ws.Depth(3), 1.0f);
}

TEST_F(DataFileReaderTest, Loads4000RecordsButNot4001) {
    Workspace ws = loadedWorkspace();
    ws.DataFileName = write(titleLines(2) + records(4000));
    ws.NumTitleLines = 2;
    ASSERT_TRUE(LoadDataFile(ws).succeeded());
    EXPECT_EQ(ws.NumPoints, 4000);
    EXPECT_EQ(ws.Depth(4000), 4000.5f);

    // Taken after the 4000 records are in, so the refusal is checked against full arrays. The
    // longer file gets a name of its own, which keeps its path apart from that of the loaded one.
    const Workspace before = ws;
    ws.DataFileName = write(titleLines(2) + records(4001), "longer.txt");
    const ReadOutcome outcome = LoadDataFile(ws);
    EXPECT_FALSE(outcome.succeeded());
    // The exact number is given, so the reader goes on counting beyond the 4000 it can load.
    EXPECT_EQ(
        outcome.detail,
        "4001 readings; at most 4000 can be loaded (choose a depth window or every n-th reading)");
    expectSameSounding(ws, before);
}

// Files that must not load. Each starts from a loaded sounding that the failure must leave
// exactly as it was, and says why in the detail.
TEST_F(DataFileReaderTest, RejectsFilesThatCannotBeReadAndKeepsTheLoadedSounding) {
    struct Case {
        const char* name;
        std::string bytes;
        int titleLines;
        // A std::string, not a char pointer, because one detail quotes a NUL and would be cut off
        // there. It is compared whole.
        std::string detail;
    };
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        // 131 is odd, so the values run through all 256 bytes before they repeat, 16 times in the
        // 4096. NUL, CR and LF are among them, and the content is the same on every run.
        binary += static_cast<char>((i * 131 + 7) % 256);
    }
    // The separators decide which fault is named. "1,25 3,40 0,12" splits at commas and blanks
    // into 6 values, too many for a record; "1,25 3,4 0" gives 5, an allowed number, so it is the
    // mix of separators that is refused. "1,0;2,0;3,0" splits at its commas into 1, 0;2, 0;3 and
    // 0, and the second is no number. The strings holding a NUL are given their lengths, 12 for
    // the file and 33 for the detail.
    const std::vector<Case> cases = {
        {"six fields", "1,2,3,4,5,6\r\n", 0,
         "line 1: a record has 3 to 5 values; the first data line has 6"},
        {"two fields", "1,2\r\n3,4\r\n", 0,
         "line 1: a record has 3 to 5 values; the first data line has 2"},
        {"semicolons", "1.0;2.0;3.0\r\n", 0,
         "line 1: a record has 3 to 5 values; the first data line has 1"},
        {"decimal commas", "1,25 3,40 0,12\r\n", 0,
         "line 1: a record has 3 to 5 values; the first data line has 6"},
        // Read with one title line too few, a title line is taken for a record: the count
        // that reads the file is named.
        {"a title line of eight words", "Site A\r\nPushed on 3 May 2024 by crew B\r\n" + records(4),
         1,
         "line 2: a record has 3 to 5 values; the first data line has 8; with 2 title lines "
         "instead of 1 the file reads (4 records): check the number of title lines"},
        {"a title line of three words", "Site A\r\nCone 12 B\r\n" + records(1), 1,
         "line 2: value 'Cone' is not a number; with 2 title lines instead of 1 the file reads "
         "(1 record): check the number of title lines"},
        {"decimal commas with a whole number", "1,25 3,4 0\r\n2,25 4,4 1\r\n", 0,
         "line 1: values separated both by commas and by blanks (decimal commas?)"},
        {"decimal commas and semicolons", "1,0;2,0;3,0\r\n", 0,
         "line 1: value '0;2' is not a number"},
        {"a later record with four values", records(5) + "6,1,0.1,7\r\n" + records(3), 0,
         "line 6: 4 values where the first data line has 3"},
        {"a later record cut short", records(5) + "6,1\r\n", 0,
         "line 6: 2 values where the first data line has 3"},
        {"a word", titleLines(1) + records(3) + "4,abc,0.1\r\n", 1,
         "line 5: value 'abc' is not a number"},
        {"nan", "1,nan,0.1\r\n", 0, "line 1: value 'nan' is not a finite number"},
        {"inf", "1,2,-inf\r\n", 0, "line 1: value '-inf' is not a finite number"},
        {"too large for a float", "1,1e40,0.1\r\n", 0,
         "line 1: value '1e40' does not fit a single-precision number"},
        {"too small for a float", "1,2,1e-50\r\n", 0,
         "line 1: value '1e-50' does not fit a single-precision number"},
        {"hexadecimal", "1,0x10,0.1\r\n", 0, "line 1: value '0x10' is not a number"},
        {"exponent without digits", "1,2e,0.1\r\n", 0, "line 1: value '2e' is not a number"},
        {"two signs", "1,+-2,0.1\r\n", 0, "line 1: value '+-2' is not a number"},
        {"empty field", "1,,3,4\r\n", 0, "line 1: empty value between separators"},
        {"trailing comma", "1,2,3,\r\n", 0, "line 1: empty value between separators"},
        {"quoted values", "\"1\",\"2\",\"3\"\r\n", 0, "line 1: value '\"1\"' is not a number"},
        {"empty file", "", 0, "the file holds no data line after its title lines"},
        {"only blank lines", "\r\n \r\n\t\r\n", 0,
         "the file holds no data line after its title lines"},
        {"only title lines", titleLines(10), 10,
         "the file holds no data line after its title lines"},
        {"fewer lines than title lines", titleLines(4), 10,
         "the file ends within its 10 title lines"},
        {"fewer lines than title lines and records", titleLines(2) + records(3), 10,
         "the file ends within its 10 title lines; with 2 title lines instead of 10 the file "
         "reads (3 records): check the number of title lines"},
        {"binary", binary, 0, "line 1: a record has 3 to 5 values; the first data line has 1"},
        {"5939 records", records(5939), 0,
         "5939 readings; at most 4000 can be loaded (choose a depth window or every n-th reading)"},
        {"one line longer than 64 KiB", std::string(70000, '1'), 0,
         "line 1: line longer than 65536 characters"},
        {"CR-only file whose records hold NUL", std::string("1,2,3\r4,\0,6\r", 12), 0,
         std::string("line 2: value '\0' is not a number", 33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes through the common check, so it also proves that the 50 earlier readings
        // survived.
        expectRefused(write(c.bytes), c.titleLines, c.detail);
    }
}

TEST_F(DataFileReaderTest, RejectsPathsThatAreNotReadableFiles) {
    const std::string unreadable = write(records(3));
    ::chmod(unreadable.c_str(), 0);
    // Permissions do not bind root, so whether the file can be opened is tried out here and
    // decides below if that case is run.
    const bool canStillRead = std::ifstream(unreadable).good();  // root reads anything
    const std::string fifo = (folder_ / "fifo").string();
    // Opening a pipe for reading normally waits for a writer. There is none here, so a reader that
    // opened it in the plain way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::string detail;
    };
    // /dev/zero never ends and has no line ends, so it has to be refused for what it is, not by
    // reading it.
    std::vector<Case> cases = {
        {"missing", (folder_ / "missing.txt").string(), "no such file"},
        {"directory", folder_.string(), "not a file but a folder"},
        {"device", "/dev/zero", "not a regular file but a device"},
        {"pipe, which must not block the open", fifo, "not a regular file but a pipe or socket"},
        {"empty name", "", "no file name given"},
    };
    if (!canStillRead) {
        cases.push_back({"no read permission", unreadable, "permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        ws.DataFileName = c.path;
        // CountFields reports the same paths by an empty optional, not by a number such as 0.
        EXPECT_EQ(CountFields(ws), std::nullopt);
        expectRefused(c.path, 0, c.detail);
    }
}

// Root reads a file whatever its permissions, so as root the attempt is made by a child
// process that has given up root for the unprivileged user and group 65534.
TEST_F(DataFileReaderTest, RejectsAFileWithoutReadPermission) {
    const std::string path = write(records(3));
    ::chmod(path.c_str(), 0);
    // Returns a bool instead of using EXPECT, because it may run in the child process, where a
    // recorded failure would never reach the parent.
    const auto attempt = [&path] {
        Workspace ws = loadedWorkspace();
        const Workspace before = ws;
        ws.DataFileName = path;
        const ReadOutcome outcome = LoadDataFile(ws);
        return outcome.message == kFailure && outcome.detail == "permission denied" &&
               ws.NumPoints == before.NumPoints && ws.Depth == before.Depth &&
               ws.LoadedFileName == before.LoadedFileName;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(attempt());
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child answers by exit status only: 0 refused as expected, 1 not, 2 could not be set up.
    // It leaves through _exit, which skips exit handlers and static destructors, so the clean-up
    // of the test program is left to the parent.
    if (child == 0) {
        // The group has to change first: once setuid has given up root, the process no longer has
        // the right to change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || std::ifstream(path).good()) {
            ::_exit(2);  // could not become a user without the right to read the file
        }
        ::_exit(attempt() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the child could not drop root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable file was not refused as it should be";
}

// Depths the reader keeps as they stand; the classification then decides. A sounding of
// more than 32767 layers, or one whose last reading lies above its first, is refused with
// its own message; readings above the ground surface do not stop it.
TEST_F(DataFileReaderTest, DepthsTheEngineRefusesLoadAndAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::string bytes;
        ClassifyStatus status;
        std::string message;
    };
    // The first case rests on the layer thickness a new Workspace starts with: 3300 / 32767 is
    // about 0.1007, so a thicker layer would bring the sounding under the limit. The second ends
    // at 0.5, above its start at 1, although it reaches 3 in between. The last starts at -5 but
    // ends below ground, and classifies without a message.
    const std::vector<Case> cases = {
        {"more than 32767 layers", "0,5,0.1\r\n3300,6,0.1\r\n", ClassifyStatus::TooManyLayers,
         "Too many layers: the sounding is deeper than 32767 layer thicknesses"},
        {"unsorted, last reading above the first", "1,5,0.1\r\n3,6,0.1\r\n2,7,0.1\r\n0.5,8,0.1\r\n",
         ClassifyStatus::TooFewLayers,
         "The sounding is too shallow to classify: fewer than two layers"},
        {"only negative depths", "-2,5,0.1\r\n-1,6,0.1\r\n", ClassifyStatus::TooFewLayers,
         "The sounding is too shallow to classify: fewer than two layers"},
        {"negative depths, then below ground",
         "-5,10,0.1\r\n-3,10,0.1\r\n-1,12,0.2\r\n0.5,14,0.2\r\n", ClassifyStatus::Ok, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        ws.DataFileName = write(c.bytes);
        ws.FileUnits = kFileUnitsSI;
        ws.GraphUnits = kGraphUnitsSI;
        // The load must succeed in every case, since the refusal has to come from Classify and not
        // from the reader.
        ASSERT_TRUE(LoadDataFile(ws).succeeded());
        DepthGrid grid;
        const ClassifyOutcome outcome = Classify(ws, grid);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST_F(DataFileReaderTest, SecondPassFailsWhenTheFileChangedAfterTheFirst) {
    Workspace ws = loadedWorkspace();
    const Workspace before = ws;
    ws.DataFileName = write(records(3));
    // The count from the first pass is handed to every ReadDataFile call below, while the file
    // changes underneath it.
    const std::optional<std::int16_t> numFields = CountFields(ws);
    ASSERT_EQ(numFields, 3);

    fs::remove(ws.DataFileName);
    EXPECT_FALSE(ReadDataFile(ws, *numFields).succeeded());
    expectSameSounding(ws, before);

    // Written under the default name, so the new bytes stand at the path that ws still holds.
    write("1,2,3,4\r\n");
    // The three values "the first data line has" are those of the first pass: here the line at
    // fault is itself the first one in the file.
    EXPECT_EQ(ReadDataFile(ws, *numFields).detail,
              "line 1: 4 values where the first data line has 3");
    write("\r\n");
    EXPECT_EQ(ReadDataFile(ws, *numFields).detail,
              "the file holds no data line after its title lines");
    expectSameSounding(ws, before);
    EXPECT_EQ(ws.FileStatus, -1);
}

TEST_F(DataFileReaderTest, StopsAtTheFirstFaultOfAHugeFile) {
    // 50 MB of records: the read ends where more readings would be kept than any choice of
    // a long sounding could use, without reading the rest.
    Workspace ws = loadedWorkspace();
    const Workspace before = ws;
    {
        // Written block by block, so the 50 MB never have to be held in memory. The inner scope
        // closes the stream, and with that flushes it, before the file is loaded.
        std::ofstream out(folder_ / "file.txt", std::ios::binary);
        const std::string block = records(1000);
        // A record takes 14 characters besides the digits of its number, so a block of 1000 has
        // 16,893 bytes. The loop writes 2960 blocks, close to three million records, and the
        // reader should stop about a third of the way through.
        while (out.tellp() < 50'000'000) {
            out << block;
        }
    }
    ws.DataFileName = (folder_ / "file.txt").string();
    const ReadOutcome outcome = LoadDataFile(ws);
    EXPECT_EQ(outcome.detail,
              "line 1000001: more than 1000000 readings; at most 4000 can be loaded");
    expectSameSounding(ws, before);
}

TEST_F(DataFileReaderTest, ReadsTheFixtures) {
    struct Case {
        const char* file;
        int titleLines;
        // The number of values on a line, not of those used: the file with five fields still loads
        // only depth, tip and sleeve.
        int numFields;
        int count;
        float lastDepth;
        float lastTip;
        float lastSleeve;
    };
    const Case cases[] = {
        {"english-3-title-lines.txt", 3, 3, 12, 1.969f, 25.4f, 0.31f},
        {"tab-5-fields.txt", 2, 5, 6, 0.6f, 12.1f, 0.091f},
        {"aligned-columns-lf.txt", 1, 3, 5, 1.2f, 0.88f, 0.041f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Workspace ws;
        ws.DataFileName = kFixtures + c.file;
        ws.NumTitleLines = static_cast<std::int16_t>(c.titleLines);
        EXPECT_EQ(CountFields(ws), c.numFields);
        const ReadOutcome outcome = LoadDataFile(ws);
        ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
        ASSERT_EQ(ws.NumPoints, c.count);
        // The last record is the one checked, because a line skipped or read twice anywhere before
        // it would move it.
        EXPECT_EQ(ws.Depth(c.count), c.lastDepth);
        EXPECT_EQ(ws.QTip(c.count), c.lastTip);
        EXPECT_EQ(ws.QSleeve(c.count), c.lastSleeve);
    }
}

}  // namespace
}  // namespace strativa
