// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace strativa {

namespace {

// Turns number texts into floats and doubles, whatever the locale, and says why a float text is
// refused. ReadSingle first tries ScanExactSingle, whose result counts only if it stops at the end
// of the text; otherwise ParseOtherSingle checks the syntax with IsNumberText and leaves the
// rounding to std::from_chars. ParseNumberText makes the same check for doubles, but has no short
// path and gives no reason. The syntax check comes first because from_chars by itself also takes
// words such as inf and nan.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that a float holds exactly (5^10 < 2^24).
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int kMaxExactPower = 10;
// Every whole number up to and including 2^24 is an exact float; above it some are not, and the
// single rounding would be lost.
constexpr std::uint64_t kMaxExactDigits = std::uint64_t{1} << 24;

}  // namespace

const char* ScanExactSingle(const char* p, const char* end, float& result) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Up to 19 digits fit the 64 bits; a longer number is left to the full reading (and it
    // is no exact float unless most of its digits are leading zeros).
    std::uint64_t digits = 0;
    const char* const first = p;
    for (; p != end && isDigit(*p); ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    auto count = p - first;
    int power = 0;
    if (p != end && *p == '.') {
        const char* const point = ++p;
        for (; p != end && isDigit(*p); ++p) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        // The point only shifts the power: "12.75" gives digits 1275 and power -2, and so 1275 /
        // 100.
        power = -static_cast<int>(p - point);
        count += p - point;
    }
    // `digits` may have wrapped around beyond 19 digits, so its value means something only
    // together with the count test.
    if (count == 0 || count > 19 || digits > kMaxExactDigits) {
        return nullptr;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end || !isDigit(*p)) {
            return nullptr;
        }
        int exponent = 0;
        for (; p != end && isDigit(*p); ++p) {
            exponent = exponent * 10 + (*p - '0');
            // Stops before the int can overflow. The limit lies above kMaxExactPower because
            // fraction digits can offset an exponent: "0.000000000001e15" has power -12 + 15 = 3.
            // With at most 19 fraction digits, an exponent over 40 could never come back into
            // range.
            if (exponent > 4 * kMaxExactPower) {
                return nullptr;
            }
        }
        power += negativeExponent ? -exponent : exponent;
    }
    if (power > kMaxExactPower || power < -kMaxExactPower) {
        return nullptr;
    }
    const float whole = static_cast<float>(digits);
    // Negative powers divide by an exact power of ten, since 0.1 and its like are not exact
    // floats. "-5.0000E-03" has digits 50000 and power -4 - 3 = -7, so 50000 / 1e7 is rounded
    // once.
    const float value =
        power >= 0 ? whole * kExactPowersOfTen[power] : whole / kExactPowersOfTen[-power];
    result = negative ? -value : value;
    return p;
}

std::optional<double> ParseNumberText(std::string_view text) {
    if (!IsNumberText(text)) {
        return std::nullopt;
    }
    // from_chars takes no leading '+'.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    // The finished pointer must be the end of the text, so that no number is taken from a mere
    // prefix.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) {
        return std::nullopt;  // out of range leaves `value` as it was
    }
    return value;
}

bool IsNumberText(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Counted on both sides of the point together, so "5." and ".5" pass while "." and "-" do not.
    std::size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return i == text.size();
}

namespace {

// Every text the exact short form does not cover, numbers or not: the nearest float through
// from_chars, or why there is none. Kept apart so that the common case stays a small leaf.
[[gnu::noinline]] std::optional<float> ParseOtherSingle(std::string_view text, std::string& fault) {
    if (!IsNumberText(text)) {
        float probe = 0.0f;
        // Run only to choose the message: a text such as "inf" reads as a value that is not
        // finite, other words do not read at all.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), probe);
        if (error == std::errc() && end == text.data() + text.size() && !std::isfinite(probe)) {
            fault = "value '" + std::string(text) + "' is not a finite number";
        } else {
            fault = "value '" + std::string(text) + "' is not a number";
        }
        return std::nullopt;
    }
    // from_chars takes a minus sign but not a plus sign.
    std::string_view digits = text;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Covers both ends of the range: "1e60" is too large and "1e-60" too small for a float.
    if (error == std::errc::result_out_of_range) {
        fault = "value '" + std::string(text) + "' does not fit a single-precision number";
        return std::nullopt;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        fault = "value '" + std::string(text) + "' is not a number";
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool ReadSingle(std::string_view text, float& value, std::string& fault) {
    const char* const end = text.data() + text.size();
    // For "12abc" the scan stops after the 2 and has already set `value`, so callers may use
    // `value` only when the result is true.
    if (ScanExactSingle(text.data(), end, value) == end) {
        return true;
    }
    const std::optional<float> other = ParseOtherSingle(text, fault);
    if (other) {
        value = *other;
    }
    return other.has_value();
}

}  // namespace strativa
