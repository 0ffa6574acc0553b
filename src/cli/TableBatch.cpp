// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TableBatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/BatchOutputs.h"
#include "cli/CliCommands.h"
#include "cli/Progress.h"
#include "cli/StandardOutput.h"
#include "engine/output/CsvTables.h"
#include "engine/output/OutputFiles.h"

namespace strativa {

namespace {

// What became of one file: the rows for standard output, or its staged table, or why it
// failed.
struct FileResult {
    // Set under the mutex when a worker stores its result, and reset when collect() takes it out,
    // so it tells whether the entry holds a result still to be written.
    bool done = false;
    std::string text;
    StagedOutput staged;
    std::optional<std::string> failure;
};

// The options without the list of files, to be copied for each file: copying the whole list
// every time would make memory grow with the number of files.
CliOptions withoutFiles(const CliOptions& options) {
    CliOptions copy = options;
    copy.files.clear();
    // clear() alone would keep the capacity of the list for as long as this copy lives.
    copy.files.shrink_to_fit();
    copy.optionArgs.clear();
    return copy;
}

// Works on the files in several threads and delivers their results in the order of the files. Each
// worker claims an index, computes its result without the lock and stores it in the ring; the
// calling thread takes the results out in collect(). The mutex guards results_, written_ and
// stop_, while next_ is atomic. The options and the command are held by reference and must outlive
// the object.
class TableBatch {
  public:
    TableBatch(const CliOptions& options, const TableCommand& command, std::string outDir)
        : options_(options),
          oneFile_(withoutFiles(options)),
          command_(command),
          outDir_(std::move(outDir)),
          count_(options.files.size()) {}

    int run() {
        const unsigned workers = BatchWorkers(count_);
        // Workers keep at most this many finished files ahead of the one written next, in a
        // ring of results, so that memory does not grow with the number of files.
        window_ = 4 * static_cast<std::size_t>(workers);
        // The ring must have its full size before the first thread starts, since workers index it
        // at once. With 3 workers it has 12 entries.
        results_.resize(window_);
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers; ++w) {
            threads.emplace_back([this] { work(); });
        }
        // Collecting runs on this thread and sets stop_ before it returns, which lets the joins
        // below finish.
        const int status = collect();
        for (std::thread& thread : threads) {
            thread.join();
        }
        return status;
    }

  private:
    void work() {
        for (;;) {
            const std::size_t index = next_.fetch_add(1);
            if (index >= count_) {
                return;
            }
            {
                std::unique_lock lock(mutex_);
                // Waits until the entry for this index has been emptied. With a window of 8, file
                // 8 shares entry 0 with file 0 and waits until written_ is 1. The file to be
                // written next always passes, so the workers cannot all block one another.
                advanced_.wait(lock, [&] { return stop_ || index < written_ + window_; });
                if (stop_) {
                    return;
                }
            }
            // Runs outside the lock, so appendRows is called from several threads at once and must
            // allow that.
            FileResult result = runOne(options_.files[index]);
            std::lock_guard lock(mutex_);
            result.done = true;
            results_[index % window_] = std::move(result);
            finished_.notify_all();
        }
    }

    FileResult runOne(const std::string& file) const {
        FileResult result;
        CliOptions options = oneFile_;
        options.file = file;
        try {
            if (outDir_.empty()) {
                // No header here, since collect() writes it once for all the files. With more than
                // one file, each row starts with the file's name.
                result.failure = command_.appendRows(options, result.text, rowPrefix(file));
                return result;
            }
            std::string table(command_.header);
            // A table of its own gets its own header and no file column.
            result.failure = command_.appendRows(options, table, {});
            if (result.failure) {
                return result;
            }
            const std::string path = OutputPathFor(outDir_, file, ".csv");
            // Staging is tried only when the target passes the check; either failure ends in the
            // same message below.
            WriteOutcome written = CheckOutputTargets({path}, {file});
            if (written.ok()) {
                written = StageOutput(path, table, result.staged);
            }
            if (!written.ok()) {
                result.failure = writeFailure(file, written);
            }
        } catch (const std::exception& error) {
            result.text.clear();
            result.failure = "Could not work on " + file + " (" + error.what() + ")";
        }
        return result;
    }

    static std::string writeFailure(const std::string& file, const WriteOutcome& written) {
        return "Could not write the table of " + file + " to " + written.message();
    }

