// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "engine/reading/detail/LineReader.h"
#include "engine/reading/detail/TextFields.h"

namespace strativa {
namespace {

// A file of more than 2^31 lines (a few gigabytes of line ends) is counted on, not wrapped
// round to a negative line number in the messages.
TEST(LineNumbers, GoPastTwoToTheThirtyOne) {
    static_assert(
        std::is_same_v<decltype(std::declval<const LineReader&>().lineNumber()), std::int64_t>);
    EXPECT_EQ(AtLine(std::int64_t{1} << 31, "not a number"), "line 2147483648: not a number");
    EXPECT_EQ(AtLine((std::int64_t{1} << 32) + 59, "x"), "line 4294967355: x");
}

}  // namespace
}  // namespace strativa
