#include "engine/workspace/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace strativa {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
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