    std::string rowPrefix(const std::string& file) const {
        // The count comes from options_, because oneFile_ has an empty list.
        return options_.files.size() > 1 ? CsvField(file) + ',' : std::string();
    }

    // Writes the results in the order of the files as they become ready; returns the exit
    // status.
    int collect() {
        Progress progress(count_);
        std::size_t failed = 0;
        bool outputFailed = false;
        if (outDir_.empty()) {
            std::string header = options_.files.size() > 1 ? "file," : "";
            header += command_.header;
            outputFailed = !WriteStandardOutput(header);
        }
        // The staged tables not yet in place.
        OutputChunks chunks([&](const std::string& file, const WriteOutcome& outcome) {
            progress.clear();
            PrintError(writeFailure(file, outcome));
        });
        std::unique_lock lock(mutex_);
        while (!outputFailed && written_ < count_) {
            // The wait ends after 100 ms even if no file is finished, so that staged tables which
            // have become due are placed and the progress is refreshed meanwhile.
            finished_.wait_for(lock, std::chrono::milliseconds(100),
                               [&] { return results_[written_ % window_].done; });
            while (written_ < count_ && results_[written_ % window_].done) {
                FileResult result = std::move(results_[written_ % window_]);
                // Moving out does not reset `done`. Left true, it would make the entry look
                // finished for the file one window later.
                results_[written_ % window_] = FileResult();
                ++written_;
                advanced_.notify_all();
                // Printing and placing happen without the lock, so that workers can go on storing
                // results. Reading written_ meanwhile is sound because only this thread changes
                // it.
                lock.unlock();
                if (result.failure) {
                    progress.clear();
                    PrintError(*result.failure);
                    ++failed;
                } else if (!result.staged.path().empty()) {
                    // written_ has already moved on, so the file of this result is the one before
                    // it.
                    failed += chunks.add(std::move(result.staged), options_.files[written_ - 1]);
                } else if (!result.text.empty() && !WriteStandardOutput(result.text)) {
                    outputFailed = true;
                }
                lock.lock();
                if (outputFailed) {
                    break;
                }
            }
            if (!chunks.empty()) {
                lock.unlock();
                failed += chunks.placeIfDue();
                lock.lock();
            }
            progress.show(written_, failed);
        }
        // Set under the lock, so that no worker can miss it between testing its condition and
        // going to sleep. After a failed write to standard output, workers waiting for the window
        // would otherwise never wake, and run() would hang in join.
        stop_ = true;
        advanced_.notify_all();
        lock.unlock();
        // Tables still staged are placed before the exit status is worked out, because their
        // failures count too.
        failed += chunks.place();
        progress.clear();
        if (outputFailed) {
            PrintError("Could not write the result to standard output");
            return kExitFailure;
        }
        return failed == 0 ? kExitOk : kExitFailure;
    }

    const CliOptions& options_;
    const CliOptions oneFile_;  // the options for one of the files, without the list of all
    const TableCommand& command_;
    const std::string outDir_;

    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable finished_;  // a worker has finished a file
    std::condition_variable advanced_;  // a result has been written, or the run stops
    const std::size_t count_;
    std::vector<FileResult> results_;  // file i in entry i % window_
    // Both the number of results taken out and the index of the file due next.
    std::size_t written_ = 0;
    std::size_t window_ = 1;
    bool stop_ = false;
};

}  // namespace

int RunTableCommand(const CliOptions& options, const TableCommand& command) {
    const auto outDir = options.extra.find("--out-dir");
    // A single file for standard output needs no threads. Its text is written only once complete,
    // so a failure leaves standard output empty, without even the header.
    if (outDir == options.extra.end() && options.files.size() == 1) {
        std::string text(command.header);
        if (const auto failure = command.appendRows(options, text, {})) {
            PrintError(*failure);
            return kExitFailure;
        }
        if (!WriteStandardOutput(text)) {
            PrintError("Could not write the result to standard output");
            return kExitFailure;
        }
        return kExitOk;
    }
    if (outDir != options.extra.end()) {
        // The outputs are checked as a whole before any file is worked on, so a problem found here
        // stops the run with no table staged.
        if (const auto problem = CheckBatchOutputs(outDir->second, options.files, ".csv")) {
            PrintError(*problem);
            return kExitFailure;
        }
    }
    // An empty folder name tells TableBatch to send the rows to standard output.
    return TableBatch(options, command, outDir == options.extra.end() ? "" : outDir->second).run();
}

}  // namespace strativa
