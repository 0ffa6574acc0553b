#include "engine/workspace/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace strativa {
namespace {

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
    for (const auto& r : refusals) {
        std::string why;
        EXPECT_EQ(ParseSingle(r.text, why), std::nullopt) << r.text;
        EXPECT_EQ(why, r.fault);
    }
}

}  // namespace
}  // namespace strativa
