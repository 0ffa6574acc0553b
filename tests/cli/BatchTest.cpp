// SPDX-License-Identifier: GPL-3.0-or-later
// strativa-cli on many files at once: one table with a file column, one table or page per
// file in an output folder, failures that do not stop the others, and results identical to
// one run per file.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace strativa::test {
namespace {

// Reads in binary so that tables and PDF pages are compared byte for byte. A file that can't be
// opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// An SI sounding without title lines whose readings differ with `seed`.
std::string Sounding(int seed, int count = 300) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        // The sine keeps qc within 0.5 of 1.0 + 0.01 * seed, so it stays positive for the seeds
        // used here: seed 39 ranges from 0.89 to 1.89. The last term separates seeds that share
        // the same remainders.
        const double qc = 1.0 + 0.5 * std::sin(0.07 * i * (1 + seed % 5)) + 0.01 * seed;
        char line[64];
        // Depth grows by 0.02 per line, so 300 lines end at 6.000. The third column is qc times a
        // ratio from 0.010 (seed % 7 is 0) to 0.022 (seed % 7 is 6).
        std::snprintf(line, sizeof line, "%.3f %.4f %.5f\n", 0.02 * i, qc,
                      qc * (0.01 + 0.002 * (seed % 7)));
        text += line;
    }
    return text;
}

// Forty soundings in two folders, enough for every worker to have several at once, with two
// that fail (one unreadable, one too shallow) among them.
struct Site {
    TempDir dir;
    // Both vectors run in parallel: good[i] tells whether files[i] can be classified. The tests
    // rely on the positions 5, 11 and 26, so inserting a file earlier would shift their special
    // cases.
    std::vector<std::string> files;
    std::vector<bool> good;

    Site() {
        std::filesystem::create_directories(dir.Path("north"));
        std::filesystem::create_directories(dir.Path("south"));
        std::filesystem::create_directories(dir.Path("out"));
        for (int i = 0; i < 40; ++i) {
            // Odd numbers go to north and even ones to south, twenty each. The unreadable file 11
            // is therefore in north and the shallow file 26 in south.
            const std::string name = (i % 2 ? "north/cpt" : "south/cpt") + std::to_string(i);
            // Lengths run from 100 readings for file 0 to 1543 for file 39, so the files need
            // unequal amounts of work and may finish out of order.
            std::string text = Sounding(i, 100 + 37 * i);
            if (i == 11) {
                text = "not a sounding\n";
            } else if (i == 26) {
                text = "0.05 1 0.02\n0.10 1 0.02\n";
            }
            // File 5 gets a comma in its name, which forces the file column of the joint table to
            // quote it.
            files.push_back(dir.Write(name + (i == 5 ? ",x.txt" : ".txt"), text));
            good.push_back(i != 11 && i != 26);
        }
    }
};

std::vector<std::string> With(std::vector<std::string> args,
                              const std::vector<std::string>& files) {
    // The file names go after the options. The arguments are taken by value, so the caller's
    // option list can be used again for the next run.
    args.insert(args.end(), files.begin(), files.end());
    return args;
}

TEST(Batch, OneTableWithAFileColumnEqualsTheSingleRunsInOrder) {
    Site site;
    for (const std::string command : {"classify", "readings"}) {
        SCOPED_TRACE(command);
        const std::vector<std::string> options{command, "--file-units", "si", "--title-lines", "0"};
        const CliRun batch = RunCli(site.dir, With(options, site.files));
        // One failed file is enough for exit code 1, although the other files still give their
        // rows. File 11 fails under both commands.
        EXPECT_EQ(batch.exitCode, 1);

        std::string expected;
        std::string expectedErr;
        for (std::size_t i = 0; i < site.files.size(); ++i) {
            const CliRun single = RunCli(site.dir, With(options, {site.files[i]}));
            // The shallow sounding can be listed but not classified.
            const bool good = site.good[i] || (i == 26 && command == std::string("readings"));
            ASSERT_EQ(single.exitCode, good ? 0 : 1) << site.files[i] << single.err;
            expectedErr += single.err;
            const auto lines = Lines(single.out);
            // The header is taken once, from the first single run. File 0 is good, so its first
            // line exists, and later headers are skipped because rows are copied from index 1.
            if (expected.empty()) {
                expected = "file," + lines.at(0) + "\n";
            }
            // Only the name with the comma is put in quotes; the others must appear bare for the
            // texts to match.
            const std::string field = i == 5 ? '"' + site.files[i] + '"' : site.files[i];
            for (std::size_t k = 1; k < lines.size(); ++k) {
                expected += field + "," + lines[k] + "\n";
            }
        }
        EXPECT_EQ(batch.out, expected);
        // Each failure names its file, in the order of the files.
        EXPECT_EQ(batch.err, expectedErr);
        EXPECT_NE(batch.err.find(site.files[11]), std::string::npos);
    }
}

