// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A broken promise of the program stops the fuzzer at once, naming the condition and its line,
// so libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace strativa::fuzz {

[[noreturn]] inline void BrokenPromise(const char* target, const char* what, int line) {
    std::fprintf(stderr, "%s: broken promise at line %d: %s\n", target, line, what);
    std::abort();
}

}  // namespace strativa::fuzz

// FUZZ_TARGET_NAME names the fuzz target in the message; each target defines it first.
#define FUZZ_FAIL(what) ::strativa::fuzz::BrokenPromise(FUZZ_TARGET_NAME, what, __LINE__)

#define EXPECT_PROMISE(condition)  \
    do {                           \
        if (!(condition)) {        \
            FUZZ_FAIL(#condition); \
        }                          \
    } while (false)
