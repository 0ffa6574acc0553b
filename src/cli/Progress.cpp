// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Progress.h"

#include <unistd.h>

#include <cstdio>

namespace strativa {

Progress::Progress(std::size_t total)
    : total_(total),
      enabled_(::isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

void Progress::show(std::size_t finished, std::size_t failed) {
    const auto now = std::chrono::steady_clock::now();
    // Shown after the first second, then redrawn at most ten times a second.
    if (!enabled_ || now - start_ < std::chrono::seconds(1) ||
        (shown_ && now - lastShown_ < std::chrono::milliseconds(100) && finished < total_)) {
        return;
    }
    lastShown_ = now;
    // Back to the start of the line, the new text, and the rest of the old one erased.
    if (failed == 0) {
        std::fprintf(stderr, "\rstrativa-cli: %zu of %zu files done\x1b[K", finished, total_);
    } else {
        std::fprintf(stderr, "\rstrativa-cli: %zu of %zu files done, %zu failed\x1b[K", finished,
                     total_, failed);
    }
    std::fflush(stderr);
    shown_ = true;
}

void Progress::clear() {
    if (shown_) {
        std::fputs("\r\x1b[K", stderr);
        shown_ = false;
    }
}

}  // namespace strativa