TEST(Batch, OneTablePerFileInTheOutputFolderEqualsTheSingleRun) {
    Site site;
    const std::vector<std::string> options{"classify", "--file-units", "si", "--title-lines", "0"};
    auto args = options;
    args.insert(args.end(), {"--out-dir", site.dir.Path("out")});
    const CliRun batch = RunCli(site.dir, With(args, site.files));
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_EQ(batch.out, "");
    EXPECT_EQ(Lines(batch.err).size(), 2u) << batch.err;
    for (std::size_t i = 0; i < site.files.size(); ++i) {
        // stem() drops just the last extension, so "cpt5,x.txt" becomes "cpt5,x.csv". The folder
        // is dropped as well, which works here because the numbers are unique across north and
        // south.
        const std::string csv =
            site.dir.Path("out/" + std::filesystem::path(site.files[i]).stem().string() + ".csv");
        // Checks both directions: a good file must have its table, and a failed one must not leave
        // even an empty file behind.
        ASSERT_EQ(std::filesystem::exists(csv), site.good[i]) << csv;
        if (site.good[i]) {
            EXPECT_EQ(ReadFile(csv), RunCli(site.dir, With(options, {site.files[i]})).out) << csv;
        }
    }
    // Nothing else is left in the folder (no temporary files).
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(site.dir.Path("out"))) {
        ++entries;
    }
    // Forty inputs less the two failures leaves 38 tables; a leftover of any other name would
    // raise the count.
    EXPECT_EQ(entries, site.files.size() - 2);
}

TEST(Batch, RefusesOutputsThatWouldReplaceEachOtherOrTheirInput) {
    Site site;
    // The two names differ in folder and extension but share the stem "same", so both map to one
    // output name.
    const std::string a = site.dir.Write("north/same.txt", Sounding(1));
    const std::string b = site.dir.Write("south/same.dat", Sounding(2));
    const std::string out = site.dir.Path("out");
    for (const std::string command : {"classify", "report"}) {
        std::vector<std::string> args{command, "--file-units", "si", "--title-lines",
                                      "0",     "--out-dir",    out};
        if (command == "report") {
            args.insert(args.begin() + 1, {"--screen", "profile"});
        }
        // files[0] collides with nothing, yet the folder must stay empty: the clash has to be
        // found before the first output is written.
        const CliRun run = RunCli(site.dir, With(args, {site.files[0], a, b}));
        EXPECT_EQ(run.exitCode, 1);
        const std::string extension = command == "report" ? ".pdf" : ".csv";
        EXPECT_EQ(run.err, "strativa-cli: --out-dir: " + a + " and " + b +
                               " would both be written to " + out + "/same" + extension +
                               "; nothing was written (run them separately or rename one)\n");
        EXPECT_TRUE(std::filesystem::is_empty(out));
    }

    // An input in the output folder whose output would be itself: the whole run is refused.
    const std::string input = site.dir.Write("out/cpt.csv", Sounding(3));
    // Here the first file has no conflict of its own. The later check that same.csv is absent
    // shows that one bad pair stops the whole run.
    const CliRun run = RunCli(site.dir, {"readings", "--file-units", "si", "--title-lines", "0",
                                         "--out-dir", out, a, input});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "strativa-cli: --out-dir: the output " + out + "/cpt.csv of " + input +
                           " is the input file " + input + "; nothing was written\n");
    EXPECT_EQ(ReadFile(input), Sounding(3));
    EXPECT_FALSE(std::filesystem::exists(out + "/same.csv"));

    const CliRun missing = RunCli(site.dir, {"classify", "--out-dir", site.dir.Path("nowhere"), a});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "strativa-cli: --out-dir " + site.dir.Path("nowhere") +
                               ": No such file or directory\n");
}

