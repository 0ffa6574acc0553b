// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/classification/methods/MethodResults.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The tables a sounding is written as: its readings, and a method's results, one row per
// reading or per layer, values in the chart units with AppendFloat. The command-line tool and
// the desktop's Save CSV both write them through these routines, so the same sounding always
// gives the same bytes.
inline constexpr std::string_view kReadingsCsvHeader = "index,depth,qc,fs,ratio\n";

// Appends the rows of readings 1..NumPoints (index,depth,qc,fs,ratio), each line starting
// with rowPrefix (for a leading column of a table of several soundings, e.g. "file.txt,").
void AppendReadingRows(std::string& text, const Workspace& ws, std::string_view rowPrefix = {});

// The header of a method's table of the scope: the row number ("index" or "layer"), then the
// names of the declared columns of that scope, in their order, and the line end.
std::string ResultsCsvHeader(std::span<const ColumnDeclaration> columns, ColumnScope scope);

// Appends the rows of a method's table of the scope: the row number, then the value of each
// of its columns of that scope. An empty value (NaN) is an empty field.
void AppendResultRows(std::string& text, const MethodResults& results, ColumnScope scope,
                      std::string_view rowPrefix = {});

// The whole tables: header line, then the rows.
std::string ReadingsCsv(const Workspace& ws);
std::string ResultsCsv(const MethodResults& results, ColumnScope scope);

// One CSV field: the text as it is when it holds no comma, double quote, CR or LF, otherwise
// in double quotes with each double quote doubled.
std::string CsvField(std::string_view text);

}  // namespace strativa
