// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/CsvTables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/output/FloatText.h"

namespace strativa {

namespace {

// Room for the longest row: a 5-digit index and nine values with their commas and line end.
constexpr std::size_t kRowMax = 6 + 9 * (1 + kFloatTextMax) + 1;

// Builds the row in a stack buffer and appends it in one go. The prefix goes straight to the text
// because its length has no bound. Nothing checks the buffer while values are written, so a caller
// may pass nine values at most, and a number of at most six digits.
void appendRow(std::string& text, std::string_view rowPrefix, int number,
               std::initializer_list<float> values) {
    char row[kRowMax];
    char* out = std::to_chars(row, row + 6, number).ptr;
    for (const float value : values) {
        *out++ = ',';
        out = WriteFloat(out, value);
    }
    *out++ = '\n';
    text += rowPrefix;
    text.append(row, static_cast<std::size_t>(out - row));
}

}  // namespace

void AppendReadingRows(std::string& text, const Workspace& ws, std::string_view rowPrefix) {
    // An upper bound, so the text does not reallocate while rows are added: kRowMax is 6 + 9 × 17
    // + 1 = 160, while a row of four values needs at most 75 besides its prefix.
    text.reserve(text.size() +
                 static_cast<std::size_t>(ws.NumPoints) * (rowPrefix.size() + kRowMax));
    for (int i = 1; i <= ws.NumPoints; ++i) {
        appendRow(text, rowPrefix, i,
                  {ws.Depth(i), ws.QTip(i), ws.QSleeve(i), ws.FrictionRatio(i)});
    }
}

std::string ResultsCsvHeader(std::span<const ColumnDeclaration> columns, ColumnScope scope) {
    std::string header(RowNumberName(scope));
    for (const ColumnDeclaration& column : columns) {
        // The same filter, in the same column order, as in AppendResultRows; the two must stay
        // alike or names and values no longer line up.
        if (column.scope == scope) {
            header += ',';
            header += column.name;
        }
    }
    return header + '\n';
}

void AppendResultRows(std::string& text, const MethodResults& results, ColumnScope scope,
                      std::string_view rowPrefix) {
    std::vector<const float*> values;
    for (const ResultColumn& column : results.columns) {
        if (column.declaration.scope == scope) {
            // Pointers into the results, not copies. Each column of this scope must hold at least
            // as many values as there are rows.
            values.push_back(column.values.data());
        }
    }
    const int rows = results.rowCount(scope);
    // Written straight into room made for the longest rows, then cut to what was written.
    const std::size_t rowMax = rowPrefix.size() + 6 + values.size() * (1 + kFloatTextMax) + 1;
    const std::size_t start = text.size();
    // With nine columns and no prefix a row gets 160 characters, so 200 rows make room for 32000.
    // The write pointer is taken after the resize, which may move the storage.
    text.resize(start + static_cast<std::size_t>(rows) * rowMax);
    char* out = text.data() + start;
    for (int k = 1; k <= rows; ++k) {
        out = std::copy(rowPrefix.begin(), rowPrefix.end(), out);
        out = std::to_chars(out, out + 6, k).ptr;
        for (const float* column : values) {
            *out++ = ',';
            // Rows count from 1, but data() points at the first element, hence k - 1.
            const float value = column[k - 1];
            // The comma is already written, so an empty value keeps its place: layer 3 with only a
            // depth of 1.5 among nine columns reads "3,1.5,,,,,,,,".
            if (!std::isnan(value)) {
                out = WriteFloat(out, value);
            }
        }
        *out++ = '\n';
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

std::string ReadingsCsv(const Workspace& ws) {
    std::string text(kReadingsCsvHeader);
    // The values appended per reading must keep the order of the names in kReadingsCsvHeader.
    AppendReadingRows(text, ws);
    return text;
}

std::string ResultsCsv(const MethodResults& results, ColumnScope scope) {
    // The declarations are copied out because ResultsCsvHeader takes a contiguous span of them,
    // while here each sits inside its ResultColumn.
    std::vector<ColumnDeclaration> columns;
    for (const ResultColumn& column : results.columns) {
        columns.push_back(column.declaration);
    }
    std::string text = ResultsCsvHeader(columns, scope);
    AppendResultRows(text, results, scope);
    return text;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char c : text) {
        field += c;
        // The quote was just added once, so this doubles it: a"b,c becomes "a""b,c".
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

}  // namespace strativa