TEST(Batch, WritesOnePagePerFileIdenticalToTheSingleRun) {
    Site site;
    // The same page gives the same bytes with a fixed date and Qt's hash order fixed.
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    setenv("QT_HASH_SEED", "0", 1);
    // Two processors: each report program then draws several pages, one after the other.
    cpu_set_t all;
    // The original processor mask is kept so that it can be put back at the end. A restricted mask
    // is inherited by the programs started below.
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    // Picks the first two processors this process may use, not simply 0 and 1, which the mask
    // might exclude. With only one allowed, the set holds just that one.
    for (int cpu = 0, chosen = 0; cpu < CPU_SETSIZE && chosen < 2; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &two);
            ++chosen;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const std::vector<std::string> options{
        "report",        "--screen", "classification", "--file-units", "si",
        "--title-lines", "0",        "--title",        "Quay"};
    // The first twelve files end with the unreadable file 11 and leave out the shallow file 26, so
    // exactly one failure is expected.
    std::vector<std::string> files(site.files.begin(), site.files.begin() + 12);
    auto args = options;
    args.insert(args.end(), {"--out-dir", site.dir.Path("out")});
    const CliRun batch = RunCli(site.dir, With(args, files));
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_EQ(batch.out, "");
    EXPECT_NE(batch.err.find("Could not read data from file: " + files[11]), std::string::npos)
        << batch.err;
    // Samples files 0, 5 and 10. That covers the name with a comma and stays clear of file 11,
    // which has no page to compare.
    for (std::size_t i = 0; i < 11; i += 5) {
        const std::string pdf =
            site.dir.Path("out/" + std::filesystem::path(files[i]).stem().string() + ".pdf");
        auto single = options;
        single.insert(single.end(), {"--pdf", site.dir.Path("single.pdf"), files[i]});
        ASSERT_EQ(RunCli(site.dir, single).exitCode, 0);
        // Comparing inside EXPECT_TRUE keeps the raw PDF bytes out of the failure message; the
        // path is printed instead.
        EXPECT_TRUE(ReadFile(pdf) == ReadFile(site.dir.Path("single.pdf"))) << pdf;
    }
    EXPECT_FALSE(std::filesystem::exists(site.dir.Path("out/cpt11.pdf")));
    // The mask and the environment belong to the whole test process, so they are put back for the
    // tests that run after this one.
    sched_setaffinity(0, sizeof all, &all);
    unsetenv("SOURCE_DATE_EPOCH");
    unsetenv("QT_HASH_SEED");
}

