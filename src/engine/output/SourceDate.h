// SPDX-License-Identifier: GPL-3.0-or-later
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

// Sets the creation date of a PDF document's information to `seconds`, written in UTC
// ("D:YYYYMMDDHHMMSSZ") whatever the time zone the PDF writer wrote it in, so that the same
// page gives the same bytes under any TZ. A date the writer gave with an offset
// ("D:YYYYMMDDHHMMSS+HH'MM'") is six bytes longer: the objects after it and the
// cross-reference table are moved to match (MovePdfObjects). Returns false, leaving the
// document as it was, when it holds no creation date of these two forms, its
// cross-reference table cannot be read, or the time has no four-digit year.
bool StampPdfCreationDate(std::string& pdf, std::int64_t seconds);

// After `removed` bytes were taken out of `pdf` at offset `after`: moves every object offset
// of the last cross-reference table that lies beyond `after`, and the table's own offset after
// "startxref", up by `removed`. Returns false when the table is not one section from object 0
// of 20-byte entries where "startxref" says it is.
bool MovePdfObjects(std::string& pdf, std::size_t after, std::size_t removed);

}  // namespace strativa
