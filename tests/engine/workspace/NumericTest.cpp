// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/Numeric.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/workspace/RuntimeError.h"

namespace strativa {
namespace {

// The -0.0 line compares with ==, so it holds for a zero of either sign.
TEST(NumericTest, ToSingleStoresTheNearestFloat) {
    EXPECT_EQ(toSingle(3.28084), 3.28084f);
    EXPECT_EQ(toSingle(0.1), 0.1f);
    EXPECT_EQ(toSingle(-0.0), 0.0f);
    EXPECT_EQ(toSingle(1e-50), 0.0f);  // underflow is the nearest float, not an overflow
}

// Infinity and NaN raise the same Overflow kind as a finite value beyond the range. The largest
// float itself must still pass, so the limit is inclusive.
TEST(NumericTest, ToSingleRaisesWhenTheValueDoesNotFit) {
    for (const double value : {1e39, -1e39, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        try {
            toSingle(value);
            ADD_FAILURE() << value << " was stored";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), RuntimeError::Kind::Overflow);
        }
    }
    EXPECT_EQ(toSingle(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
}

// The range applies to the rounded value: 32767.4 becomes 32767 and fits, while 32767.5 is a tie
// that goes to the even 32768 and raises.
TEST(NumericTest, ToInt16RoundsHalfToEven) {
    EXPECT_EQ(toInt16(1.5), 2);
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(-2.5), -2);
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(-32768.0), -32768);
    EXPECT_THROW(toInt16(32767.5), RuntimeError);
    EXPECT_THROW(toInt16(std::numeric_limits<double>::quiet_NaN()), RuntimeError);
}

// Here too the range applies after rounding, so 32767.99 fits as 32767. Rounding is towards minus
// infinity, not towards zero: -0.5 gives -1.
TEST(NumericTest, FloorToInt16RoundsDown) {
    EXPECT_EQ(floorToInt16(2.99), 2);
    EXPECT_EQ(floorToInt16(-0.5), -1);
    EXPECT_EQ(floorToInt16(32767.99), 32767);
    EXPECT_THROW(floorToInt16(32768.0), RuntimeError);
}

// 1e10 + 0.5 is exact in a double, so it is a true tie and goes to the even 1e10, far beyond 16
// bits.
TEST(NumericTest, RoundHalfEvenHasNoRangeLimit) {
    EXPECT_EQ(roundHalfEven(0.5), 0.0);
    EXPECT_EQ(roundHalfEven(1e10 + 0.5), 1e10);
}

}  // namespace
}  // namespace strativa
