// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/output/InterruptedWrites.h"

namespace strativa {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "a special file";
}

// One output target with its links resolved.
struct Target {
    std::string given;   // as the caller named it
    std::string dest;    // the file to create or replace
    std::string folder;  // the folder of dest
    bool exists = false;
    struct stat file {};    // the existing file (exists)
    struct stat parent {};  // its folder
    // Same key, same file: the file itself when it exists, otherwise its folder and name.
    std::tuple<dev_t, ino_t, std::string> key() const {
        return exists ? std::tuple(file.st_dev, file.st_ino, std::string())
                      : std::tuple(parent.st_dev, parent.st_ino, nameOf(dest));
    }
};

struct Resolved {
    std::optional<Target> target;
    std::string reason;
};

Resolved resolve(const std::string& given) {
    Resolved result;
    if (given.empty()) {
        result.reason = "no file name given";
        return result;
    }
    if (given.back() == '/') {
        result.reason = "names a folder, not a file";
        return result;
    }
    Target target;
    target.given = given;
    target.dest = given;
    struct stat link {};
    if (::lstat(given.c_str(), &link) == 0) {
        if (S_ISLNK(link.st_mode)) {
            char* real = ::realpath(given.c_str(), nullptr);
            if (real == nullptr) {
                result.reason = errno == ENOENT ? std::string("is a link that leads nowhere")
                                                : systemReason(errno);
                return result;
            }
            target.dest = real;
            std::free(real);
        }
        if (::stat(target.dest.c_str(), &target.file) != 0) {
            result.reason = systemReason(errno);
            return result;
        }
        if (!S_ISREG(target.file.st_mode)) {
            result.reason = "is not a regular file (it is " + kindOf(target.file.st_mode) + ")";
            return result;
        }
        target.exists = true;
    } else if (errno != ENOENT) {
        result.reason = systemReason(errno);
        return result;
    }
    target.folder = folderOf(target.dest);
    if (::stat(target.folder.c_str(), &target.parent) != 0) {
        result.reason = errno == ENOENT ? "the folder " + target.folder + " does not exist"
                                        : systemReason(errno);
        return result;
    }
    if (!S_ISDIR(target.parent.st_mode)) {
        result.reason = target.folder + " is not a folder";
        return result;
    }
    result.target = std::move(target);
    return result;
}

// Resolves and checks every target; on success fills `targets` in order.
WriteOutcome checkTargets(const std::vector<std::string>& paths,
                          const std::vector<std::string>& inputs, std::vector<Target>& targets) {
    targets.clear();
    for (const std::string& path : paths) {
        Resolved resolved = resolve(path);
        if (!resolved.target) {
            return {path, resolved.reason};
        }
        for (const Target& earlier : targets) {
            if (earlier.key() == resolved.target->key()) {
                return {path, "is also the output " + earlier.given + " of the same command"};
            }
        }
        if (resolved.target->exists) {
            for (const std::string& input : inputs) {
                struct stat in {};
                if (::stat(input.c_str(), &in) == 0 && in.st_dev == resolved.target->file.st_dev &&
                    in.st_ino == resolved.target->file.st_ino) {
                    return {path, "is the input file " + input};
                }
            }
        }
        targets.push_back(std::move(*resolved.target));
    }
    return {};
}

// Exceeding a file size limit must fail the write (EFBIG), not end the program half way
// with a temporary file left behind.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

std::string randomSuffix() {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}() ^
                                     (static_cast<std::uint64_t>(::getpid()) << 32)};
    const std::lock_guard lock(mutex);
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += kDigits[generator() % (sizeof kDigits - 1)];
    }
    return suffix;
}

// Creates a new temporary file for `target` in its folder, mode 0666 less the umask; an
// interrupt from the moment it is created on removes it.
int createTemporary(const Target& target, std::string& name, InterruptedWrite& guard) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.folder + "/.strativa-" + randomSuffix() + ".tmp";
        guard.guard(name, target.dest);
        guard.begin();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const int error = errno;
        if (struct stat file{}; fd >= 0 && ::fstat(fd, &file) == 0) {
            guard.created(file.st_dev, file.st_ino);
        }
        guard.end();
        errno = error;
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes all bytes, continuing short writes and interrupted calls. Returns 0 or the error.
int writeAll(int fd, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, std::min<std::size_t>(left, 1u << 30));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;  // nothing taken and no reason given: the disk has no room
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

int syncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// A replaced file keeps who may read it.
void keepPermissions(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    ::fchmod(fd, old.st_mode & 0777);
}

// Writes one temporary file completely and, with `flush`, flushes it to the disk; `written`, when
// given, gets the file's device and inode. Returns 0 or the error.
int writeTemporary(const Target& target, std::string_view bytes, std::string& temporary,
                   InterruptedWrite& guard, bool flush = true, struct stat* written = nullptr) {
    const int fd = createTemporary(target, temporary, guard);
    if (fd < 0) {
        const int error = errno;
        guard.release();
        temporary.clear();
        return error;
    }
    if (target.exists) {
        keepPermissions(fd, target.file);
    }
    int error = writeAll(fd, bytes);
    if (error == 0 && flush) {
        error = syncFd(fd);
    }
    if (error == 0 && written != nullptr && ::fstat(fd, written) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && errno != EINTR && error == 0) {
        error = errno;
    }
    return error;
}

bool cannotExchange(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

enum class Placed { Not, Exchanged, Created, Overwritten };

struct Pending {
    const Target* target = nullptr;
    std::string temporary;  // after an exchange: the old contents
    Placed placed = Placed::Not;
    InterruptedWrite guard;  // what SIGINT or SIGTERM would take back now
};

int failingRename = -1;
int failingRenameError = 0;
std::function<void(const std::string&)> beforePlacing;

// Puts the temporary file in the target's place. Returns 0 or the error.
//
// Another writer may create or remove the target between the check and this moment (two
// runs into one folder): a target that has appeared is exchanged like one that was there, one
// that has gone is created, so that the last writer's file stands, as for any two writers of
// one file, and no run fails for the other's.
int place(Pending& pending, int index) {
    if (beforePlacing) {
        beforePlacing(pending.target->dest);
    }
    if (index == failingRename) {
        return failingRenameError;
    }
    const char* from = pending.temporary.c_str();
    const char* to = pending.target->dest.c_str();
    bool exists = pending.target->exists;
    InterruptedWrite& guard = pending.guard;
    for (int attempt = 0; attempt < 8; ++attempt) {
        guard.begin();
        const int renamed =
            ::renameat2(AT_FDCWD, from, AT_FDCWD, to, exists ? RENAME_EXCHANGE : RENAME_NOREPLACE);
        const int error = errno;
        guard.end();
        if (renamed == 0) {
            pending.placed = exists ? Placed::Exchanged : Placed::Created;
            if (pending.placed == Placed::Created) {
                pending.temporary.clear();
            }
            return 0;
        }
        errno = error;
        if (exists ? errno != ENOENT : errno != EEXIST) {
            break;
        }
        exists = !exists;
    }
    if (!cannotExchange(errno)) {
        return errno;
    }
    // A plain rename cannot be taken back once done: from here an interrupt only removes the
    // temporary file.
    guard.set(OnInterrupt::RemoveTemporary);
    guard.begin();
    const int renamed = ::rename(from, to);
    const int error = errno;
    guard.end();
    if (renamed != 0) {
        guard.set(OnInterrupt::TakeBack);
        return error;
    }
    pending.placed = exists ? Placed::Overwritten : Placed::Created;
    pending.temporary.clear();
    return 0;
}

// Takes back what has been placed, newest first. Returns what could not be taken back.
std::string undo(std::vector<Pending>& pending) {
    std::string remains;
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        // Each step leaves what the handler sees as it is: it would take back the rest.
        const std::string& dest = it->target->dest;
        it->guard.begin();
        switch (it->placed) {
            case Placed::Exchanged:
                if (::renameat2(AT_FDCWD, it->temporary.c_str(), AT_FDCWD, dest.c_str(),
                                RENAME_EXCHANGE) != 0) {
                    remains += "; the earlier contents of " + it->target->given + " are kept in " +
                               it->temporary;
                    it->temporary.clear();  // holds the user's data: never removed
                }
                break;
            case Placed::Created:
                ::unlink(dest.c_str());
                break;
            case Placed::Overwritten:
                remains += "; " + it->target->given + " had already been replaced";
                break;
            case Placed::Not:
                break;
        }
        if (!it->temporary.empty()) {
            ::unlink(it->temporary.c_str());
        }
        it->guard.end();
        it->guard.release();
    }
    return remains;
}

