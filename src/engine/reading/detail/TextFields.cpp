// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/TextFields.h"

#include "engine/workspace/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace strativa {

// Cuts a line of text into fields and turns number texts into values. The splitters return views
// into the line they are given, so its text has to outlive the fields. SplitPlainFields takes
// commas and blanks alike and records irregularities instead of refusing the line, while SplitAt
// works with one known separator. ReadScaled parses through ParseDouble when there is a unit
// factor to apply, then checks that the result fits a float.
LineFields SplitPlainFields(std::string_view line) {
    enum class Separator { None, Comma, Blanks };
    LineFields fields;
    Separator seen = Separator::None;
    std::size_t pos = 0;
    while (true) {
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != ',') {
            ++pos;
        }
        const std::string_view value = line.substr(start, pos - start);
        fields.emptyField = fields.emptyField || value.empty();
        if (fields.count < kMaxPlainFields) {
            fields.values[static_cast<std::size_t>(fields.count)] = value;
        }
        // Counting goes on past the stored fields, so the caller can tell that a line has too
        // many.
        ++fields.count;
        if (pos == line.size()) {
            return fields;
        }
        // Blanks around a comma belong to it: "1 , 2" has one comma separator. In "1,2 3" the
        // second separator is blanks, which marks the line as mixed.
        Separator separator = Separator::Blanks;
        while (pos < line.size() && IsBlank(line[pos])) {
            ++pos;
        }
        if (pos < line.size() && line[pos] == ',') {
            separator = Separator::Comma;
            ++pos;
            while (pos < line.size() && IsBlank(line[pos])) {
                ++pos;
            }
        }
        if (seen == Separator::None) {
            seen = separator;
        } else if (seen != separator) {
            fields.mixedSeparators = true;
        }
    }
}

std::vector<std::string_view> SplitAt(std::string_view line, char separator) {
    std::vector<std::string_view> values;
    SplitAt(line, separator, values);
    return values;
}

void SplitAt(std::string_view line, char separator, std::vector<std::string_view>& values) {
    values.clear();
    line = TrimBlanks(line);
    // A run of blanks is one separator here, so this branch gives no empty values.
    if (separator == ' ') {
        std::size_t pos = 0;
        while (pos < line.size()) {
            const std::size_t start = pos;
            while (pos < line.size() && !IsBlank(line[pos])) {
                ++pos;
            }
            values.push_back(line.substr(start, pos - start));
            while (pos < line.size() && IsBlank(line[pos])) {
                ++pos;
            }
        }
        return;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        values.push_back(TrimBlanks(line.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Empty values inside the line stay, so later columns keep their index; only those at the end
    // go. "1;;3;;" gives 1, an empty value and 3.
    while (!values.empty() && values.back().empty()) {
        values.pop_back();
    }
}

std::optional<double> ParseDouble(std::string_view text) {
    if (!IsNumberText(text)) {
        return std::nullopt;
    }
    // from_chars does not accept a leading plus sign.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool ReadScaled(std::string_view text, double factor, float& result, std::string& fault) {
    if (factor == 1.0) {
        return ReadSingle(text, result, fault);
    }
    const std::optional<double> value = ParseDouble(text);
    if (!value) {
        return ReadSingle(text, result, fault);  // says why the text is not a number
    }
    const double scaled = *value * factor;
    // Checked before the cast, since converting a double beyond the range of float is undefined.
    // 1e30 with a factor of 1e10 gives 1e40 and is refused; an exact 0 passes.
    if (!std::isfinite(scaled) || std::fabs(scaled) > std::numeric_limits<float>::max() ||
        (scaled != 0.0 && std::fabs(scaled) < std::numeric_limits<float>::denorm_min())) {
        fault = "value '" + std::string(text) + "' does not fit a single-precision number";
        return false;
    }
    result = static_cast<float>(scaled);
    return true;
}

std::string AtLine(std::int64_t line, const std::string& fault) {
    return "line " + std::to_string(line) + ": " + fault;
}

}  // namespace strativa
