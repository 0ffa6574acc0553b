#include "engine/output/FloatText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

namespace strativa {

namespace {

__extension__ typedef unsigned __int128 u128;  // GCC and Clang: exact products of 128 bits

constexpr int kDigits = 9;  // significant digits, as "%.9g"

// Powers of ten up to 10^38, the largest below 2^128.
constexpr auto kPowersOfTen = [] {
    struct Table {
        u128 value[39];
    } table{};
    u128 power = 1;
    for (int i = 0; i < 39; ++i) {
        table.value[i] = power;
        power *= 10;
    }
    return table;
}();

// Powers of five up to 5^40, for the exact decimal value of m * 2^-f.
constexpr auto kPowersOfFive = [] {
    struct Table {
        u128 value[41];
    } table{};
    u128 power = 1;
    for (int i = 0; i < 41; ++i) {
        table.value[i] = power;
        power *= 5;
    }
    return table;
}();

u128 powerOfTen(int exponent) {
    return kPowersOfTen.value[exponent];
}

int bitLength(u128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// Number of decimal digits of a value that is not zero.
int decimalDigits(u128 value) {
    // bits * log10(2), then one step up where the estimate falls short.
    int digits = (bitLength(value) * 1233 >> 12) + 1;
    if (digits < 39 && value >= powerOfTen(digits)) {
        ++digits;
    }
    if (value < powerOfTen(digits - 1)) {
        --digits;
    }
    return digits;
}

// Divides by 10^exponent, in 64 bits where the value allows.
void divideByPowerOfTen(u128 value, int exponent, u128& quotient, u128& remainder) {
    const u128 divisor = powerOfTen(exponent);
    if ((value >> 64) == 0) {
        const auto v = static_cast<std::uint64_t>(value);
        const auto d = static_cast<std::uint64_t>(divisor);
        quotient = v / d;
        remainder = v % d;
    } else {
        quotient = value / divisor;
        remainder = value % divisor;
    }
}

// Writes the digits of a value of at most nine digits, most significant first.
char* writeDigits(char* out, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + count;
}

// "%.9g" from the significant digits (no trailing zeros, the first not zero) and the decimal
// exponent of the first of them.
char* writeGeneral(char* out, bool negative, const char* digits, int count, int exponent) {
    if (negative) {
        *out++ = '-';
    }
    if (exponent < -4 || exponent >= kDigits) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            for (int i = 1; i < count; ++i) {
                *out++ = digits[i];
            }
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out = writeDigits(out, static_cast<std::uint32_t>(magnitude), 2);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i) {
            *out++ = i < count ? digits[i] : '0';
        }
        if (count > exponent + 1) {
            *out++ = '.';
            for (int i = exponent + 1; i < count; ++i) {
                *out++ = digits[i];
            }
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exponent - 1; ++i) {
            *out++ = '0';
        }
        for (int i = 0; i < count; ++i) {
            *out++ = digits[i];
        }
    }
    return out;
}

// The general routine of the library, exactly "%.9g" for every value.
char* writeByLibrary(char* out, float value) {
    return std::to_chars(out, out + kFloatTextMax, static_cast<double>(value),
                         std::chars_format::general, kDigits)
        .ptr;
}

}  // namespace

void AppendFloat(std::string& text, float value) {
    char buffer[kFloatTextMax];
    text.append(buffer, static_cast<std::size_t>(WriteFloat(buffer, value) - buffer));
}

char* WriteFloat(char* out, float value) {
    // A float is m * 2^e with m below 2^24. Its exact decimal value is N * 10^-f, with
    // N = m * 2^e (f = 0) or N = m * 5^f (e = -f); rounding N to nine significant digits, half
    // to even, gives what printf's "%.9g" writes. N fits 128 bits for every e >= 0 and for
    // -40 <= e, which covers every float from about 1e-5 up; the rest (and infinities and
    // NaN) go to the library's general routine, which computes the same digits more slowly.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint32_t mantissa = bits & 0x7FFFFF;
    if (biased == 0xFF || biased == 0) {
        if (biased == 0 && mantissa == 0) {
            if (negative) {
                *out++ = '-';
            }
            *out++ = '0';
            return out;
        }
        return writeByLibrary(out, value);
    }
    mantissa |= 0x800000;
    int exponent = biased - 150;
    if (exponent < 0) {
        const int shift = std::min(std::countr_zero(mantissa), -exponent);
        mantissa >>= shift;
        exponent += shift;
    }
    if (exponent < -40) {
        return writeByLibrary(out, value);
    }

    u128 n = mantissa;
    int fraction = 0;  // decimal places of n
    if (exponent >= 0) {
        n <<= exponent;
    } else {
        fraction = -exponent;
        n *= kPowersOfFive.value[fraction];
    }
    int count = decimalDigits(n);
    int decimalExponent = count - 1 - fraction;
    auto significant = static_cast<std::uint64_t>(n);
    if (count > kDigits) {
        const int drop = count - kDigits;
        u128 quotient = 0;
        u128 remainder = 0;
        divideByPowerOfTen(n, drop, quotient, remainder);
        significant = static_cast<std::uint64_t>(quotient);
        const u128 half = 5 * powerOfTen(drop - 1);
        if (remainder > half || (remainder == half && (significant & 1) != 0)) {
            ++significant;
            if (significant == 1'000'000'000) {
                significant = 100'000'000;
                ++decimalExponent;
            }
        }
        count = kDigits;
    }
    while (significant % 10 == 0) {
        significant /= 10;
        --count;
    }
    char digits[kDigits];
    writeDigits(digits, static_cast<std::uint32_t>(significant), count);
    return writeGeneral(out, negative, digits, count, decimalExponent);
}

char* WriteShortestFloat(char* out, float value) {
    char* const end = out + kShortestFloatTextMax;
    const float magnitude = value < 0.0f ? -value : value;
    // Plain decimals where people read them at a glance; the exponent form for the rest,
    // where a plain text would run to many zeros.
    const bool plain = magnitude == 0.0f || (magnitude >= 1e-4f && magnitude < 1e15f);
    const std::to_chars_result written = std::to_chars(
        out, end, value, plain ? std::chars_format::fixed : std::chars_format::scientific);
    return written.ptr;
}

std::string ShortestFloatText(float value) {
    char buffer[kShortestFloatTextMax];
    return std::string(buffer, WriteShortestFloat(buffer, value));
}

}  // namespace strativa