// A report program that ends before its last file (here: Qt cannot start on a platform that
// does not exist, and aborts) leaves files without a page: the batch names every one of them.
TEST(Batch, AFailedReportProgramNamesTheFilesLeftWithoutAPage) {
    Site site;
    const std::vector<std::string> files(site.files.begin(), site.files.begin() + 3);
    // One processor: one report program takes the three files.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // The value is copied before setenv, because changing the variable may invalidate the pointer
    // that getenv returned.
    const std::string before = platform ? platform : "";
    setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
    const CliRun run =
        RunCli(site.dir, With({"report", "--screen", "uv", "--file-units", "si", "--title-lines",
                               "0", "--out-dir", site.dir.Path("out")},
                              files));
    // Only the pointer's nullness is used here; the text comes from the copy. A variable that was
    // unset before is removed again, not left as an empty value.
    platform ? setenv("QT_QPA_PLATFORM", before.c_str(), 1) : unsetenv("QT_QPA_PLATFORM");
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(run.exitCode, 1);
    // strsignal supplies the platform's own wording for the signal. The files must be named in the
    // order given, which is certain with a single report program.
    EXPECT_NE(run.err.find("strativa-cli: The report program stopped on signal " +
                           std::to_string(SIGABRT) + " (" + strsignal(SIGABRT) +
                           "); no page was written for " + files[0] + ", " + files[1] + ", " +
                           files[2] + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(site.dir.Path("out")));
}

TEST(Batch, TakesItsFilesFromAListOrAFolderAsIfGivenAsArguments) {
    Site site;
    const std::vector<std::string> options{"classify", "--file-units", "si", "--title-lines", "0"};
    // This run with plain arguments is the reference: each way of listing the files must match its
    // exit code, table and messages, including those of the two failing files.
    const CliRun given = RunCli(site.dir, With(options, site.files));

    std::string lines;
    std::string nulls;
    for (const std::string& file : site.files) {
        lines += file + "\n\n";  // empty lines name no file
        nulls += file + '\0';
    }
    const std::string lineList = site.dir.Write("list.txt", lines);
    const std::string nullList = site.dir.Write("list.nul", nulls);
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    // The three cases are a list file, a NUL-ended list on standard input, and one named file
    // followed by the rest on standard input. For the last, a first name of n characters has line
    // ends at n and n + 1, so the remaining list starts at n + 2.
    for (const Case& listed :
         {Case{{"--files-from", lineList}, ""}, Case{{"--files-from=-", "--null"}, nullList},
          Case{{site.files[0], "--files-from", "-"},
               site.dir.Write("rest.txt", lines.substr(lines.find('\n') + 2))}}) {
        SCOPED_TRACE(listed.args.front());
        const CliRun run = RunCli(site.dir, With(options, listed.args), listed.input);
        EXPECT_EQ(run.exitCode, given.exitCode);
        EXPECT_EQ(run.out, given.out);
        EXPECT_EQ(run.err, given.err);
    }

    // A folder: its sounding files in byte order of their names, as if given in that order.
    site.dir.Write("north/readme.md", "not a sounding\n");
    // A directory with a sounding's extension must be passed over, as must the readme above.
    // Taking either one would change the output or the messages compared below.
    std::filesystem::create_directories(site.dir.Path("north/old.txt"));
    std::vector<std::string> north;
    for (const std::string& file : site.files) {
        if (file.find("/north/") != std::string::npos) {
            north.push_back(file);
        }
    }
    // Byte order isn't numeric order: "cpt11.txt" comes before "cpt3.txt". All paths share the
    // same folder, so sorting whole paths sorts the names.
    std::sort(north.begin(), north.end());
    const CliRun folder = RunCli(site.dir, With(options, {"--folder", site.dir.Path("north")}));
    const CliRun sorted = RunCli(site.dir, With(options, north));
    EXPECT_EQ(folder.exitCode, sorted.exitCode);
    EXPECT_EQ(folder.out, sorted.out);
    EXPECT_EQ(folder.err, sorted.err);

    // One table per file in an output folder, named as when the files are given.
    auto outDir = options;
    outDir.insert(outDir.end(),
                  {"--out-dir", site.dir.Path("out"), "--folder", site.dir.Path("north")});
    // The exit code is 1 because of file 11, the one failing sounding in north; file 26 lies in
    // south and takes no part.
    EXPECT_EQ(RunCli(site.dir, outDir).exitCode, 1);
    for (const std::string& file : north) {
        const std::string stem = std::filesystem::path(file).stem().string();
        EXPECT_EQ(std::filesystem::exists(site.dir.Path("out/" + stem + ".csv")), stem != "cpt11")
            << stem;
    }
}

TEST(Batch, SaysWhyAListOfFilesCannotBeTaken) {
    Site site;
    const std::string missing = site.dir.Path("missing.txt");
    // Adding '\0' as a character keeps it in the string. Given as a string literal it would add
    // nothing, and the list would hold no NUL byte.
    const std::string nulls = site.dir.Write("list.nul", site.files[0] + '\0');
    const std::string empty = site.dir.Path("empty");
    std::filesystem::create_directories(empty);
    // The folder does hold a file, but none that counts as a sounding, so the case tests the
    // selection and not just an empty directory.
    site.dir.Write("empty/notes.md", "no sounding\n");
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--files-from", missing}, "--files-from " + missing + ": No such file or directory"},
        {{"--files-from", nulls},
         "--files-from " + nulls +
             ": the list holds NUL bytes; give --null for names ended by NUL"},
        {{"--null", site.files[0]},
         "--null tells how the names of --files-from LIST are ended; give it with --files-from"},
        {{"--folder", site.dir.Path("nowhere")},
         "--folder " + site.dir.Path("nowhere") + ": No such file or directory"},
        {{"--folder", empty}, "no FILE given: the list names no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        for (const std::string command : {"readings", "report"}) {
            auto args = c.args;
            args.insert(args.begin(), command);
            const CliRun run = RunCli(site.dir, args);
            // A request that can't be taken gives exit code 2, unlike the 1 expected when sounding
            // files fail or outputs conflict.
            EXPECT_EQ(run.exitCode, 2);
            // Only the first line of the message is compared, so text that follows it doesn't
            // matter. Without a line break, find returns npos and the whole message is compared.
            EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "strativa-cli: " + c.error);
        }
    }
    // inspect takes one FILE: the list options are not among its own.
    EXPECT_EQ(RunCli(site.dir, {"inspect", "--folder", empty}).err.substr(0, 40),
              "strativa-cli: unknown option '--folder'\n");
}

