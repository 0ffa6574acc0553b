// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/InterruptedWrites.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace strativa {

namespace {

constexpr int kFree = 0;
constexpr int kBusy = 1;  // taken, names not yet filled in
constexpr int stateOf(OnInterrupt action) {
    return 2 + static_cast<int>(action);
}

struct Slot {
    std::atomic<int> state{kFree};
    std::atomic<pid_t> stepping{0};  // the thread in a step of this write, or 0
    std::atomic<bool> known{false};  // the new file's device and inode are set
    dev_t device = 0;
    ino_t inode = 0;
    char temporary[PATH_MAX] = {};
    char target[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

// Enough for one write per processor of a large machine, each of a few files, and for a
// batch's chunk of staged files (OutputChunks places them 1000 at a time). Slots are taken from
// the front, so only the pages of the slots in use are ever touched: every member starts as
// zero, so that the slots need no code to set them up at the start of the program (which
// would touch all of their 16 MB, 2000 page faults, before anything is written).
constexpr int kSlots = 2048;
constinit Slot slots[kSlots];
std::atomic<bool> stopping{false};

constexpr int kSignals[] = {SIGINT, SIGTERM};

pid_t threadId() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

[[noreturn]] void waitForTheEnd() {
    for (;;) {
        ::pause();
    }
}

bool isNewFile(const Slot& slot, const char* path) {
    struct stat file {};
    return ::lstat(path, &file) == 0 && file.st_dev == slot.device && file.st_ino == slot.inode;
}

void takeBack(const Slot& slot) {
    if (!slot.known.load()) {
        ::unlink(slot.temporary);  // created or not yet: its name is the write's own
        return;
    }
    if (isNewFile(slot, slot.temporary)) {
        ::unlink(slot.temporary);  // not in place yet
        return;
    }
    if (!isNewFile(slot, slot.target)) {
        return;  // gone, or replaced by another writer since
    }
    struct stat old {};
    if (::lstat(slot.temporary, &old) != 0) {
        ::unlink(slot.target);  // created by this write
    } else if (::renameat2(AT_FDCWD, slot.temporary, AT_FDCWD, slot.target, RENAME_EXCHANGE) == 0) {
        ::unlink(slot.temporary);
    }
    // When the exchange fails the temporary name keeps the earlier file: it is left there.
}

extern "C" void onInterrupt(int signal) {
    if (stopping.exchange(true)) {
        waitForTheEnd();  // another thread is taking the writes back
    }
    const pid_t self = threadId();
    for (Slot& slot : slots) {
        // A step of another thread ends within its one call; one that hangs (a dead network
        // file system) is waited for two seconds at most.
        for (int waited = 0; waited < 20000; ++waited) {
            const pid_t stepping = slot.stepping.load();
            if (stepping == 0 || stepping == self) {
                break;
            }
            const timespec pause{0, 100000};
            ::nanosleep(&pause, nullptr);
        }
        const int state = slot.state.load();
        if (state == stateOf(OnInterrupt::TakeBack)) {
            takeBack(slot);
        } else if (state == stateOf(OnInterrupt::RemoveTemporary)) {
            ::unlink(slot.temporary);
        }
    }
    EndBySignal(signal);
}

void installHandlers() {
    static std::once_flag once;
    std::call_once(once, [] { CatchInterrupts(onInterrupt); });
}

bool copyName(char (&to)[PATH_MAX], const std::string& from) {
    if (from.size() >= PATH_MAX) {
        return false;
    }
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

}  // namespace

void CatchInterrupts(void (*handler)(int)) {
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction caught {};
        caught.sa_handler = handler;
        sigemptyset(&caught.sa_mask);
        for (const int other : kSignals) {
            sigaddset(&caught.sa_mask, other);
        }
        caught.sa_flags = SA_RESTART;
        ::sigaction(signal, &caught, nullptr);
    }
}

void EndBySignal(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

InterruptedWrite& InterruptedWrite::operator=(InterruptedWrite&& other) noexcept {
    if (this != &other) {
        release();
        slot_ = other.slot_;
        other.slot_ = -1;
    }
    return *this;
}

void InterruptedWrite::guard(const std::string& temporary, const std::string& target) {
    installHandlers();
    if (slot_ < 0) {
        for (int i = 0; i < kSlots; ++i) {
            int expected = kFree;
            if (slots[i].state.compare_exchange_strong(expected, kBusy)) {
                slot_ = i;
                break;
            }
        }
        if (slot_ < 0) {
            return;
        }
    }
    Slot& slot = slots[slot_];
    slot.state.store(kBusy);
    slot.known.store(false);
    if (!copyName(slot.temporary, temporary) || !copyName(slot.target, target)) {
        release();
        return;
    }
    slot.state.store(stateOf(OnInterrupt::TakeBack));
}

void InterruptedWrite::created(dev_t device, ino_t inode) {
    if (slot_ >= 0) {
        slots[slot_].device = device;
        slots[slot_].inode = inode;
        slots[slot_].known.store(true);
    }
}

void InterruptedWrite::set(OnInterrupt action) {
    if (slot_ >= 0) {
        slots[slot_].state.store(stateOf(action));
    }
}

void InterruptedWrite::release() {
    if (slot_ >= 0) {
        slots[slot_].state.store(kFree);
        slot_ = -1;
    }
}

void InterruptedWrite::begin() {
    if (slot_ >= 0) {
        slots[slot_].stepping.store(threadId());
    }
    if (stopping.load()) {
        if (slot_ >= 0) {
            slots[slot_].stepping.store(0);
        }
        waitForTheEnd();
    }
}

void InterruptedWrite::end() {
    if (slot_ >= 0) {
        slots[slot_].stepping.store(0);
    }
}

}  // namespace strativa
