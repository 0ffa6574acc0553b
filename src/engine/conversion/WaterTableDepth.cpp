#include "engine/conversion/WaterTableDepth.h"

#include <charconv>
#include <cmath>

#include "engine/workspace/Workspace.h"

namespace strativa {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of the number at the start of `text` in the C syntax, 0 when there is none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

}  // namespace

std::optional<double> WaterTableDepth(std::string_view text, std::int16_t graphUnits) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    const std::size_t length = numberLength(text);
    if (length == 0) {
        return std::nullopt;
    }
    std::string_view number = text.substr(0, length);
    std::string_view unit = text.substr(length);
    while (!unit.empty() && isBlank(unit.front())) {
        unit.remove_prefix(1);
    }
    const std::string_view expected = graphUnits == kGraphUnitsEnglish ? "ft" : "m";
    if (!unit.empty()) {
        if (unit.size() != expected.size()) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < unit.size(); ++i) {
            if (lower(unit[i]) != expected[i]) {
                return std::nullopt;
            }
        }
    }
    if (number.front() == '+') {
        number.remove_prefix(1);  // from_chars takes no plus sign
    }
    double depth = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), depth);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(depth) ||
        depth < 0.0) {
        return std::nullopt;
    }
    return depth;
}

}  // namespace strativa
