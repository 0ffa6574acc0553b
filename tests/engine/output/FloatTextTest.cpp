// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace strativa {
namespace {

std::string Appended(float value) {
    std::string text = "x";
    AppendFloat(text, value);
    return text.substr(1);
}

// The form as the C++ library writes it (std::to_chars's shortest round trip, plain from 1e-4
// up to below 1e7), which the writer's own arithmetic must give byte for byte.
std::string LibraryText(float value) {
    char text[64];
    const float magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0f || (magnitude >= 1e-4f && magnitude < 1e7f);
    const auto written =
        plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
              : std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Every text is the library's, byte for byte, reads back (with strtof, the C library's own
// reading) to the same float, is no longer than it may be, and is no longer than printf's
// "%.9g" (the text written before).
void ExpectReadsBackShortest(const std::vector<float>& values) {
    int differences = 0;
    for (const float value : values) {
        const std::string text = Appended(value);
        if (const std::string library = LibraryText(value);
            text != library && ++differences <= 10) {
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value) << ": '"
                          << text << "' where the library writes '" << library << "'";
        }
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.9g", static_cast<double>(value));
        const float back = std::strtof(text.c_str(), nullptr);
        const bool same = std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value);
        // A plain decimal near 10^-4 may be longer than the exponent form, never much.
        if ((!same || text.size() > std::string(printed).size() + 4) && ++differences <= 10) {
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value) << ": '"
                          << text << "' reads back as " << back << ", printf gives '" << printed
                          << "'";
        }
        ASSERT_LE(text.size(), static_cast<std::size_t>(kFloatTextMax));
    }
    EXPECT_EQ(differences, 0);
}

TEST(FloatTextTest, ReadsBackToTheSameFloatForRandomBitPatterns) {
    std::mt19937 random(20261218);  // a fixed seed: the same values in every run
    std::vector<float> values;
    while (values.size() < 2'000'000) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    ExpectReadsBackShortest(values);
}

TEST(FloatTextTest, ReadsBackToTheSameFloatForPowersOfTenSubnormalsAndExtremes) {
    using Limits = std::numeric_limits<float>;
    std::vector<float> values{0.0f, -0.0f, Limits::min(), Limits::max(), Limits::lowest(),
                              Limits::denorm_min(), Limits::epsilon(), 1.0f, 0.1f, 0.2f, 21.9f,
                              1e-5f, 1e-4f, 123456789.0f, 999999999.0f, 0.000123456789f,
                              // Whole numbers from 2^24 up, written in full where the plain
                              // form is no longer than the exponent form (123456792, not
                              // 123456790), and where the two are as long.
                              16777216.0f, 16777218.0f, 123456792.0f, 1.23456795e11f,
                              9.99999979e13f, 1.00000002e14f, 4.2949673e9f,
                              // Around the ends of the plain range and halfway cases.
                              9.99999975e-5f, 9999999.5f, 0.3f, 2.5e-45f, 3.4028235e38f, 8388608.5f,
                              33554432.0f};
    // Every power of ten a float can come near, with its neighbours on both sides, where
    // the switch between fixed and exponent notation and the rounding of the ninth digit lie.
    for (int exponent = -45; exponent <= 38; ++exponent) {
        const float power = std::strtof(("1e" + std::to_string(exponent)).c_str(), nullptr);
        float below = power;
        float above = power;
        for (int step = 0; step < 64; ++step) {
            values.push_back(below);
            values.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, Limits::infinity());
        }
    }
    // The subnormals: the smallest ones, and a stride through all of them.
    for (std::uint32_t bits = 1; bits < 0x0080'0000u; bits = bits < 4096 ? bits + 1 : bits + 997) {
        values.push_back(std::bit_cast<float>(bits));
    }
    // The largest floats.
    for (std::uint32_t bits = 0x7f7f'ffffu; bits > 0x7f7f'0000u; --bits) {
        values.push_back(std::bit_cast<float>(bits));
    }
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i) {
        values.push_back(-values[i]);
    }
    ExpectReadsBackShortest(values);
}

TEST(FloatTextTest, WritesTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{0.03f, "0.03"}, Case{0.0299999993f, "0.03"}, Case{12.5f, "12.5"},
          Case{100000.0f, "100000"}, Case{0.0f, "0"}, Case{-0.0f, "-0"}, Case{1e-4f, "0.0001"},
          Case{1e-5f, "1e-05"}, Case{3.28084f, "3.28084"}, Case{1e7f, "1e+07"},
          Case{9999999.0f, "9999999"}, Case{-1.17549435e-38f, "-1.1754944e-38"}}) {
        EXPECT_EQ(ShortestFloatText(c.value), c.text);
    }
    std::string text = "1,";
    AppendFloat(text, 0.2f);
    AppendFloat(text, 1e10f);
    EXPECT_EQ(text, "1,0.21e+10");
}

}  // namespace
}  // namespace strativa
