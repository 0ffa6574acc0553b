// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work spread over every processor the process may use, as the batch runs and a site's loading
// do it: one thread per processor, each taking the next item until none is left.

#include <atomic>
#include <cstddef>
#include <functional>

namespace strativa {

// The processors the process may run on (its affinity), at least one.
unsigned UsableProcessors();

// Calls work(i) for every i below count on up to UsableProcessors() threads at once (at most one
// per item), then returns. After each item `progress` (when set) is called with how many are
// done, from one thread at a time. Once `cancel` (when given) is set no further item is begun;
// returns false when some were left undone that way. work must not throw.
bool ForEachInParallel(std::size_t count, const std::function<void(std::size_t index)>& work,
                       const std::function<void(std::size_t done)>& progress = {},
                       const std::atomic<bool>* cancel = nullptr);

}  // namespace strativa
