// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace strativa {

unsigned UsableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    unsigned processors = 0;
    // When the call fails, processors stays 0 and the fallback below decides.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        processors = static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    if (processors == 0) {
        // hardware_concurrency may return 0 when the number is unknown, hence the floor of one.
        processors = std::max(1u, std::thread::hardware_concurrency());
    }
    return processors;
}

bool ForEachInParallel(std::size_t count, const std::function<void(std::size_t index)>& work,
                       const std::function<void(std::size_t done)>& progress,
                       const std::atomic<bool>* cancel) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    std::mutex progressMutex;
    std::size_t done = 0;
    const auto run = [&] {
        for (;;) {
            if (cancel != nullptr && cancel->load()) {
                stopped = true;
                return;
            }
            // The atomic increment gives an index to one thread alone. At the end each thread that
            // was not cancelled draws one index at or past count and leaves.
            const std::size_t index = next.fetch_add(1);
            if (index >= count) {
                return;
            }
            work(index);
            // The lock is held during the progress call, so the numbers reported rise one by one.
            std::lock_guard lock(progressMutex);
            ++done;
            if (progress) {
                progress(done);
            }
        }
    };
    // The calling thread is one of the workers, so the loop below starts at 1. A count of 0 gives
    // one worker, which finds nothing to do.
    const auto workers = static_cast<unsigned>(
        std::min<std::size_t>(UsableProcessors(), std::max<std::size_t>(count, 1)));
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) {
        threads.emplace_back(run);
    }
    run();
    for (std::thread& thread : threads) {
        thread.join();
    }
    // A cancel noticed after the last item was finished still returns true. After the joins done
    // can be read without the lock.
    return !stopped || done == count;
}

}  // namespace strativa
