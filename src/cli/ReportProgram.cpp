// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportProgram.h"

#include "cli/FileLists.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/BatchOutputs.h"
#include "cli/CliCommands.h"
#include "cli/Progress.h"
#include "engine/output/InterruptedWrites.h"

extern char** environ;

namespace strativa {

namespace {

// The report program beside this executable (as built), else where an installation puts it
// (STRATIVA_REPORT_DIR_FROM_BIN, relative to this executable's folder); when it is in neither
// place, the line that names both.
std::optional<std::string> reportProgram(std::string& failure) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        failure = "Could not find the report program: the folder of strativa-cli is unknown (" +
                  error.message() + ")";
        return std::nullopt;
    }
    const std::filesystem::path beside = self.parent_path() / kReportProgramName;
    const std::filesystem::path installed =
        (self.parent_path() / STRATIVA_REPORT_DIR_FROM_BIN / kReportProgramName).lexically_normal();
    for (const std::filesystem::path& candidate : {beside, installed}) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    failure = "Could not find the report program: neither " + beside.string() + " nor " +
              installed.string() + " is an executable file";
    return std::nullopt;
}

// One running report program: its process and the read ends of its standard output (one
// line per finished file) and standard error (its messages).
struct Child {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
    std::string errText;                    // a message line not yet complete
    std::vector<const std::string*> files;  // its files, in the order it works on them
    std::size_t done = 0;                   // how many of them it has finished
};

// The files a report program did not finish, for the message when it fails: "a.txt, b.txt".
std::string unfinished(const Child& child) {
    std::string names;
    for (std::size_t i = child.done; i < child.files.size(); ++i) {
        names += (names.empty() ? "" : ", ") + *child.files[i];
    }
    return names;
}