int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = syncFd(fd);
    ::close(fd);
    return error == EINVAL ? 0 : error;  // file systems that cannot sync a folder
}

// A placed file's old contents are removed; an interrupt leaves it alone from now on.
void finishPlaced(Pending& done) {
    done.guard.set(OnInterrupt::RemoveTemporary);
    if (done.placed == Placed::Exchanged) {
        done.guard.begin();
        ::unlink(done.temporary.c_str());  // the old contents
        done.guard.end();
    }
    done.temporary.clear();
    done.guard.release();
}

}  // namespace

struct StagedOutput::State {
    Target target;
    Pending pending;
    bool flushed = true;     // false: written, its flush to the disk left to the chunk
    struct stat written {};  // the temporary file (not flushed)
};

StagedOutput::StagedOutput() = default;
StagedOutput::StagedOutput(StagedOutput&&) noexcept = default;
namespace {

// Flushes the temporary file of a staged output whose flush was left to its chunk: opened again
// by its name, and only when it is still the file written. Returns 0 or the error.
int flushStaged(const StagedOutput::State& state) {
    const int fd = ::open(state.pending.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat file {};
    int error = ::fstat(fd, &file) != 0 ? errno : 0;
    if (error == 0 &&
        (file.st_dev != state.written.st_dev || file.st_ino != state.written.st_ino)) {
        error = ESTALE;  // replaced by another file since it was written
    }
    if (error == 0) {
        error = syncFd(fd);
    }
    ::close(fd);
    return error;
}

// Flushes the staged outputs not yet flushed, all at the same time: the file system joins the
// flushes into few journal commits, where one after the other each would wait for its own.
// Returns the error of each output (0 for none), in order.
std::vector<int> flushTogether(const std::vector<const StagedOutput::State*>& states) {
    std::vector<int> errors(states.size(), 0);
    std::vector<std::size_t> waiting;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!states[i]->flushed) {
            waiting.push_back(i);
        }
    }
    constexpr std::size_t kFlushers = 16;
    std::atomic<std::size_t> next{0};
    const auto flushSome = [&] {
        for (std::size_t k; (k = next.fetch_add(1)) < waiting.size();) {
            errors[waiting[k]] = flushStaged(*states[waiting[k]]);
        }
    };
    std::vector<std::thread> flushers;
    try {
        for (std::size_t t = 1; t < std::min(kFlushers, waiting.size()); ++t) {
            flushers.emplace_back(flushSome);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one share the flushes.
    }
    flushSome();
    for (std::thread& flusher : flushers) {
        flusher.join();
    }
    return errors;
}

// A staged file that was never placed: its temporary file is removed.
void discard(std::unique_ptr<StagedOutput::State>& state) {
    if (state && state->pending.placed == Placed::Not) {
        std::vector<Pending> left;
        left.push_back(std::move(state->pending));
        undo(left);
    }
    state.reset();
}

}  // namespace

StagedOutput& StagedOutput::operator=(StagedOutput&& other) noexcept {
    if (this != &other) {
        discard(state_);
        state_ = std::move(other.state_);
    }
    return *this;
}

StagedOutput::~StagedOutput() {
    discard(state_);
}

const std::string& StagedOutput::path() const {
    static const std::string none;
    return state_ ? state_->target.given : none;
}

