// SPDX-License-Identifier: GPL-3.0-or-later
// strativa-cli report against output targets that writing would harm: a full disk, a read-only
// folder, special files, the input file, one output named twice, a name that is not UTF-8;
// and batches whose outputs lead to their inputs or to one another.
// Each run must say what went wrong, leave every existing file exactly as it was, and leave no
// temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

extern char** environ;

namespace strativa::test {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Temporary files of the writer left anywhere under `folder`.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".strativa-", 0) == 0) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// Runs strativa-cli through the shell with `prefix` before it (a file size limit, dropped
// privileges), capturing standard error.
CliRun runWrapped(const TempDir& dir, const std::string& prefix,
                  const std::vector<std::string>& args) {
    std::string command = prefix + ' ' + ShellQuoted(STRATIVA_CLI);
    for (const auto& arg : args) {
        command += ' ' + ShellQuoted(arg);
    }
    command += " 2>" + ShellQuoted(dir.Path("stderr.txt"));
    CliRun run;
    const int status = std::system(("(" + command + ") </dev/null >/dev/null").c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readBytes(dir.Path("stderr.txt"));
    return run;
}

// A file size limit of `blocks` KiB for the tool, with the signal of exceeding it ignored,
// as `ulimit -f` in a shell gives: writes beyond it fail with EFBIG.
std::string fileSizeLimit(int blocks) {
    return "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + ";";
}

// A read-only folder must also be read-only for root, who passes over permissions: the tool
// then runs without that privilege. Empty when root cannot give it up here.
std::optional<std::string> withoutOverride() {
    if (geteuid() != 0) {
        return std::string();
    }
    const std::string drop =
        "setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search,-fowner";
    if (std::system((drop + " true >/dev/null 2>&1").c_str()) != 0) {
        return std::nullopt;
    }
    return drop;
}

struct HostileCase {
    const char* name;
    // Prepares the folder; returns the report's arguments after "report --screen uv".
    std::function<std::vector<std::string>(const TempDir&, const std::string& input)> setup;
    std::string prefix;  // before the tool in the shell
    int exitCode;
    std::string message;  // part of standard error; empty for a success
};

TEST(HostileTargets, NothingIsLostAndEveryFailureSaysWhy) {
    const std::string sample = readBytes(STRATIVA_SAMPLES "/english-10-title-lines.txt");
    ASSERT_FALSE(sample.empty());
    const std::string good = "%PDF-1.4 a good page from an earlier run\n";

    const std::vector<HostileCase> cases{
        {"full disk (file size limit)",
         [&](const TempDir& dir, const std::string&) {
             dir.Write("keep.pdf", good);
             return std::vector<std::string>{"--pdf", dir.Path("keep.pdf")};
         },
         fileSizeLimit(20), 1, "keep.pdf: File too large"},
        {"full disk for the PNG after the PDF is complete",
         [&](const TempDir& dir, const std::string&) {
             dir.Write("keep.pdf", good);
             dir.Write("keep.png", "an earlier image");
             return std::vector<std::string>{"--pdf", dir.Path("keep.pdf"), "--png",
                                             dir.Path("keep.png")};
         },
         fileSizeLimit(150), 1, "keep.png: File too large"},
        {"read-only folder",
         [&](const TempDir& dir, const std::string&) {
             fs::create_directory(dir.Path("ro"));
             dir.Write("ro/keep.pdf", good);
             fs::permissions(dir.Path("ro"), fs::perms(0555));
             return std::vector<std::string>{"--pdf", dir.Path("ro/keep.pdf")};
         },
         withoutOverride().value_or("unavailable"), 1, "ro/keep.pdf: Permission denied"},
        {"PNG into a folder that does not exist",
         [&](const TempDir& dir, const std::string&) {
             dir.Write("keep.pdf", good);
             return std::vector<std::string>{"--pdf", dir.Path("keep.pdf"), "--png",
                                             dir.Path("gone/page.png")};
         },
         "", 1, "gone/page.png: the folder"},
        {"a FIFO",
         [&](const TempDir& dir, const std::string&) {
             mkfifo(dir.Path("fifo").c_str(), 0600);
             return std::vector<std::string>{"--pdf", dir.Path("fifo")};
         },
         "", 1, "fifo: is not a regular file (it is a FIFO)"},
        {"a device",
         [&](const TempDir&, const std::string&) {
             return std::vector<std::string>{"--pdf", "/dev/null"};
         },
         "", 1, "/dev/null: is not a regular file (it is a device)"},
        {"the input file",
         [&](const TempDir&, const std::string& input) {
             return std::vector<std::string>{"--pdf", input};
         },
         "", 1, "is the input file"},
        {"--png equal to --pdf",
         [&](const TempDir& dir, const std::string&) {
             dir.Write("keep.pdf", good);
             return std::vector<std::string>{"--pdf", dir.Path("keep.pdf"), "--png",
                                             dir.Path("./keep.pdf")};
         },
         "", 1, "is also the output"},
        {"an existing good file is replaced, keeping its permissions",
         [&](const TempDir& dir, const std::string&) {
             dir.Write("old.pdf", good);
             fs::permissions(dir.Path("old.pdf"), fs::perms(0640));
             return std::vector<std::string>{"--pdf", dir.Path("old.pdf")};
         },
         "", 0, ""},
        {"a name that is not UTF-8",
         [&](const TempDir& dir, const std::string&) {
             return std::vector<std::string>{"--pdf", dir.Path("out\xe9.pdf")};
         },
         "", 0, ""},
    };

    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prefix == "unavailable") {
            std::cout << "skipped (root cannot give up its privilege here): " << c.name << '\n';
            continue;
        }
        TempDir dir;
        const std::string input = dir.Write("sounding.txt", sample);
        std::vector<std::string> args{"report", "--screen", "uv"};
        const std::vector<std::string> targets = c.setup(dir, input);
        args.insert(args.end(), targets.begin(), targets.end());
        args.push_back(input);

        // Every regular file there was before, with its bytes.
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path(""))) {
            if (entry.is_regular_file()) {
                before.emplace_back(entry.path().string(), readBytes(entry.path().string()));
            }
        }

        const CliRun run = runWrapped(dir, c.prefix, args);
        fs::permissions(dir.Path(""), fs::perms::owner_all);
        if (fs::exists(dir.Path("ro"))) {
            fs::permissions(dir.Path("ro"), fs::perms::owner_all);
        }
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_TRUE(leftovers(dir.Path("")).empty());
        EXPECT_TRUE(fs::is_fifo(dir.Path("fifo")) || !fs::exists(dir.Path("fifo")));
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_EQ(readBytes(input), sample);
        if (c.exitCode != 0) {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            for (const auto& [path, bytes] : before) {
                EXPECT_EQ(readBytes(path), bytes) << path;
            }
            continue;
        }
        EXPECT_EQ(run.err, "");
        const std::string written = targets[1];
        EXPECT_EQ(readBytes(written).rfind("%PDF-", 0), 0u);
        EXPECT_GT(fs::file_size(written), 10000u);
        if (written == dir.Path("old.pdf")) {
            EXPECT_EQ(fs::status(written).permissions(), fs::perms(0640));
        }
    }
}

