// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>

namespace strativa {

// The progress line of a run over many files, on standard error: shown only when that is a
// terminal and the run has taken longer than a second, and cleared before any other line is
// written there, so that messages and results are never mixed with it.
class Progress {
  public:
    explicit Progress(std::size_t total);

    // "strativa-cli: 120 of 2000 files done" (", 3 failed" when some have).
    void show(std::size_t finished, std::size_t failed);
    void clear();

  private:
    std::size_t total_;
    bool enabled_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    bool shown_ = false;
};

}  // namespace strativa
