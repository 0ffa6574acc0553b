// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/FloatText.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace strativa {

namespace {

// The shortest decimal that reads back to a float, by the method of U. Adams ("Ryū: fast
// float-to-string conversion", PLDI 2018) for single precision: the float's rounding
// interval is scaled by a power of ten held in 64 bits, and digits are removed while the
// interval still holds a number with fewer digits. 32 x 64-bit products only.

// Bits of the scaled powers of five below.
constexpr int kPow5InverseBits = 59;
constexpr int kPow5Bits = 61;

// 2^(bits(5^i) - 1 + kPow5InverseBits) / 5^i, rounded up, for i = 0..30; and 5^i scaled to
// kPow5Bits bits (rounded down), for i = 0..46.
constexpr std::uint64_t kPow5InvSplit[31] = {
    576460752303423489u, 461168601842738791u, 368934881474191033u, 295147905179352826u,
    472236648286964522u, 377789318629571618u, 302231454903657294u, 483570327845851670u,
    386856262276681336u, 309485009821345069u, 495176015714152110u, 396140812571321688u,
    316912650057057351u, 507060240091291761u, 405648192073033409u, 324518553658426727u,
    519229685853482763u, 415383748682786211u, 332306998946228969u, 531691198313966350u,
    425352958651173080u, 340282366920938464u, 544451787073501542u, 435561429658801234u,
    348449143727040987u, 557518629963265579u, 446014903970612463u, 356811923176489971u,
    570899077082383953u, 456719261665907162u, 365375409332725730u,
};
constexpr std::uint64_t kPow5Split[47] = {
    1152921504606846976u, 1441151880758558720u, 1801439850948198400u, 2251799813685248000u,
    1407374883553280000u, 1759218604441600000u, 2199023255552000000u, 1374389534720000000u,
    1717986918400000000u, 2147483648000000000u, 1342177280000000000u, 1677721600000000000u,
    2097152000000000000u, 1310720000000000000u, 1638400000000000000u, 2048000000000000000u,
    1280000000000000000u, 1600000000000000000u, 2000000000000000000u, 1250000000000000000u,
    1562500000000000000u, 1953125000000000000u, 1220703125000000000u, 1525878906250000000u,
    1907348632812500000u, 1192092895507812500u, 1490116119384765625u, 1862645149230957031u,
    1164153218269348144u, 1455191522836685180u, 1818989403545856475u, 2273736754432320594u,
    1421085471520200371u, 1776356839400250464u, 2220446049250313080u, 1387778780781445675u,
    1734723475976807094u, 2168404344971008868u, 1355252715606880542u, 1694065894508600678u,
    2117582368135750847u, 1323488980084844279u, 1654361225106055349u, 2067951531382569187u,
    1292469707114105741u, 1615587133892632177u, 2019483917365790221u,
};

// Bits of 5^e (1 for e = 0), for 0 <= e <= 3528.
int pow5Bits(int e) {
    return static_cast<int>((static_cast<std::uint32_t>(e) * 1217359u) >> 19) + 1;
}

// floor(log10(2^e)) and floor(log10(5^e)), for 0 <= e <= 1650 and 0 <= e <= 2620.
std::uint32_t log10Pow2(int e) {
    return (static_cast<std::uint32_t>(e) * 78913u) >> 18;
}
std::uint32_t log10Pow5(int e) {
    return (static_cast<std::uint32_t>(e) * 732923u) >> 20;
}

bool multipleOfPowerOf5(std::uint32_t value, std::uint32_t p) {
    std::uint32_t count = 0;
    while (value % 5 == 0) {
        value /= 5;
        ++count;
    }
    return count >= p;
}

bool multipleOfPowerOf2(std::uint32_t value, std::uint32_t p) {
    return (value & ((1u << p) - 1)) == 0;
}

// (m * factor) >> shift, for shift > 32, from two 32 x 32-bit products.
std::uint32_t mulShift(std::uint32_t m, std::uint64_t factor, int shift) {
    const std::uint64_t low = static_cast<std::uint64_t>(m) * static_cast<std::uint32_t>(factor);
    const std::uint64_t high = static_cast<std::uint64_t>(m) * (factor >> 32);
    return static_cast<std::uint32_t>(((low >> 32) + high) >> (shift - 32));
}

struct Decimal {
    std::uint32_t digits;  // at most 9 of them
    int exponent;          // the value is digits * 10^exponent
};

// The shortest decimal of a positive, finite, nonzero float given by its bits.
Decimal shortestDecimal(std::uint32_t bits) {
    constexpr int kMantissaBits = 23;
    constexpr int kBias = 127;
    const std::uint32_t mantissa = bits & ((1u << kMantissaBits) - 1);
    const std::uint32_t biased = bits >> kMantissaBits;
    const int e2 = (biased == 0 ? 1 : static_cast<int>(biased)) - kBias - kMantissaBits - 2;
    const std::uint32_t m2 = biased == 0 ? mantissa : (1u << kMantissaBits) | mantissa;
    const bool acceptBounds = (m2 & 1) == 0;

    // The interval of the decimals that read back to the float, four times over.
    const std::uint32_t mv = 4 * m2;
    const std::uint32_t mp = 4 * m2 + 2;
    const std::uint32_t mmShift = mantissa != 0 || biased <= 1 ? 1 : 0;
    const std::uint32_t mm = 4 * m2 - 1 - mmShift;

    std::uint32_t vr = 0;
    std::uint32_t vp = 0;
    std::uint32_t vm = 0;
    int e10 = 0;
    bool vmIsTrailingZeros = false;
    bool vrIsTrailingZeros = false;
    std::uint32_t lastRemovedDigit = 0;
    if (e2 >= 0) {
        const std::uint32_t q = log10Pow2(e2);
        e10 = static_cast<int>(q);
        const int k = kPow5InverseBits + pow5Bits(static_cast<int>(q)) - 1;
        const int i = -e2 + static_cast<int>(q) + k;
        vr = mulShift(mv, kPow5InvSplit[q], i);
        vp = mulShift(mp, kPow5InvSplit[q], i);
        vm = mulShift(mm, kPow5InvSplit[q], i);
        if (q != 0 && (vp - 1) / 10 <= vm / 10) {
            // One removed digit is needed even when no digit is removed below.
            const int l = kPow5InverseBits + pow5Bits(static_cast<int>(q - 1)) - 1;
            lastRemovedDigit =
                mulShift(mv, kPow5InvSplit[q - 1], -e2 + static_cast<int>(q) - 1 + l) % 10;
        }
        if (q <= 9) {
            // At most one of mp, mv and mm is a multiple of 5.
            if (mv % 5 == 0) {
                vrIsTrailingZeros = multipleOfPowerOf5(mv, q);
            } else if (acceptBounds) {
                vmIsTrailingZeros = multipleOfPowerOf5(mm, q);
            } else {
                vp -= multipleOfPowerOf5(mp, q) ? 1 : 0;
            }
        }
    } else {
        const std::uint32_t q = log10Pow5(-e2);
        e10 = static_cast<int>(q) + e2;
        const int i = -e2 - static_cast<int>(q);
        const int k = pow5Bits(i) - kPow5Bits;
        int j = static_cast<int>(q) - k;
        vr = mulShift(mv, kPow5Split[i], j);
        vp = mulShift(mp, kPow5Split[i], j);
        vm = mulShift(mm, kPow5Split[i], j);
        if (q != 0 && (vp - 1) / 10 <= vm / 10) {
            j = static_cast<int>(q) - 1 - (pow5Bits(i + 1) - kPow5Bits);
            lastRemovedDigit = mulShift(mv, kPow5Split[i + 1], j) % 10;
        }
        if (q <= 1) {
            // mv = 4 * m2 has at least two trailing zero bits; mm = mv - 1 - mmShift has one
            // exactly when mmShift is 1; mp = mv + 2 has at least one.
            vrIsTrailingZeros = true;
            if (acceptBounds) {
                vmIsTrailingZeros = mmShift == 1;
            } else {
                --vp;
            }
        } else if (q < 31) {
            vrIsTrailingZeros = multipleOfPowerOf2(mv, q - 1);
        }
    }

    int removed = 0;
    std::uint32_t output = 0;
    if (vmIsTrailingZeros || vrIsTrailingZeros) {
        // The rare case of an exact decimal at an end of the interval or at the float.
        while (vp / 10 > vm / 10) {
            vmIsTrailingZeros &= vm % 10 == 0;
            vrIsTrailingZeros &= lastRemovedDigit == 0;
            lastRemovedDigit = vr % 10;
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++removed;
        }
        if (vmIsTrailingZeros) {
            while (vm % 10 == 0) {
                vrIsTrailingZeros &= lastRemovedDigit == 0;
                lastRemovedDigit = vr % 10;
                vr /= 10;
                vp /= 10;
                vm /= 10;
                ++removed;
            }
        }
        if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0) {
            lastRemovedDigit = 4;  // exactly halfway: round to even
        }
        output =
            vr + (((vr == vm && (!acceptBounds || !vmIsTrailingZeros)) || lastRemovedDigit >= 5)
                      ? 1
                      : 0);
    } else {
        while (vp / 10 > vm / 10) {
            lastRemovedDigit = vr % 10;
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++removed;
        }
        output = vr + ((vr == vm || lastRemovedDigit >= 5) ? 1 : 0);
    }
    return {output, e10 + removed};
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// How many decimal digits a shortest decimal has (at most 9).
int digitCount(std::uint32_t value) {
    return value < 10          ? 1
           : value < 100       ? 2
           : value < 1000      ? 3
           : value < 10000     ? 4
           : value < 100000    ? 5
           : value < 1000000   ? 6
           : value < 10000000  ? 7
           : value < 100000000 ? 8
                               : 9;
}

// The `count` decimal digits of `value` at `out`, two at a time from the last.
template <typename Unsigned>
void writeDigits(char* out, Unsigned value, int count) {
    while (count >= 2) {
        count -= 2;
        const auto pair = static_cast<std::size_t>(value % 100);
        out[count] = kDigitPairs[2 * pair];
        out[count + 1] = kDigitPairs[2 * pair + 1];
        value /= 100;
    }
    if (count == 1) {
        out[0] = static_cast<char>('0' + value);
    }
}

// d.ddde+XX: the digits with the point after the first, and the power of ten of the first.
char* writeExponentForm(char* out, std::uint32_t digits, int count, int power) {
    writeDigits(out + 1, digits, count);
    out[0] = out[1];
    if (count > 1) {
        out[1] = '.';
        out += count + 1;
    } else {
        out += 1;
    }
    *out++ = 'e';
    *out++ = power < 0 ? '-' : '+';
    const int magnitude = power < 0 ? -power : power;
    writeDigits(out, static_cast<std::uint32_t>(magnitude), 2);  // a float's is below 100
    return out + 2;
}

// The digits in plain form: digits * 10^exponent with the point where it falls.
char* writePlainForm(char* out, std::uint32_t digits, int count, int exponent) {
    if (exponent >= 0) {
        writeDigits(out, digits, count);
        std::memset(out + count, '0', static_cast<std::size_t>(exponent));
        return out + count + exponent;
    }
    const int whole = count + exponent;  // digits before the point
    if (whole > 0) {
        // Written one place on, then the whole part moved back before the point.
        writeDigits(out + 1, digits, count);
        std::memmove(out, out + 1, static_cast<std::size_t>(whole));
        out[whole] = '.';
        return out + count + 1;
    }
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', static_cast<std::size_t>(-whole));
    writeDigits(out + 2 - whole, digits, count);
    return out + 2 - whole + count;
}

}  // namespace