// Every regular file and link under `folder` with its bytes or its target, to see that a run
// changed nothing.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename() == "stderr.txt") {
            continue;
        }
        found[entry.path().string()] = entry.is_symlink() ? "-> " + fs::read_symlink(entry).string()
                                                          : readBytes(entry.path().string());
    }
    return found;
}

struct BatchCase {
    const char* name;
    // Prepares out/ for the inputs in/a.txt and in/y.txt; `extension` is the outputs' own.
    std::function<void(const TempDir&, const std::string& extension)> setup;
    std::string message;  // after "strativa-cli: --out-dir: ", with EXT for the extension
};

// An output of a batch that is, through a link or another name, an input of the same run (or
// another output) would replace it: the run is refused before anything is written, for the
// tables and for the pages alike.
TEST(HostileTargets, ABatchNeverWritesOverAnInputOrItsOwnOutputs) {
    const std::string sample = readBytes(STRATIVA_SAMPLES "/english-10-title-lines.txt");
    const std::vector<BatchCase> cases{
        {"an output that is a link to the other input",
         [](const TempDir& dir, const std::string& ext) {
             fs::create_symlink("../in/y.txt", dir.Path("out/a" + ext));
         },
         "the output OUT/aEXT of IN/a.txt is the input file IN/y.txt; nothing was written"},
        {"an output that is a link to its own input",
         [](const TempDir& dir, const std::string& ext) {
             fs::create_symlink("../in/y.txt", dir.Path("out/y" + ext));
         },
         "the output OUT/yEXT of IN/y.txt is the input file IN/y.txt; nothing was written"},
        {"an output that is a hard link to the other input",
         [](const TempDir& dir, const std::string& ext) {
             fs::create_hard_link(dir.Path("in/a.txt"), dir.Path("out/y" + ext));
         },
         "the output OUT/yEXT of IN/y.txt is the input file IN/a.txt; nothing was written"},
        {"an output that is a link to a link to the other input",
         [](const TempDir& dir, const std::string& ext) {
             fs::create_symlink("../in/y.txt", dir.Path("in/link.txt"));
             fs::create_symlink("../in/link.txt", dir.Path("out/a" + ext));
         },
         "the output OUT/aEXT of IN/a.txt is the input file IN/y.txt; nothing was written"},
        {"two outputs that are links to one file",
         [](const TempDir& dir, const std::string& ext) {
             dir.Write("keep.txt", "an earlier file\n");
             fs::create_symlink("../keep.txt", dir.Path("out/a" + ext));
             fs::create_symlink("../keep.txt", dir.Path("out/y" + ext));
         },
         "IN/a.txt and IN/y.txt would both be written to the same file (OUT/aEXT and OUT/yEXT); "
         "nothing was written"},
    };
    // In one pass over the text: a scratch folder's random name may itself hold "IN", "OUT"
    // or "EXT", which must stay as they are.
    const auto replaced = [](const std::string& text, const TempDir& dir, const std::string& ext) {
        const std::pair<std::string, std::string> words[] = {
            {"OUT", dir.Path("out")}, {"IN", dir.Path("in")}, {"EXT", ext}};
        std::string result;
        for (std::size_t at = 0; at < text.size();) {
            const auto word = std::find_if(std::begin(words), std::end(words), [&](const auto& w) {
                return text.compare(at, w.first.size(), w.first) == 0;
            });
            if (word == std::end(words)) {
                result += text[at++];
            } else {
                result += word->second;
                at += word->first.size();
            }
        }
        return result;
    };
    for (const std::string command : {"classify", "report"}) {
        for (const BatchCase& c : cases) {
            SCOPED_TRACE(command + ": " + c.name);
            TempDir dir;
            fs::create_directory(dir.Path("in"));
            fs::create_directory(dir.Path("out"));
            dir.Write("in/a.txt", sample);
            dir.Write("in/y.txt", sample);
            const std::string ext = command == "report" ? ".pdf" : ".csv";
            c.setup(dir, ext);
            const auto before = contents(dir.Path(""));
            std::vector<std::string> args{command};
            if (command == "report") {
                args.insert(args.end(), {"--screen", "profile"});
            }
            args.insert(args.end(),
                        {"--out-dir", dir.Path("out"), dir.Path("in/a.txt"), dir.Path("in/y.txt")});
            const CliRun run = RunCli(dir, args);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "strativa-cli: --out-dir: " + replaced(c.message, dir, ext) + "\n");
            EXPECT_EQ(contents(dir.Path("")), before);
        }
    }
}