TEST(Batch, AReportBatchFromAFolderGivesItsProgramsTheNamesWhole) {
    Site site;
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    setenv("QT_HASH_SEED", "0", 1);
    // A name with a line break and one with a space reach the report programs whole.
    std::filesystem::create_directories(site.dir.Path("few"));
    const std::vector<std::string> names{"a b.txt", "line\nbreak.txt", "z.txt"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        site.dir.Write("few/" + names[i], Sounding(static_cast<int>(i), 200));
    }
    const std::vector<std::string> options{"report", "--screen",      "profile", "--file-units",
                                           "si",     "--title-lines", "0"};
    auto args = options;
    args.insert(args.end(), {"--out-dir", site.dir.Path("out"), "--folder", site.dir.Path("few")});
    const CliRun batch = RunCli(site.dir, args);
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    for (const std::string& name : names) {
        // The stem keeps the space and the line break, so the second page is looked for under
        // "line", a line break and "break.pdf".
        const std::string pdf =
            site.dir.Path("out/" + std::filesystem::path(name).stem().string() + ".pdf");
        auto single = options;
        single.insert(single.end(),
                      {"--pdf", site.dir.Path("single.pdf"), site.dir.Path("few/" + name)});
        ASSERT_EQ(RunCli(site.dir, single).exitCode, 0);
        EXPECT_TRUE(ReadFile(pdf) == ReadFile(site.dir.Path("single.pdf"))) << pdf;
    }
    // One FILE from a list on standard input for a single page: the list is read once.
    auto one = options;
    // The list names z.txt, the last file of the loop above, so single.pdf still holds the page to
    // compare with. Reordering the names would break that comparison.
    one.insert(one.end(), {"--pdf", site.dir.Path("listed.pdf"), "--files-from", "-"});
    EXPECT_EQ(RunCli(site.dir, one, site.dir.Write("one.txt", site.dir.Path("few/z.txt") + "\n"))
                  .exitCode,
              0);
    EXPECT_TRUE(ReadFile(site.dir.Path("listed.pdf")) == ReadFile(site.dir.Path("single.pdf")));
    unsetenv("SOURCE_DATE_EPOCH");
    unsetenv("QT_HASH_SEED");
}

}  // namespace
}  // namespace strativa::test
