// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/SourceDate.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

namespace strativa {

namespace {

// Ends right after "D:", so a match plus this length is the first digit of the year.
constexpr std::string_view kCreationDate = "/CreationDate (D:";

}  // namespace

SourceDate ParseSourceDate(const std::string& text) {
    SourceDate date;
    // Empty text is no error: SourceDateFromEnvironment passes it for a variable that is not set.
    if (text.empty()) {
        return date;
    }
    std::int64_t seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // The number must fill the whole text: "12x" stops before the end, " 12" does not parse, and a
    // value too large for 64 bits comes back as an error.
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

// Overwrites the first creation date found with the given time in UTC: 0 gives 19700101000000Z.
// When it returns false, pdf is unchanged.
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
    // Fourteen digits and one more character make 15; fourteen digits and an offset of seven make
    // 21.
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
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    // The new date is also 15 bytes long, so nothing moves and the cross-reference table stays
    // right.
    if (length == 15) {
        pdf.replace(from, length, text);
        return true;
    }
    // A date with an offset from UTC ("+09'00'") is six bytes longer than one in UTC: every
    // object after it moves up by six, and the cross-reference table says so.
    std::string stamped = pdf;
    // Done on a copy, because MovePdfObjects may have changed some entries before it fails.
    stamped.replace(from, length, text);
    if (!MovePdfObjects(stamped, from, length - 15)) {
        return false;
    }
    pdf = std::move(stamped);
    return true;
}

// Expects the bytes to be cut out already while the offsets still describe the old layout. With
// after 300 and removed 6, an entry 0000000412 becomes 0000000406 and 0000000015 stays.
bool MovePdfObjects(std::string& pdf, std::size_t after, std::size_t removed) {
    constexpr std::string_view kStartXref = "startxref\n";
    const auto start = pdf.rfind(kStartXref);
    if (start == std::string::npos) {
        return false;
    }
    const char* const numberFrom = pdf.data() + start + kStartXref.size();
    const char* const end = pdf.data() + pdf.size();
    std::size_t table = 0;
    const auto [numberTo, error] = std::from_chars(numberFrom, end, table);
    if (error != std::errc() || table <= after || table < removed) {
        return false;
    }
    // The number read is the old position; the table itself has moved up too, say from 5000 to
    // 4994.
    table -= removed;
    constexpr std::string_view kXref = "xref\n0 ";
    if (pdf.compare(table, kXref.size(), kXref) != 0) {
        return false;
    }
    const char* countFrom = pdf.data() + table + kXref.size();
    std::size_t count = 0;
    const auto [countTo, countError] = std::from_chars(countFrom, end, count);
    if (countError != std::errc() || countTo == end || *countTo != '\n') {
        return false;
    }
    // Entries of 20 bytes: ten digits of offset, five of generation, the kind, the line end.
    std::size_t entry = static_cast<std::size_t>(countTo + 1 - pdf.data());
    // Dividing the bytes left, instead of multiplying count, cannot overflow, and it keeps every
    // entry read below inside pdf.
    if (count > (pdf.size() - entry) / 20) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i, entry += 20) {
        std::size_t offset = 0;
        const char* digits = pdf.data() + entry;
        if (std::from_chars(digits, digits + 10, offset).ptr != digits + 10 ||
            (pdf[entry + 17] != 'n' && pdf[entry + 17] != 'f')) {
            return false;
        }
        // A free entry ('f') holds an object number, not a byte offset, so it is left alone.
        if (pdf[entry + 17] == 'n' && offset > after) {
            char moved[11];
            // Padding to ten digits keeps the entry at 20 bytes, so entry and start stay valid.
            std::snprintf(moved, sizeof moved, "%010zu", offset - removed);
            pdf.replace(entry, 10, moved);
        }
    }
    // Comes last because the new number can be shorter (10000 becomes 9994), which shifts whatever
    // follows it.
    pdf.replace(start + kStartXref.size(), static_cast<std::size_t>(numberTo - numberFrom),
                std::to_string(table));
    return true;
}

}  // namespace strativa
