// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strativa {

// What became of checking or writing output files. `reason` is empty when everything went
// well; otherwise `path` is the target at fault, exactly as it was given (paths are bytes
// throughout, never re-encoded), and `reason` says why, with the system's own words where the
// system refused ("No space left on device").
struct WriteOutcome {
    std::string path;
    std::string reason;

    bool ok() const { return reason.empty(); }
    // "PATH: reason", one line for a message or standard error.
    std::string message() const { return path + ": " + reason; }
};

// One file to write: its path and its complete contents. The bytes must outlive the call.
struct OutputFile {
    std::string path;
    std::string_view bytes;
};

// Refuses targets that writing would harm, before anything is drawn or written:
// - a target that exists and is not a regular file (a device, FIFO, socket or folder): a
//   rename would put a regular file in its place;
// - a link that leads nowhere, a name that ends in '/', an empty name;
// - a target in a folder that does not exist;
// - a target that is one of `inputs` (the same file, also through another name or a link);
// - a target that is also another of `targets` (the same file, or the same name in the same
//   folder when it does not exist yet).
// Inputs that do not exist are passed over.
WriteOutcome CheckOutputTargets(const std::vector<std::string>& targets,
                                const std::vector<std::string>& inputs = {});

// Writes every file, or none of them. Each file's bytes go to a new temporary file in the
// target's folder (".strativa-XXXXXXXX.tmp"); every write is checked (short writes and
// interruptions are continued, a full disk or a file size limit fail), then flushed to the
// disk with fsync. Only when every temporary file is complete are they renamed over their
// targets, and the folders are synced. A target that another writer creates or removes in the
// meantime does not fail the write: the last file put in place stands. On any failure every
// temporary file is removed and every existing target is left exactly as it was: a target already
// replaced when a later rename fails is swapped back (the replacement is an atomic exchange of the
// two names). Where the file system cannot exchange names, a plain rename is used and the message
// says which target had already been replaced.
//
// A target that is a link to a file is written through: the file it leads to is replaced and
// the link stays. A replaced file keeps its permission bits (and, where the process may set
// them, its owner and group); a new file gets 0666 less the umask.
//
// The targets are checked as CheckOutputTargets checks them (without inputs) just before
// writing. The file size signal is ignored from the first call on, so that exceeding a file
// size limit fails the write instead of killing the program. SIGINT and SIGTERM during a
// write take it back as a failure would (InterruptedWrites.h) and then end the program with
// the signal's usual status.
WriteOutcome WriteFilesAtomically(const std::vector<OutputFile>& files);

// WriteFilesAtomically for one file.
WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes);

// When a staged file is flushed to the disk: as it is written (by the worker that wrote it), or
// with its chunk, together with the chunk's other files just before they are put in place.
enum class StagedFlush { Now, WithChunk };

// A file of a batch written in full under a temporary name beside its target and flushed to
// the disk, not yet put in place. A staged file that is destroyed before it is placed
// is removed; SIGINT or SIGTERM remove it too.
class StagedOutput {
  public:
    StagedOutput();
    ~StagedOutput();
    StagedOutput(StagedOutput&&) noexcept;
    StagedOutput& operator=(StagedOutput&&) noexcept;

    // The target, as it was given.
    const std::string& path() const;

    struct State;

  private:
    friend WriteOutcome StageOutput(const std::string&, std::string_view, StagedOutput&,
                                    StagedFlush);
    friend std::vector<WriteOutcome> PlaceStagedOutputs(std::vector<StagedOutput>&);
    std::unique_ptr<State> state_;
};

// The first half of WriteFileAtomically for a file of a batch: checks the target, writes the
// bytes to a temporary file (every write checked) and flushes it to the disk. The workers of a
// batch stage their files at the same time, so their flushes overlap (the file system joins
// them into few journal commits) instead of waiting one after the other. A worker that does one
// file after the other (a report program drawing pages) leaves the flush to the chunk
// (StagedFlush::WithChunk), so that it never waits for the disk between two files.
WriteOutcome StageOutput(const std::string& path, std::string_view bytes, StagedOutput& staged,
                         StagedFlush flush = StagedFlush::Now);

// The second half, for a chunk of staged files: flushes those not yet flushed, all at the same
// time (a file replaced by another since it was written fails), puts each in its place as
// WriteFileAtomically does, then syncs each of their folders once, not once per file. Each file
// stays atomic on its own: one that fails is taken back and named in its outcome, the others are
// placed. Returns the outcome of each file, in order, and empties `staged`.
std::vector<WriteOutcome> PlaceStagedOutputs(std::vector<StagedOutput>& staged);

// For tests: from now on, putting the file with this index (counted from 0) of every
// WriteFilesAtomically in its place fails with `error` (errno), as a rename the system refuses
// would. An index of -1 ends this.
void FailOutputRenameForTesting(int index, int error);

// For tests: `call` runs with each target's path just before its file is put in place, as
// another program writing the same target would; an empty function ends this.
void BeforeOutputPlacedForTesting(std::function<void(const std::string& target)> call);

}  // namespace strativa
