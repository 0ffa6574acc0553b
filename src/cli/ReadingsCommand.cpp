// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "cli/SoundingCommands.h"
#include "cli/SoundingPipeline.h"
#include "cli/TableBatch.h"
#include "engine/output/CsvTables.h"

namespace strativa {

namespace {

// Each call has its own workspace, so nothing carries over from one file to the next. Rows are
// appended only once the sounding is prepared; a failure leaves the text as it was.
std::optional<std::string> appendReadingTable(const CliOptions& options, std::string& text,
                                              std::string_view rowPrefix) {
    Workspace ws;
    if (auto failure = PrepareSounding(options, ws)) {
        return failure;
    }
    AppendReadingRows(text, ws, rowPrefix);
    return std::nullopt;
}

}  // namespace

int RunReadingsCommand(const CliOptions& options) {
    return RunTableCommand(options, {kReadingsCsvHeader, appendReadingTable});
}

}  // namespace strativa
