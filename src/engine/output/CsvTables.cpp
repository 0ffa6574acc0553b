#include "engine/output/CsvTables.h"

#include <charconv>
#include <initializer_list>

#include "engine/output/FloatText.h"

namespace strativa {

namespace {

// Room for the longest row: a 5-digit index and nine values with their commas and line end.
constexpr std::size_t kRowMax = 6 + 9 * (1 + kFloatTextMax) + 1;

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
    text.reserve(text.size() +
                 static_cast<std::size_t>(ws.NumPoints) * (rowPrefix.size() + kRowMax));
    for (int i = 1; i <= ws.NumPoints; ++i) {
        appendRow(text, rowPrefix, i,
                  {ws.Depth(i), ws.QTip(i), ws.QSleeve(i), ws.FrictionRatio(i)});
    }
}

void AppendLayerRows(std::string& text, const DepthGrid& grid, std::string_view rowPrefix) {
    text.reserve(text.size() +
                 static_cast<std::size_t>(grid.NumLayers) * (rowPrefix.size() + kRowMax));
    for (int k = 1; k <= grid.NumLayers; ++k) {
        appendRow(
            text, rowPrefix, k,
            {grid.LayerDepth(k), grid.LayerQTip(k), grid.LayerQSleeve(k), grid.LayerRatio(k),
             grid.LayerU(k), grid.LayerV(k), grid.ProbSand(k), grid.ProbSilt(k), grid.ProbClay(k)});
    }
}

std::string ReadingsCsv(const Workspace& ws) {
    std::string text(kReadingsCsvHeader);
    AppendReadingRows(text, ws);
    return text;
}

std::string LayersCsv(const DepthGrid& grid) {
    std::string text(kLayersCsvHeader);
    AppendLayerRows(text, grid);
    return text;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

}  // namespace strativa
