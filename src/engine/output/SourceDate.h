#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace strativa {

// The fixed time of reproducible output, from SOURCE_DATE_EPOCH: whole seconds since
// 1970-01-01 00:00 UTC. `seconds` is empty when the variable is unset or empty; `error` says
// why a value that is set cannot be used (not a number, or a year beyond 9999).
struct SourceDate {
    std::optional<std::int64_t> seconds;
    std::string error;
};

SourceDate SourceDateFromEnvironment();
SourceDate ParseSourceDate(const std::string& text);

// Sets the creation date of a PDF document's information to `seconds` (UTC), keeping every
// byte offset of the file as it was, so its cross-reference table stays right. Returns false
// when the document holds no creation date of the two forms the PDF writer produces
// ("D:YYYYMMDDHHMMSSZ" or "D:YYYYMMDDHHMMSS+HH'MM'") or the time has no four-digit year.
bool StampPdfCreationDate(std::string& pdf, std::int64_t seconds);

}  // namespace strativa