char* WriteFloat(char* out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t magnitudeBits = bits & 0x7FFFFFFFu;
    if (magnitudeBits >= 0x7F800000u) {
        return std::to_chars(out, out + kFloatTextMax, value).ptr;  // infinite or not a number
    }
    if ((bits >> 31) != 0) {
        *out++ = '-';
    }
    if (magnitudeBits == 0) {
        *out++ = '0';
        return out;
    }
    const Decimal decimal = shortestDecimal(magnitudeBits);
    const int count = digitCount(decimal.digits);
    const int power = decimal.exponent + count - 1;  // of the first digit
    const float magnitude = std::bit_cast<float>(magnitudeBits);
    // Plain decimals where people read them at a glance; the exponent form for the rest,
    // where a plain text would run to many zeros.
    if (magnitude >= 1e-4f && magnitude < 1e7f) {
        return writePlainForm(out, decimal.digits, count, decimal.exponent);
    }
    // Beyond that the shorter of the two forms, the plain one when they are as long. Below
    // 1e-4 the exponent form always is shorter; from 1e7 up every float is a whole number,
    // and its plain form gives all of its digits, as a whole number is written in full.
    const int exponentLength = count + (count > 1 ? 1 : 0) + 4;
    if (magnitude >= 1e7f && power + 1 <= exponentLength) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        int wholeCount = 1;
        for (std::uint64_t rest = whole; rest >= 10; rest /= 10) {
            ++wholeCount;
        }
        writeDigits(out, whole, wholeCount);
        return out + wholeCount;
    }
    return writeExponentForm(out, decimal.digits, count, power);
}

void AppendFloat(std::string& text, float value) {
    char buffer[kFloatTextMax];
    text.append(buffer, static_cast<std::size_t>(WriteFloat(buffer, value) - buffer));
}

std::string ShortestFloatText(float value) {
    std::string text;
    AppendFloat(text, value);
    return text;
}

}  // namespace strativa
