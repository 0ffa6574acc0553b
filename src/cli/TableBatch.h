// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/CliOptions.h"

namespace strativa {

// A command that turns each sounding into a CSV table: its header line, and the routine that
// appends one sounding's rows (options.file is the sounding), each starting with rowPrefix, or
// returns the one line that says why there are none.
struct TableCommand {
    std::string_view header;
    std::optional<std::string> (*appendRows)(const CliOptions& options, std::string& text,
                                             std::string_view rowPrefix);
};

// Runs the command on every FILE:
// - one FILE: its table on standard output;
// - several FILEs: one table on standard output, every row led by the column `file` (the name
//   as given), the files in the order given;
// - --out-dir DIR: one table per FILE in DIR, named after it (x.txt gives DIR/x.csv), each
//   written whole or not at all. The workers write and flush the tables under temporary names
//   at the same time; they are put in place in chunks (1000 tables, or what a second gave) with
//   one sync of the folder each, so a batch stopped half way keeps the chunks placed before.
// The files are worked on at the same time on every processor the process may use; the
// results are exactly those of one run per file. A file that fails is reported on standard
// error with its name and the reason and does not stop the others. On a terminal, a run that
// takes longer than a second shows its progress on standard error. Returns the exit status:
// 1 when any file failed.
int RunTableCommand(const CliOptions& options, const TableCommand& command);

}  // namespace strativa
