// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/OutputFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace strativa {
namespace {

namespace fs = std::filesystem;

// Exercises the atomic file writer against real files in a temporary folder made for each test.
// The fixture writes old contents, the test calls a writer, and read and names then show whether
// the targets changed and whether a temporary file stayed behind. WriteFilesAtomically treats its
// files as one group that is placed whole or taken back, while StageOutput and PlaceStagedOutputs
// let each file succeed or fail alone. Two testing hooks, one refusing a chosen rename and one
// running just before a file is placed, create failures that are hard to time otherwise; they stay
// set until reset.
class OutputFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "strativa-output-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of the
        // string, which afterwards holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a hook that a test had no chance to reset
        // does not reach the next test.
        FailOutputRenameForTesting(-1, 0);
        BeforeOutputPlacedForTesting({});
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument, so cleaning up
        // does not throw for a file system error.
        fs::remove_all(dir_, ignored);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that is closed at the end of this statement, so the bytes have
        // left its buffer before the path is returned.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::string& file) {
        std::ostringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }
    // Every name in the folder, hidden ones included: a temporary file left behind shows.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            found.push_back(entry.path().filename().string());
        }
        // A directory iterator gives its entries in no specified order, so they are sorted before
        // being compared with a list.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

TEST_F(OutputFilesTest, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    // The mode of a new file depends on the process mask. With 022 fixed here, 0666 becomes 0644,
    // and the old mask is put back later in the test.
    const mode_t mask = ::umask(022);
    // The explicit length of 12 keeps the zero byte and what follows it; without it the string
    // would stop after the 4 bytes of %PDF.
    const std::string bytes("%PDF\0binary\xff", 12);
    ASSERT_TRUE(WriteFileAtomically(path("new.pdf"), bytes).ok());
    EXPECT_EQ(read(path("new.pdf")), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(path("new.pdf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    const std::string old = write("old.csv", "a much longer old text than the new one\n");
    // 0640 differs from the 0644 a new file gets under this mask, so the later check can tell kept
    // permissions from default ones.
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(old, "new\n").ok());
    EXPECT_EQ(read(old), "new\n");
    ASSERT_EQ(::stat(old.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    ::umask(mask);

    // A link is written through: the file it leads to is replaced, the link stays.
    fs::create_symlink("old.csv", path("link.csv"));
    ASSERT_TRUE(WriteFileAtomically(path("link.csv"), "through\n").ok());
    EXPECT_TRUE(fs::is_symlink(path("link.csv")));
    EXPECT_EQ(read(old), "through\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"link.csv", "new.pdf", "old.csv"}));
}

TEST_F(OutputFilesTest, NamesThatAreNotUtf8AreWrittenByteForByte) {
    // In UTF-8 the byte 0xE9 must be followed by two continuation bytes; here a dot follows, so
    // the name is not valid UTF-8.
    const std::string name = path("out\xe9.pdf");
    ASSERT_TRUE(WriteFileAtomically(name, "x").ok());
    EXPECT_EQ(names(), (std::vector<std::string>{"out\xe9.pdf"}));
}

TEST_F(OutputFilesTest, RefusesTargetsThatWritingWouldHarm) {
    const std::string input = write("in.txt", "1,2,3\n");
    const std::string good = write("good.pdf", "good");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    fs::create_symlink("nowhere", path("dangling"));
    fs::create_symlink("in.txt", path("in-link"));
    fs::create_hard_link(input, path("in-hard"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = path("sock");
    // The path must be shorter than sun_path so that at least one zero byte of the cleared address
    // remains after it as the terminator.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::vector<std::string> targets;
        std::string fault;   // the target the outcome names
        std::string reason;  // the start of its reason
    };
    // Several cases need more than a comparison of names. The hard link shares only the file
    // itself with the input, and a.pdf and folder/../a.pdf must be recognised as one target
    // although neither exists yet. In the cases with two targets, the later one is named as the
    // fault.
    const std::vector<Case> cases{
        {{"/dev/null"}, "/dev/null", "is not a regular file (it is a device)"},
        {{path("fifo")}, path("fifo"), "is not a regular file (it is a FIFO)"},
        {{path("folder")}, path("folder"), "is not a regular file (it is a folder)"},
        {{socketPath}, socketPath, "is not a regular file (it is a socket)"},
        {{path("dangling")}, path("dangling"), "is a link that leads nowhere"},
        {{path("folder/")}, path("folder/"), "names a folder, not a file"},
        {{""}, "", "no file name given"},
        {{path("missing/page.pdf")},
         path("missing/page.pdf"),
         "the folder " + path("missing") + " does not exist"},
        {{path("in.txt/page.pdf")}, path("in.txt/page.pdf"), "Not a directory"},
        {{input}, input, "is the input file " + input},
        {{path("in-link")}, path("in-link"), "is the input file " + input},
        {{path("in-hard")}, path("in-hard"), "is the input file " + input},
        {{good, path("./good.pdf")}, path("./good.pdf"), "is also the output " + good},
        {{path("a.pdf"), path("folder/../a.pdf")},
         path("folder/../a.pdf"),
         "is also the output " + path("a.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets.back());
        const WriteOutcome outcome = CheckOutputTargets(c.targets, {input});
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.path, c.fault);
        EXPECT_EQ(outcome.reason.substr(0, c.reason.size()), c.reason);
    }
    ::close(sock);
    // An absent file, an existing file and an absent file in an existing folder are all acceptable
    // together.
    EXPECT_TRUE(CheckOutputTargets({path("a.pdf"), good, path("folder/b.png")}, {input}).ok());

    // The writer refuses the same targets (inputs aside) and touches nothing.
    EXPECT_EQ(WriteFileAtomically(path("fifo"), "x").reason,
              "is not a regular file (it is a FIFO)");
    // The clash is between the two entries, yet the first must not be written either: the whole
    // group is refused before good.pdf changes.
    EXPECT_FALSE(WriteFilesAtomically({{good, "x"}, {path("./good.pdf"), "y"}}).ok());
    EXPECT_EQ(read(good), "good");
    EXPECT_EQ(read(input), "1,2,3\n");
    EXPECT_TRUE(fs::is_fifo(path("fifo")));
}

// Runs `write` under a file size limit of `limit` bytes, as `ulimit -f` sets it.
template <typename Write>
WriteOutcome underFileSizeLimit(rlim_t limit, Write write) {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit low = old;
    // Only the soft limit is lowered; the hard limit stays, so an unprivileged process can raise
    // the soft limit again afterwards.
    low.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &low);
    // The outcome is held so that the old limit is back before the caller's checks run, since the
    // limit applies to the whole process.
    const WriteOutcome outcome = write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    return outcome;
}

TEST_F(OutputFilesTest, AFullDiskLeavesEveryTargetAsItWasAndNoTemporaryFile) {
    const std::string first = write("first.pdf", "old first");
    const std::string second = write("second.png", "old second");
    const std::string big(64 * 1024, 'x');
    // The first file is far below 16 KiB and could be written, but the second needs 64 KiB. The
    // first target must still keep its old contents, so no file may stay in place once a later one
    // fails. Passing the limit also raises SIGXFSZ, whose default action ends the process, so the
    // outcome can be returned only if that signal is ignored or handled.
    const WriteOutcome outcome = underFileSizeLimit(16 * 1024, [&] {
        return WriteFilesAtomically({{first, "new first"}, {second, big}});
    });
    EXPECT_EQ(outcome.path, second);
    EXPECT_EQ(outcome.reason, "File too large");
    EXPECT_EQ(outcome.message(), second + ": File too large");
    EXPECT_EQ(read(first), "old first");
    EXPECT_EQ(read(second), "old second");
    EXPECT_EQ(names(), (std::vector<std::string>{"first.pdf", "second.png"}));
}

TEST_F(OutputFilesTest, ARenameRefusedHalfWayTakesBackTheFilesAlreadyInPlace) {
    const std::string first = write("first.pdf", "old first");
    const std::string second = write("second.png", "old second");
    // Renames are counted from 0, so 2 refuses the third file. By then first.pdf is replaced and
    // created.csv exists; taking back means restoring the one and removing the other.
    FailOutputRenameForTesting(2, EIO);
    const WriteOutcome outcome = WriteFilesAtomically(
        {{first, "new first"}, {path("created.csv"), "new"}, {second, "new second"}});
    EXPECT_EQ(outcome.path, second);
    EXPECT_EQ(outcome.reason, std::strerror(EIO));
    EXPECT_EQ(read(first), "old first");
    EXPECT_EQ(read(second), "old second");
    EXPECT_EQ(names(), (std::vector<std::string>{"first.pdf", "second.png"}));

    // The value -1 turns the refusal off, so the same kind of write now goes through.
    FailOutputRenameForTesting(-1, 0);
    ASSERT_TRUE(WriteFilesAtomically({{first, "new first"}, {second, "new second"}}).ok());
    EXPECT_EQ(read(first), "new first");
    EXPECT_EQ(read(second), "new second");
    EXPECT_EQ(names(), (std::vector<std::string>{"first.pdf", "second.png"}));
}

// A batch's files staged one by one and put in place together: each is atomic on its own, a
// file whose rename is refused is taken back alone, and a staged file never placed is removed.
TEST_F(OutputFilesTest, StagedFilesArePlacedTogetherEachOnItsOwn) {
    const std::string old = write("old.csv", "old contents\n");
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    const std::string kept = write("kept.csv", "kept contents\n");
    std::vector<StagedOutput> chunk(4);
    ASSERT_TRUE(StageOutput(path("a.csv"), "a\n", chunk[0]).ok());
    ASSERT_TRUE(StageOutput(old, "new\n", chunk[1]).ok());
    ASSERT_TRUE(StageOutput(kept, "refused\n", chunk[2]).ok());
    ASSERT_TRUE(StageOutput(path("b.csv"), "b\n", chunk[3]).ok());
    EXPECT_EQ(chunk[1].path(), old);
    // Staged, nothing is in place yet.
    EXPECT_EQ(read(old), "old contents\n");
    EXPECT_FALSE(fs::exists(path("a.csv")));

    // The refused index is again 2, but here file 3 is still placed and files 0 and 1 stay, unlike
    // the group write, which takes everything back.
    FailOutputRenameForTesting(2, EIO);
    // The outcomes keep the order of the chunk, one for each staged file, and the chunk itself is
    // emptied by the call.
    const std::vector<WriteOutcome> outcomes = PlaceStagedOutputs(chunk);
    FailOutputRenameForTesting(-1, 0);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(outcomes[0].ok() && outcomes[1].ok() && outcomes[3].ok());
    EXPECT_EQ(outcomes[2].message(), kept + ": " + std::strerror(EIO));
    EXPECT_TRUE(chunk.empty());
    EXPECT_EQ(read(path("a.csv")), "a\n");
    EXPECT_EQ(read(old), "new\n");
    EXPECT_EQ(read(kept), "kept contents\n");
    EXPECT_EQ(read(path("b.csv")), "b\n");
    struct stat info {};
    ASSERT_EQ(::stat(old.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.csv", "b.csv", "kept.csv", "old.csv"}));

    // Staged and dropped, as a batch that stops before its chunk is placed: nothing is left.
    {
        StagedOutput dropped;
        ASSERT_TRUE(StageOutput(path("c.csv"), "c\n", dropped).ok());
        StagedOutput replaced;
        ASSERT_TRUE(StageOutput(old, "never\n", replaced).ok());
        // The move assignment has to discard the staged text for old.csv before taking over the
        // one for c.csv, which is then removed at the end of the block. Losing track of either
        // would leave an extra name in the folder.
        replaced = std::move(dropped);
    }
    EXPECT_EQ(read(old), "new\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.csv", "b.csv", "kept.csv", "old.csv"}));

    // A target that cannot be written is refused when it is staged.
    StagedOutput refused;
    EXPECT_EQ(StageOutput(path("nowhere/x.csv"), "x", refused).reason,
              "the folder " + path("nowhere") + " does not exist");
    // A refused staging leaves the object without a target.
    EXPECT_EQ(refused.path(), "");
}

// Staged files whose flush is left to the chunk are flushed together when it is placed; one
// whose temporary file was replaced by another file since it was written fails, alone.
TEST_F(OutputFilesTest, StagedFilesFlushedWithTheirChunkArePlacedAsWritten) {
    std::vector<StagedOutput> chunk(40);
    ASSERT_TRUE(StageOutput(path("f0.csv"), "0\n", chunk[0], StagedFlush::WithChunk).ok());
    const std::vector<std::string> temporaries = names();
    ASSERT_EQ(temporaries.size(), 1u);
    const std::string swapped = path(temporaries.front());
    // Made before the other goes, so that it is a file of its own (not the same inode again).
    ASSERT_EQ(::rename(write("other", "someone else's\n").c_str(), swapped.c_str()), 0);
    for (std::size_t i = 1; i < chunk.size(); ++i) {
        const std::string name = "f" + std::to_string(i) + ".csv";
        ASSERT_TRUE(
            StageOutput(path(name), std::to_string(i) + "\n", chunk[i], StagedFlush::WithChunk)
                .ok());
    }
    EXPECT_FALSE(fs::exists(path("f1.csv")));
    const std::vector<WriteOutcome> outcomes = PlaceStagedOutputs(chunk);
    ASSERT_EQ(outcomes.size(), 40u);
    EXPECT_EQ(outcomes[0].message(), path("f0.csv") + ": " + std::strerror(ESTALE));
    EXPECT_FALSE(fs::exists(path("f0.csv")));
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
        EXPECT_TRUE(outcomes[i].ok()) << outcomes[i].message();
        EXPECT_EQ(read(path("f" + std::to_string(i) + ".csv")), std::to_string(i) + "\n");
    }
    EXPECT_EQ(names().size(), 39u);  // no temporary file is left
}

// Another writer of the same target between the check and the rename (two runs into one
// folder): the write goes through, the last file put in place stands, nothing is left over.
TEST_F(OutputFilesTest, AnotherWriterOfTheTargetInTheMeantimeFailsNothing) {
    const struct {
        const char* name;
        bool existsBefore;
        void (*other)(const std::string& target);
    } cases[] = {
        {"the target appears", false,
         [](const std::string& target) { std::ofstream(target, std::ios::binary) << "other"; }},
        {"the target goes", true, [](const std::string& target) { fs::remove(target); }},
        {"the target is replaced", true,
         [](const std::string& target) {
             std::ofstream(target + ".new", std::ios::binary) << "other";
             // The rename puts a different file under the same name, so anything the writer
             // learned about the old file no longer describes the target.
             fs::rename(target + ".new", target);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = path("page.pdf");
        // The previous round leaves page.pdf behind, so each round starts by clearing it; removing
        // a file that does not exist is not an error.
        fs::remove(target);
        if (c.existsBefore) {
            write("page.pdf", "old");
        }
        // The hook receives the target path and runs after the new contents are prepared but
        // before they are placed, which is where the other writer steps in.
        BeforeOutputPlacedForTesting(c.other);
        const WriteOutcome outcome = WriteFileAtomically(target, "mine");
        BeforeOutputPlacedForTesting({});
        EXPECT_TRUE(outcome.ok()) << outcome.message();
        EXPECT_EQ(read(target), "mine");
        EXPECT_EQ(names(), std::vector<std::string>{"page.pdf"});
    }
}

// SIGINT or SIGTERM in the middle of a write: the program ends with the signal's status, and
// what the write had done is taken back (no temporary file left, every target as it was).
TEST_F(OutputFilesTest, AnInterruptTakesBackTheWriteInProgressAndEndsWithTheSignal) {
    const struct {
        const char* name;
        int signal;
        int stopBefore;  // the index of the file about to be put in place when the signal comes
    } cases[] = {
        {"SIGTERM before any file is in place", SIGTERM, 0},
        {"SIGINT after the first file was exchanged and the second created", SIGINT, 2},
        {"SIGTERM after the new file was created", SIGTERM, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = write("first.pdf", "old first");
        const std::string created = path("created.csv");
        const std::string second = write("second.png", "old second");
        // The block runs in a child process, because a correct run ends by the signal. The folder
        // is shared, so the parent can inspect what the child left; reaching exit(0) instead would
        // fail the check.
        EXPECT_EXIT(
            {
                int placing = 0;
                BeforeOutputPlacedForTesting([&](const std::string&) {
                    // The counter is compared before it is increased, so with stopBefore 2 the
                    // calls see 0, 1 and 2, and the signal comes when two files are in place and
                    // the third is not.
                    if (placing++ == c.stopBefore) {
                        ::raise(c.signal);
                    }
                });
                WriteFilesAtomically(
                    {{first, "new first"}, {created, "new"}, {second, "new second"}});
                std::exit(0);
            },
            ::testing::KilledBySignal(c.signal), "");
        EXPECT_EQ(read(first), "old first");
        EXPECT_EQ(read(second), "old second");
        EXPECT_EQ(names(), (std::vector<std::string>{"first.pdf", "second.png"}));
    }
}

}  // namespace
}  // namespace strativa