// Starts `args` (the program first) with standard output and error going nowhere and
// `signal` at its default action, whatever the test runner was started with; -1 when it
// cannot be started.
pid_t SpawnQuietly(std::vector<std::string> args, int signal) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// A batch stopped by SIGTERM or SIGINT while it writes: it ends with the signal's status, and
// no temporary file is left behind, by the tables' workers or by the report programs.
TEST(HostileTargets, AnInterruptedBatchLeavesNoTemporaryFile) {
    std::string sounding;
    for (int i = 1; i <= 300; ++i) {
        sounding +=
            std::to_string(0.02 * i) + " " + std::to_string(1.0 + 0.001 * (i % 50)) + " 0.02\n";
    }
    const struct {
        std::vector<std::string> command;
        int files;
        int signal;
    } cases[] = {
        {{"readings"}, 1500, SIGTERM},
        {{"classify"}, 1500, SIGINT},
        {{"report", "--screen", "uv"}, 200, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.front() + " " + strsignal(c.signal));
        TempDir dir;
        fs::create_directory(dir.Path("out"));
        std::vector<std::string> args{STRATIVA_CLI};
        args.insert(args.end(), c.command.begin(), c.command.end());
        args.insert(args.end(),
                    {"--file-units", "si", "--title-lines", "0", "--out-dir", dir.Path("out")});
        for (int i = 0; i < c.files; ++i) {
            args.push_back(dir.Write("s" + std::to_string(i) + ".txt", sounding));
        }
        const pid_t pid = SpawnQuietly(args, c.signal);
        ASSERT_GT(pid, 0);
        // Stopped once its outputs are being written.
        for (int waited = 0; waited < 2000 && fs::is_empty(dir.Path("out")); ++waited) {
            usleep(5000);
        }
        kill(pid, c.signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status)) {
            std::cout << "the run ended before the signal: " << c.command.front() << '\n';
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        }
        EXPECT_EQ(leftovers(dir.Path("")), std::vector<std::string>{});
    }
}