WriteOutcome StageOutput(const std::string& path, std::string_view bytes, StagedOutput& staged,
                         StagedFlush flush) {
    ignoreFileSizeSignal();
    staged = StagedOutput();
    std::vector<Target> targets;
    if (WriteOutcome checked = checkTargets({path}, {}, targets); !checked.ok()) {
        return checked;
    }
    auto state = std::make_unique<StagedOutput::State>();
    state->target = std::move(targets.front());
    state->pending.target = &state->target;
    state->flushed = flush == StagedFlush::Now;
    const int error = writeTemporary(state->target, bytes, state->pending.temporary,
                                     state->pending.guard, state->flushed, &state->written);
    if (error != 0) {
        discard(state);
        return {path, systemReason(error)};
    }
    staged.state_ = std::move(state);
    return {};
}

std::vector<WriteOutcome> PlaceStagedOutputs(std::vector<StagedOutput>& staged) {
    std::vector<WriteOutcome> outcomes(staged.size());
    std::vector<const StagedOutput::State*> states;
    for (const StagedOutput& output : staged) {
        states.push_back(output.state_.get());
    }
    const std::vector<int> flushErrors = flushTogether(states);
    std::vector<std::pair<std::string, std::size_t>> folders;  // folder, first file in it
    for (std::size_t i = 0; i < staged.size(); ++i) {
        StagedOutput::State& state = *staged[i].state_;
        std::vector<Pending> one;
        if (flushErrors[i] != 0) {
            one.push_back(std::move(state.pending));
            outcomes[i] = {state.target.given, systemReason(flushErrors[i]) + undo(one)};
            continue;
        }
        if (const int error = place(state.pending, static_cast<int>(i)); error != 0) {
            one.push_back(std::move(state.pending));
            outcomes[i] = {state.target.given, systemReason(error) + undo(one)};
            continue;
        }
        finishPlaced(state.pending);
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const auto& entry) { return entry.first == state.target.folder; })) {
            folders.emplace_back(state.target.folder, i);
        }
    }
    for (const auto& [folder, first] : folders) {
        if (const int error = syncFolder(folder); error != 0) {
            for (std::size_t i = first; i < staged.size(); ++i) {
                if (outcomes[i].ok() && staged[i].state_->target.folder == folder) {
                    outcomes[i] = {staged[i].state_->target.given,
                                   "was written, but its folder could not be flushed to the "
                                   "disk: " +
                                       systemReason(error)};
                }
            }
        }
    }
    staged.clear();
    return outcomes;
}

WriteOutcome CheckOutputTargets(const std::vector<std::string>& targets,
                                const std::vector<std::string>& inputs) {
    std::vector<Target> resolved;
    return checkTargets(targets, inputs, resolved);
}

WriteOutcome WriteFilesAtomically(const std::vector<OutputFile>& files) {
    ignoreFileSizeSignal();
    std::vector<std::string> paths;
    for (const OutputFile& file : files) {
        paths.push_back(file.path);
    }
    std::vector<Target> targets;
    if (WriteOutcome checked = checkTargets(paths, {}, targets); !checked.ok()) {
        return checked;
    }

    std::vector<Pending> pending;
    pending.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        Pending& next = pending.emplace_back();
        next.target = &targets[i];
        const int error = writeTemporary(targets[i], files[i].bytes, next.temporary, next.guard);
        if (error != 0) {
            undo(pending);
            return {files[i].path, systemReason(error)};
        }
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (const int error = place(pending[i], static_cast<int>(i)); error != 0) {
            const std::string remains = undo(pending);
            return {files[i].path, systemReason(error) + remains};
        }
    }
    // Every file is in place: from now on an interrupt only removes the old contents.
    for (Pending& done : pending) {
        done.guard.set(OnInterrupt::RemoveTemporary);
    }
    for (Pending& done : pending) {
        finishPlaced(done);
    }
    std::set<std::string> folders;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (folders.insert(targets[i].folder).second) {
            if (const int error = syncFolder(targets[i].folder); error != 0) {
                return {files[i].path,
                        "was written, but its folder could not be flushed to the disk: " +
                            systemReason(error)};
            }
        }
    }
    return {};
}

void FailOutputRenameForTesting(int index, int error) {
    failingRename = index;
    failingRenameError = error;
}

void BeforeOutputPlacedForTesting(std::function<void(const std::string& target)> call) {
    beforePlacing = std::move(call);
}

WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return WriteFilesAtomically({OutputFile{path, bytes}});
}

}  // namespace strativa
