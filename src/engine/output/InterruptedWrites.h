// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace strativa {

// The writes in progress, known to the handler of SIGINT and SIGTERM: a program stopped by
// either takes back what its writes in progress have done, as a failed write does (removes
// their temporary files, exchanges a replaced file back, removes a file just created), then
// ends with the signal's usual status, as if it had not been caught.
//
// The handler does only what is safe in a signal handler: it reads atomic slots and calls
// stat, unlink and renameat2. It tells what a write has done by the new file's device and
// inode (is the new file still under the temporary name, or in the target's place?), so a
// write stopped between any two of its calls is taken back exactly. Other threads may be
// writing while it runs: every change of names a write makes is a step, which does not start
// once the handler has begun, and which the handler waits for when it has.

// Catches SIGINT and SIGTERM with `handler` where their disposition is the default: a signal
// the program was started to ignore (a batch run in the background by a shell ignores SIGINT)
// or handles itself stays as it is. Each signal is blocked while the other is handled.
void CatchInterrupts(void (*handler)(int));

// For a handler of CatchInterrupts: ends the program as `signal` would have without it.
void EndBySignal(int signal);

enum class OnInterrupt {
    TakeBack,         // the write is not complete: take back whatever it has done
    RemoveTemporary,  // the write is complete (or cannot be taken back): remove the temporary
};

// One guarded write of one file. Slots are few and fixed; when all are taken (or a name is
// too long for one), the write goes on unguarded.
class InterruptedWrite {
  public:
    InterruptedWrite() = default;
    ~InterruptedWrite() { release(); }
    InterruptedWrite(const InterruptedWrite&) = delete;
    InterruptedWrite& operator=(const InterruptedWrite&) = delete;
    InterruptedWrite(InterruptedWrite&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
    InterruptedWrite& operator=(InterruptedWrite&& other) noexcept;

    // Takes a slot (or keeps the one taken) for the temporary file `temporary` of `target`,
    // to be taken back. Installs the handlers on first use, for a signal whose disposition is
    // the default: one the program ignores or handles itself stays as it is.
    void guard(const std::string& temporary, const std::string& target);
    // The new file, once created: how the handler knows it.
    void created(dev_t device, ino_t inode);
    void set(OnInterrupt action);
    // The handler leaves this write alone from now on.
    void release();

    // Marks the start and end of a step: a call that creates, renames or removes a name of
    // this write. begin() does not return once the handler has begun (the thread waits for
    // the end of the program).
    void begin();
    void end();

  private:
    int slot_ = -1;
};

}  // namespace strativa
