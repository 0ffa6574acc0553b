// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strativa {

// Most values the plain format keeps from one line: depth, qc, fs and two that are dropped.
inline constexpr int kMaxPlainFields = 5;

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The values of one plain data line. A separator is one comma with any blanks or tabs around
// it, or a run of blanks and tabs; the line has been trimmed of blanks and tabs at both ends.
struct LineFields {
    std::array<std::string_view, kMaxPlainFields> values;  // the first values of the line
    int count = 0;                                         // every value, empty ones included
    bool emptyField = false;
    bool mixedSeparators = false;  // both commas and bare blanks separate values
};

LineFields SplitPlainFields(std::string_view line);

// Every value of a line of a table or a headed file: split at `separator` (each value
// trimmed), or, when the separator is a blank, at runs of blanks and tabs. Empty values at the
// end of the line (a separator closing each line) are dropped.
std::vector<std::string_view> SplitAt(std::string_view line, char separator);
// The same into `values`, whose storage is reused from line to line.
void SplitAt(std::string_view line, char separator, std::vector<std::string_view>& values);

// Reads a value and multiplies it by `factor` in double precision, storing the nearest float.
// A factor of exactly 1 reads the text as ParseSingle does, so values already in the wanted
// unit are taken exactly as written. The text has the program's one number syntax.
std::optional<float> ParseScaled(std::string_view text, double factor, std::string& fault);

// The same with a plain result (see ReadSingle): true with `value` set, or false with
// `fault` set.
bool ReadScaled(std::string_view text, double factor, float& value, std::string& fault);

inline std::optional<float> ParseScaled(std::string_view text, double factor, std::string& fault) {
    float value = 0.0f;
    if (!ReadScaled(text, factor, value, fault)) {
        return std::nullopt;
    }
    return value;
}

// The value as a double, for comparing against a declared void value; nullopt when the text
// is not a number.
std::optional<double> ParseDouble(std::string_view text);

// "line 12: " + fault.
std::string AtLine(std::int64_t line, const std::string& fault);

}  // namespace strativa
