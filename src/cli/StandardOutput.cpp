// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StandardOutput.h"

#include <cstdio>

namespace strativa {

// Flushes as well as writes, so an error held back by buffering still reaches the caller.
bool WriteStandardOutput(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush stands first so that it runs even after a short write.
    return std::fflush(stdout) == 0 && written;
}

}  // namespace strativa