// A batch to disk places its outputs a chunk at a time, the tables of its workers and the pages
// of its report programs: one stopped half way keeps the chunks placed before, every output it
// left is whole, and no temporary file remains.
TEST(HostileTargets, AnInterruptedBatchKeepsItsPlacedChunksWhole) {
    std::string sounding;
    for (int i = 1; i <= 300; ++i) {
        sounding +=
            std::to_string(0.02 * i) + " " + std::to_string(1.0 + 0.001 * (i % 50)) + " 0.02\n";
    }
    const struct {
        std::vector<std::string> command;
        int files;
        std::string extension;
    } cases[] = {
        {{"readings"}, 6000, ".csv"},
        // Two processors: two report programs, each with far more pages than a second draws.
        {{"report", "--screen", "uv"}, 600, ".pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.front());
        TempDir dir;
        fs::create_directory(dir.Path("out"));
        const std::string one = dir.Write("one.txt", sounding);
        std::vector<std::string> options{STRATIVA_CLI};
        options.insert(options.end(), c.command.begin(), c.command.end());
        options.insert(options.end(), {"--file-units", "si", "--title-lines", "0"});
        const bool page = c.extension == ".pdf";
        std::vector<std::string> single(options.begin() + 1, options.end());
        if (page) {
            single.insert(single.end(), {"--pdf", dir.Path("one.pdf")});
        }
        single.push_back(one);
        const CliRun alone = RunCli(dir, single);
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        // A table is the single run's; a page names its file, so it is checked for being a
        // whole PDF, from its header to its end of file.
        const auto whole = [&](const std::string& bytes) {
            return page ? bytes.rfind("%PDF-1.4\n", 0) == 0 && bytes.size() > 1000 &&
                              bytes.compare(bytes.size() - 6, 6, "%%EOF\n") == 0
                        : bytes == alone.out;
        };
        std::string list;
        for (int i = 0; i < c.files; ++i) {
            list += dir.Write("s" + std::to_string(i) + ".txt", sounding) + '\n';
        }
        const std::string listFile = dir.Write("list", list);
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--out-dir", dir.Path("out"), "--files-from", listFile});
        cpu_set_t all;
        ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
        if (page) {
            cpu_set_t two;
            CPU_ZERO(&two);
            for (int cpu = 0, chosen = 0; cpu < CPU_SETSIZE && chosen < 2; ++cpu) {
                if (CPU_ISSET(cpu, &all)) {
                    CPU_SET(cpu, &two);
                    ++chosen;
                }
            }
            ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
        }
        const pid_t pid = SpawnQuietly(args, SIGINT);
        ASSERT_GT(pid, 0);
        sched_setaffinity(0, sizeof all, &all);
        // Stopped once its first chunk is in place.
        const std::string first = dir.Path("out/s0" + c.extension);
        for (int waited = 0; waited < 10000 && !fs::exists(first); ++waited) {
            usleep(1000);
        }
        kill(pid, SIGINT);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(leftovers(dir.Path("")), std::vector<std::string>{});
        std::size_t placed = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
            EXPECT_TRUE(whole(readBytes(entry.path().string()))) << entry.path();
            ++placed;
        }
        EXPECT_GE(placed, 1u);  // the first chunk at least
        if (WIFEXITED(status)) {
            std::cout << "the run ended before the signal\n";
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
            EXPECT_LT(placed, static_cast<std::size_t>(c.files));
        }
    }
}

// A file system that is really full: a tiny tmpfs, where one may be mounted (as root).
TEST(HostileTargets, AFullFileSystemLeavesTheOldFile) {
    TempDir dir;
    const std::string input =
        dir.Write("sounding.txt", readBytes(STRATIVA_SAMPLES "/english-10-title-lines.txt"));
    fs::create_directory(dir.Path("full"));
    if (mount("tmpfs", dir.Path("full").c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const std::string good = "%PDF-1.4 a good page from an earlier run\n";
    const std::string keep = dir.Write("full/keep.pdf", good);
    const CliRun run = RunCli(dir, {"report", "--screen", "uv", "--pdf", keep, input});
    const std::vector<std::string> left = leftovers(dir.Path("full"));
    const std::string after = readBytes(keep);
    umount(dir.Path("full").c_str());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("keep.pdf: No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(after, good);
    EXPECT_TRUE(left.empty());
}

}  // namespace
}  // namespace strativa::test
