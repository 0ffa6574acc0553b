// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace strativa {
namespace {

// Checks how number texts are judged and read: IsNumberText says yes or no, ParseSingle gives a
// float or writes the reason into its second argument, and ParseNumberText gives a double or
// nothing. Short tables pin the accepted syntax and the wording of refusals. The last test then
// compares ParseSingle with std::from_chars on chosen edge cases and on many generated texts.
TEST(NumberText, OneSyntaxForEveryNumberAPersonOrAFileGives) {
    for (const char* number :
         {"50", "-0.5", "+2", "5.", ".5", "1e-3", "2.5E+4", "007", "-.5e2", "0"}) {
        EXPECT_TRUE(IsNumberText(number)) << number;
    }
    for (const char* text : {"", "-", "+", ".", "1e", "1e+", "e5", "1,5", " 5", "5 ", "+-1",
                             "1.2.3", "0x1A", "inf", "-inf", "nan", "1e5.0", "٣"}) {
        EXPECT_FALSE(IsNumberText(text)) << text;
    }
}

TEST(NumberText, ReadsTheNearestFloatOrSaysWhyNot) {
    // The reads that succeed share this string, so the check after them shows that none of them
    // left a reason in it.
    std::string fault;
    EXPECT_EQ(ParseSingle("+50", fault), 50.0f);
    EXPECT_EQ(ParseSingle("0.1", fault), 0.1f);
    EXPECT_EQ(ParseSingle("-2.5e-1", fault), -0.25f);
    EXPECT_EQ(ParseSingle("3.4028234e38", fault), std::numeric_limits<float>::max());
    EXPECT_EQ(fault, "");

    const struct {
        const char* text;
        const char* fault;
    } refusals[] = {
        {"fifty", "value 'fifty' is not a number"},
        {"1,5", "value '1,5' is not a number"},
        {"inf", "value 'inf' is not a finite number"},
        {"NaN", "value 'NaN' is not a finite number"},
        {"1e39", "value '1e39' does not fit a single-precision number"},
        {"-1e-50", "value '-1e-50' does not fit a single-precision number"},
    };
    // A number outside the range of float is refused, not turned into infinity or zero: 1e39 is
    // above the largest float, about 3.4e38, and 1e-50 is below the smallest subnormal, about
    // 1.4e-45.
    for (const auto& r : refusals) {
        std::string why;
        EXPECT_EQ(ParseSingle(r.text, why), std::nullopt) << r.text;
        EXPECT_EQ(why, r.fault);
    }
}

TEST(NumberText, ReadsADoubleOfTheSameSyntax) {
    EXPECT_EQ(ParseNumberText("+0.75"), 0.75);
    EXPECT_EQ(ParseNumberText("-1.5e1"), -15.0);
    EXPECT_EQ(ParseNumberText("0.1"), 0.1);
    for (const char* text : {"", "+", "0,8", " 1", "inf", "nan", "1e400", "0x10"}) {
        EXPECT_EQ(ParseNumberText(text), std::nullopt) << text;
    }
}

// Values within and just beyond the short exact forms (up to 2^24 as digits, powers of ten up
// to 10 either way) read as the very float std::from_chars gives, bit for bit, signed zeros
// included.
TEST(NumberText, ReadsEveryValueAsTheNearestFloatBitForBit) {
    std::uint64_t state = 12345;
    // The fixed seed gives the same texts on every run, so a failure can be repeated. The upper
    // bits are used because the low bits of such a generator repeat after short periods. `below`
    // must not be zero.
    const auto next = [&state](std::uint64_t below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % below;
    };
    // 16777217 is 2^24 + 1, halfway between two floats, and reads as the even one, 16777216.
    std::vector<std::string> texts = {
        "16777216", "16777217", "16777215e-10", "1e10", "1e11", "1e-10", "1e-11", "-0", "-0.0e5",
        "0e99", "3e38", "0.0000000001", "999999999", ".5", "5.", "+.25E+1",
        "0000000000000000000000012.5",
        // Eight digits and more at a time, either side of the
        // point, and more than 64 bits of digits.
        "12345678", "1234567.8", "0.12345678", "00000000.00001234", "16777216.00000000",
        "123456789012345678901", "1.23456789012345678901", "000000000000000001.5e1"};
    for (int n = 0; n < 200000; ++n) {
        std::string text = next(3) == 0 ? "-" : next(8) == 0 ? "+" : "";
        const int length = 1 + static_cast<int>(next(10));
        // The point may fall past the last digit, which leaves it out: with length 3, 0 gives
        // ".ddd", 2 gives "dd.d", and 3 or 4 give "ddd".
        const int point = static_cast<int>(next(static_cast<std::uint64_t>(length) + 2));
        for (int k = 0; k < length; ++k) {
            if (k == point) {
                text += '.';
            }
            text += static_cast<char>('0' + next(10));
        }
        if (next(2) == 0) {
            text += next(2) == 0 ? 'e' : 'E';
            text += next(3) == 0 ? "-" : next(2) == 0 ? "+" : "";
            // Ten digits with exponents up to 15 stay between about 1e-25 and 1e25 unless they are
            // zero, so std::from_chars never reports a range error here.
            text += std::to_string(next(16));
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // std::from_chars takes a leading minus but no plus, so the plus is skipped for the
        // reference value.
        const std::string_view digits =
            text.front() == '+' ? std::string_view(text).substr(1) : std::string_view(text);
        float expected = 0.0f;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        ASSERT_EQ(error, std::errc()) << text;
        ASSERT_EQ(end, digits.data() + digits.size()) << text;
        std::string fault;
        const std::optional<float> read = ParseSingle(text, fault);
        ASSERT_TRUE(read.has_value()) << text << ": " << fault;
        // Bytes are compared because == holds between 0 and -0.
        ASSERT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0)
            << text << ": " << *read << " instead of " << expected;
    }
}

}  // namespace
}  // namespace strativa