// Its list of files, NUL-ended, in a file of memory that becomes its standard input: names
// never go on a command line, whose length the kernel limits. Returns the file or -1.
int fileList(const std::vector<std::string>& files, std::size_t first, std::size_t step) {
    const int fd = ::memfd_create("strativa-report-files", MFD_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    std::string text;
    for (std::size_t i = first; i < files.size(); i += step) {
        text += files[i];
        text += '\0';
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            ::close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::string> spawnChild(const std::string& program,
                                      const std::vector<std::string>& args, int input,
                                      Child& child) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return std::string(std::strerror(errno));
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        const int saved = errno;
        ::close(out[0]);
        ::close(out[1]);
        return std::string(std::strerror(saved));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // The batch blocks SIGINT and SIGTERM while it starts a program (see RunReportBatch); the
    // program itself starts with none blocked, so that it can be stopped.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int spawned =
        posix_spawn(&child.pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return std::string(std::strerror(spawned));
    }
    child.out = out[0];
    child.err = err[0];
    return std::nullopt;
}

// The running report programs, for the handler of SIGINT and SIGTERM: a batch stopped by
// either stops its report programs with the same signal (each takes back its write in
// progress), then ends as the signal would have ended it.
constexpr int kMaxChildren = 1024;
std::atomic<pid_t> runningChildren[kMaxChildren];

extern "C" void forwardSignal(int signal) {
    for (std::atomic<pid_t>& child : runningChildren) {
        if (const pid_t pid = child.load(); pid > 0) {
            ::kill(pid, signal);
        }
    }
    // The batch ends once its report programs have: none is left writing behind it.
    for (std::atomic<pid_t>& child : runningChildren) {
        if (const pid_t pid = child.load(); pid > 0) {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    EndBySignal(signal);
}

}  // namespace

namespace {

// Replaces this process by the report program, given `command` (if any) before the options and
// the FILEs as taken here: a --files-from list on standard input has been read already.
int execReportProgram(const char* command, const CliOptions& options) {
    std::string failure;
    const std::optional<std::string> program = reportProgram(failure);
    if (!program) {
        PrintError(failure);
        return kExitFailure;
    }
    std::vector<char*> args{const_cast<char*>(kReportProgramName)};
    if (command != nullptr) {
        args.push_back(const_cast<char*>(command));
    }
    for (const std::string& arg : options.optionArgs) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(const_cast<char*>("--"));
    for (const std::string& file : options.files) {
        args.push_back(const_cast<char*>(file.c_str()));
    }
    args.push_back(nullptr);
    execv(program->c_str(), args.data());
    PrintError("Could not start the report program " + *program + " (" + std::strerror(errno) +
               ")");
    return kExitFailure;
}

}  // namespace

int RunReportProgram(const CliOptions& options) {
    return execReportProgram(nullptr, options);
}

int RunSiteReportProgram(const CliOptions& options) {
    return execReportProgram("site", options);
}

int RunReportBatch(const CliOptions& options) {
    const std::string& outDir = options.extra.at("--out-dir");
    if (const auto problem = CheckBatchOutputs(outDir, options.files, ".pdf")) {
        PrintError(*problem);
        return kExitFailure;
    }
    std::string failure;
    const std::optional<std::string> program = reportProgram(failure);
    if (!program) {
        PrintError(failure);
        return kExitFailure;
    }

    // File i goes to program i mod n, so that every program gets files from all over the list.
    const unsigned count = std::min<unsigned>(BatchWorkers(options.files.size()), kMaxChildren);
    std::vector<Child> children(count);
    CatchInterrupts(forwardSignal);
    // A signal that came between a program's start and its entry among the running ones would
    // stop the batch but not that program, which would go on writing after it: the signals wait
    // until the program is entered.
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    int status = kExitOk;
    for (unsigned k = 0; k < count; ++k) {
        sigset_t before;
        ::pthread_sigmask(SIG_BLOCK, &interrupts, &before);
        std::vector<std::string> args{kReportProgramName};
        args.insert(args.end(), options.optionArgs.begin(), options.optionArgs.end());
        args.insert(args.end(), {"--files-from", "-", "--null"});
        for (std::size_t i = k; i < options.files.size(); i += count) {
            children[k].files.push_back(&options.files[i]);
        }
        const int list = fileList(options.files, k, count);
        const auto reason = list < 0 ? std::optional<std::string>(std::strerror(errno))
                                     : spawnChild(*program, args, list, children[k]);
        if (list >= 0) {
            ::close(list);
        }
        if (reason) {
            PrintError("Could not start the report program " + *program + " (" + *reason +
                       "); no page was written for " + unfinished(children[k]));
            status = kExitFailure;
        } else {
            runningChildren[k].store(children[k].pid);
        }
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }

    Progress progress(options.files.size());
    std::size_t finished = 0;
    for (;;) {
        std::vector<pollfd> fds;
        for (const Child& child : children) {
            for (const int fd : {child.out, child.err}) {
                if (fd >= 0) {
                    fds.push_back({fd, POLLIN, 0});
                }
            }
        }
        if (fds.empty()) {
            break;
        }
        if (::poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR) {
            break;
        }
        for (const pollfd& polled : fds) {
            if (polled.revents == 0) {
                continue;
            }
            for (Child& child : children) {
                if (polled.fd != child.out && polled.fd != child.err) {
                    continue;
                }
                char buffer[4096];
                const ssize_t got = ::read(polled.fd, buffer, sizeof buffer);
                if (got <= 0) {
                    if (got < 0 && errno == EINTR) {
                        continue;
                    }
                    ::close(polled.fd);
                    (polled.fd == child.out ? child.out : child.err) = -1;
                    if (polled.fd == child.err && !child.errText.empty()) {
                        progress.clear();
                        std::fprintf(stderr, "%s\n", child.errText.c_str());
                        child.errText.clear();
                    }
                    continue;
                }
                if (polled.fd == child.out) {
                    const auto lines =
                        static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
                    finished += lines;
                    child.done += lines;
                    continue;
                }
                child.errText.append(buffer, static_cast<std::size_t>(got));
                for (std::size_t end; (end = child.errText.find('\n')) != std::string::npos;) {
                    progress.clear();
                    std::fwrite(child.errText.data(), 1, end + 1, stderr);
                    child.errText.erase(0, end + 1);
                }
            }
        }
        progress.show(std::min(finished, options.files.size()), 0);
    }
    progress.clear();

    for (const Child& child : children) {
        if (child.pid < 0) {
            continue;
        }
        int wstatus = 0;
        while (::waitpid(child.pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        // Reaped: its process id may now be given to another process.
        for (std::atomic<pid_t>& running : runningChildren) {
            pid_t pid = child.pid;
            running.compare_exchange_strong(pid, 0);
        }
        // A program that ends before its last file names the files left without a page; a
        // file it finished, but could not draw, has had its own message.
        const std::string missing = unfinished(child);
        if (WIFSIGNALED(wstatus)) {
            PrintError("The report program stopped on signal " + std::to_string(WTERMSIG(wstatus)) +
                       " (" + strsignal(WTERMSIG(wstatus)) + ")" +
                       (missing.empty() ? std::string() : "; no page was written for " + missing));
            status = kExitFailure;
        } else if (WEXITSTATUS(wstatus) != kExitOk) {
            if (!missing.empty()) {
                PrintError("The report program ended with exit status " +
                           std::to_string(WEXITSTATUS(wstatus)) +
                           " before it was done; no page "
                           "was written for " +
                           missing);
            }
            status = kExitFailure;
        }
    }
    return status;
}

}  // namespace strativa
