#include "engine/workspace/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace strativa {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that a float holds exactly (5^10 < 2^24).
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int kMaxExactPower = 10;
constexpr std::uint64_t kMaxExactDigits = std::uint64_t{1} << 24;

// The value of a number text whose digits, taken as a whole number, and whose power of ten
// are both exact floats: then one multiplication or division, rounded once, gives the nearest
// float of the text, the value from_chars gives (the common case of a sounding file's
// values: "-5.0000E-03", "12.75"). nullopt for every other text, numbers or not; one pass.
std::optional<float> ExactSingle(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t digits = 0;
    int power = 0;
    bool anyDigit = false;
    for (; p != end && isDigit(*p); ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        anyDigit = true;
        if (digits > kMaxExactDigits) {
            return std::nullopt;
        }
    }
    if (p != end && *p == '.') {
        for (++p; p != end && isDigit(*p); ++p) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            --power;
            anyDigit = true;
            if (digits > kMaxExactDigits || power < -2 * kMaxExactPower) {
                return std::nullopt;
            }
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end) {
            return std::nullopt;
        }
        int exponent = 0;
        for (; p != end && isDigit(*p); ++p) {
            exponent = exponent * 10 + (*p - '0');
            if (exponent > 4 * kMaxExactPower) {
                return std::nullopt;
            }
        }
        power += negativeExponent ? -exponent : exponent;
    }
    if (p != end || power > kMaxExactPower || power < -kMaxExactPower) {
        return std::nullopt;
    }
    const float whole = static_cast<float>(digits);
    const float value =
        power >= 0 ? whole * kExactPowersOfTen[power] : whole / kExactPowersOfTen[-power];
    return negative ? -value : value;
}

}  // namespace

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

std::optional<float> ParseSingle(std::string_view text, std::string& fault) {
    if (const std::optional<float> exact = ExactSingle(text)) {
        return exact;
    }
    if (!IsNumberText(text)) {
        float probe = 0.0f;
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

}  // namespace strativa
