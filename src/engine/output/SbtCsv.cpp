/*
 * Turns rows of soil classification results into CSV text. Each line is built in a fixed stack
 * buffer by small writers that put a comma and then the field at a cursor and return the cursor
 * moved past it. The finished line is then appended to the caller's string behind the prefix.
 */
#include "engine/output/SbtCsv.h"

#include <charconv>

#include "engine/output/FloatText.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

// A 10-digit index, 17 values and 2 zones with their commas, and the line end.
constexpr std::size_t kRowMax = 11 + 17 * (1 + kFloatTextMax) + 2 * 3 + 1;

char* writeValue(char* out, double value) {
    *out++ = ',';
    return WriteFloat(out, toSingle(value));
}

// An empty optional still writes its comma, so the later columns keep their place.
char* writeValue(char* out, const std::optional<double>& value) {
    *out++ = ',';
    return value ? WriteFloat(out, toSingle(*value)) : out;
}

char* writeZone(char* out, const std::optional<int>& zone) {
    *out++ = ',';
    return zone ? std::to_chars(out, out + 2, *zone).ptr : out;
}

}  // namespace

void AppendSbtRows(std::string& text, const std::vector<SbtRow>& rows, std::string_view rowPrefix) {
    // Reserves for the longest possible rows, so that appending does not reallocate inside the
    // loop.
    text.reserve(text.size() + rows.size() * (rowPrefix.size() + kRowMax));
    std::size_t number = 0;
    for (const SbtRow& r : rows) {
        // WriteFloat is given no end of the buffer, so a new column must also be counted in
        // kRowMax.
        char row[kRowMax];
        char* out = std::to_chars(row, row + 10, ++number).ptr;
        out = writeValue(out, r.depth);
        out = writeValue(out, r.qc);
        out = writeValue(out, r.fs);
        out = writeValue(out, r.u2);
        out = writeValue(out, r.qt);
        out = writeValue(out, r.Rf);
        out = writeValue(out, r.gamma);
        out = writeValue(out, r.sigmaV0);
        out = writeValue(out, r.u0);
        out = writeValue(out, r.sigmaV0Eff);
        out = writeValue(out, r.Qt);
        out = writeValue(out, r.Bq);
        out = writeValue(out, r.Fr);
        out = writeValue(out, r.n);
        out = writeValue(out, r.Qtn);
        out = writeValue(out, r.Ic);
        out = writeZone(out, r.zone);
        out = writeValue(out, r.Isbt);
        out = writeZone(out, r.sbtZone);
        *out++ = '\n';
        text += rowPrefix;
        text.append(row, static_cast<std::size_t>(out - row));
    }
}

}  // namespace strativa
