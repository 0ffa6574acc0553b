#include "engine/output/SourceDate.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace strativa {

namespace {

constexpr std::string_view kCreationDate = "/CreationDate (D:";

}  // namespace

SourceDate ParseSourceDate(const std::string& text) {
    SourceDate date;
    if (text.empty()) {
        return date;
    }
    std::int64_t seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (error != std::errc() || stop != end || seconds < 0 || text[0] == '+') {
        date.error = "SOURCE_DATE_EPOCH must be whole seconds since 1970, not '" + text + "'";
        return date;
    }
    // 9999-12-31 23:59:59 UTC, the last time a PDF date can hold.
    if (seconds > 253402300799) {
        date.error = "SOURCE_DATE_EPOCH lies beyond the year 9999: " + text;
        return date;
    }
    date.seconds = seconds;
    return date;
}

SourceDate SourceDateFromEnvironment() {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    return ParseSourceDate(value == nullptr ? std::string() : std::string(value));
}

bool StampPdfCreationDate(std::string& pdf, std::int64_t seconds) {
    const auto start = pdf.find(kCreationDate);
    if (start == std::string::npos || seconds < 0 || seconds > 253402300799) {
        return false;
    }
    const auto from = start + kCreationDate.size();
    const auto close = pdf.find(')', from);
    if (close == std::string::npos) {
        return false;
    }
    const std::size_t length = close - from;
    if (length != 15 && length != 21) {
        return false;
    }
    for (std::size_t i = from; i < from + 14; ++i) {
        if (pdf[i] < '0' || pdf[i] > '9') {
            return false;
        }
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&time, &utc) == nullptr) {
        return false;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%s", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  length == 15 ? "Z" : "+00'00'");
    pdf.replace(from, length, text);
    return true;
}

}  // namespace strativa
