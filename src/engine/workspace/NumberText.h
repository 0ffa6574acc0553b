// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace strativa {

// The program's one syntax for a number, whether a person types it (the cone factors, the
// command line's factor options) or a data file holds it: an optional sign (+ or -), digits
// with an optional decimal point (at least one digit before or after it) and an optional
// exponent (e or E, an optional sign and digits). A point is the decimal separator in every
// locale; blanks, group separators, "inf", "nan" and hexadecimal are no numbers.
bool IsNumberText(std::string_view text);

// Reads a text of that syntax as the nearest double; nullopt for any other text and for one
// beyond the range of a double.
std::optional<double> ParseNumberText(std::string_view text);

// Reads a text of that syntax as the nearest single-precision value. Returns nullopt and
// says why in `fault` ("value '…' is not a number", "… is not a finite number", "… does not
// fit a single-precision number") when the text is no number or lies beyond the range of a
// float (its nearest float would be infinite, or zero although the text is not).
std::optional<float> ParseSingle(std::string_view text, std::string& fault);

// The same with a plain result: true with `value` set, or false with `fault` set. (The inline
// ParseSingle lets callers keep the optional in registers; returned from a call, GCC builds
// it in memory and reads it back, which stalls a reader on every number.)
bool ReadSingle(std::string_view text, float& value, std::string& fault);

// The common case of a sounding file's values, read in one pass: a number of that syntax
// whose digits, taken as a whole number, and whose power of ten are both exact floats
// ("-5.0000E-03", "12.75"), so that one multiplication or division, rounded once, gives its
// nearest float, the value ReadSingle gives. Reads from `p` as far as the number goes and
// returns where it stopped, with `value` set; nullptr for every other text (ReadSingle reads
// or refuses those). What follows the number is not looked at.
const char* ScanExactSingle(const char* p, const char* end, float& value);

inline std::optional<float> ParseSingle(std::string_view text, std::string& fault) {
    float value = 0.0f;
    if (!ReadSingle(text, value, fault)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace strativa
