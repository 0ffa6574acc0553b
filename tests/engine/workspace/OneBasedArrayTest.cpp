// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/OneBasedArray.h"

#include <gtest/gtest.h>

namespace strativa {
namespace {

// Index i is element i - 1 of data(), so values(3) is data()[2]. The untouched element 2 shows
// that a new array starts at zero.
TEST(OneBasedArrayTest, IndexesFromOneToSize) {
    OneBasedArray<float> values(3);
    values(1) = 1.5f;
    values(3) = 3.5f;
    EXPECT_EQ(values.size(), 3);
    EXPECT_EQ(values(1), 1.5f);
    EXPECT_EQ(values(2), 0.0f);
    EXPECT_EQ(values.data()[2], 3.5f);
}

// Index 4 is the first past the end of three elements. Reading through the const view must raise
// as writing does, and a default-constructed array has no valid index, not even 1.
TEST(OneBasedArrayTest, AccessOutsideTheRangeRaisesTheRunTimeError) {
    OneBasedArray<float> values(3);
    const OneBasedArray<float>& view = values;
    for (const int index : {0, -1, 4}) {
        try {
            values(index) = 1.0f;
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), RuntimeError::Kind::Subscript);
        }
        EXPECT_THROW(static_cast<void>(view(index)), RuntimeError);
    }
    EXPECT_THROW(static_cast<void>(OneBasedArray<float>()(1)), RuntimeError);
}

// Nothing survives a resize: the 7 at index 2 is gone although the new array is longer. A negative
// size raises.
TEST(OneBasedArrayTest, AssignReplacesTheContentsByZeros) {
    OneBasedArray<int> values(2);
    values(2) = 7;
    values.assign(4);
    EXPECT_EQ(values, OneBasedArray<int>(4));
    EXPECT_THROW(values.assign(-1), RuntimeError);
}

}  // namespace
}  // namespace strativa
