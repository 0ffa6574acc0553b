// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: one input is one data file together with the choices a user makes on the
// intake screens, run through everything the desktop program does with a file.
//
// Input layout:
//   byte 0       number of title lines, modulo 16 (the drop-down offers 0..15); byte 0 / 16,
//                modulo 6, picks the format: 0 plain (also read through LoadDataFile, which
//                must agree), 1 recognised from
//                the file (as the screen reads it), 2 GEF-CPT, 3 AGS4, 4 table, 5 BRO-XML
//   byte 1       file units, modulo 3 (0 millivolts, 1 English, 2 SI); byte 1 / 3, modulo 4,
//                plus 1 is the long-sounding step (every n-th reading; 1 takes every one);
//                byte 1 / 12, modulo 3, the u2 column of a recognised plain file (none, 4, 5)
//   byte 2       chart units, modulo 2 (0 English, 1 SI); byte 2 / 2 the water table
//   bytes 3..6   the tip factor as the bits of a float (millivolt files only)
//   bytes 7..10  the sleeve factor, likewise
//   the rest     the bytes of the data file
//
// The file's bytes also go through the raw viewer's text.
//
// Every step checks the promise the program makes about it and aborts when one is broken:
// a failed load leaves the loaded sounding as it was, a conversion is all or nothing, the
// cleaned readings are in range, and a classification that fails keeps the previous results
// while one that succeeds gives every column it declares, in range.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_TARGET_NAME "DataFileFuzzer"
#include "FuzzPromise.h"

#include "app/intake/RawFileText.h"
#include "engine/classification/DepthGaps.h"
#include "engine/classification/DepthGrid.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/reading/DataFileReader.h"
#include "engine/reading/LoadSounding.h"
#include "engine/workspace/Workspace.h"

namespace strativa {
namespace {

constexpr std::size_t kHeaderSize = 11;

// A file of its own per fuzzing process, so parallel jobs do not share one.
class ScratchFile {
  public:
    explicit ScratchFile(const char* stem) {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + stem + "-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            FUZZ_FAIL("cannot create a scratch file");
        }
        close(fd);
    }
    ~ScratchFile() { std::remove(path_.c_str()); }

    const std::string& path() const { return path_; }

    void write(std::string_view bytes) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0) {
            FUZZ_FAIL("cannot write the scratch file");
        }
    }

  private:
    std::string path_;
};

// Two empty arrays are the same (their data may be null, which memcmp must not be given).
bool sameBits(const OneBasedArray<float>& a, const OneBasedArray<float>& b) {
    return a.size() == b.size() &&
           (a.size() == 0 || std::memcmp(a.data(), b.data(),
                                         sizeof(float) * static_cast<std::size_t>(a.size())) == 0);
}

// What a load must leave alone when it fails, and a conversion when it raises its error.
struct SoundingSnapshot {
    explicit SoundingSnapshot(const Workspace& ws)
        : depth(ws.Depth),
          tip(ws.QTip),
          sleeve(ws.QSleeve),
          u2(ws.PoreU2),
          loadedHeader(ws.LoadedHeader),
          numPoints(ws.NumPoints),
          fileUnits(ws.FileUnits),
          loadedFileName(ws.LoadedFileName),
          header{ws.LoadedSelection, ws.HeaderProjNum, ws.HeaderLocationNo, ws.HeaderDate,
                 ws.HeaderGWT} {}

    bool matches(const Workspace& ws) const {
        return sameBits(depth, ws.Depth) && sameBits(tip, ws.QTip) &&
               sameBits(sleeve, ws.QSleeve) && sameBits(u2, ws.PoreU2) &&
               loadedHeader == ws.LoadedHeader && numPoints == ws.NumPoints &&
               fileUnits == ws.FileUnits && loadedFileName == ws.LoadedFileName &&
               header[0] == ws.LoadedSelection && header[1] == ws.HeaderProjNum &&
               header[2] == ws.HeaderLocationNo && header[3] == ws.HeaderDate &&
               header[4] == ws.HeaderGWT;
    }

    OneBasedArray<float> depth, tip, sleeve, u2;
    SoundingHeader loadedHeader;
    std::int16_t numPoints;
    std::int16_t fileUnits;
    std::string loadedFileName;
    std::string header[5];  // selection and header texts of the load
};

bool sameGrid(const DepthGrid& a, const DepthGrid& b) {
    return std::memcmp(&a.LayerDz, &b.LayerDz, sizeof(float)) == 0 && a.NumLayers == b.NumLayers &&
           sameBits(a.LayerDepth, b.LayerDepth) && sameBits(a.LayerQTip, b.LayerQTip) &&
           sameBits(a.LayerQSleeve, b.LayerQSleeve) && sameBits(a.LayerRatio, b.LayerRatio) &&
           sameBits(a.LayerU, b.LayerU) && sameBits(a.LayerV, b.LayerV) &&
           sameBits(a.ProbSand, b.ProbSand) && sameBits(a.ProbSilt, b.ProbSilt) &&
           sameBits(a.ProbClay, b.ProbClay);
}

bool sameResults(const MethodResults& a, const MethodResults& b) {
    if (a.method != b.method || a.graphUnits != b.graphUnits ||
        a.columns.size() != b.columns.size() || !sameGrid(a.grid, b.grid)) {
        return false;
    }
    for (std::size_t c = 0; c < a.columns.size(); ++c) {
        if (a.columns[c].declaration.name != b.columns[c].declaration.name ||
            !sameBits(a.columns[c].values, b.columns[c].values)) {
            return false;
        }
    }
    return true;
}

bool allFinite(const OneBasedArray<float>& values, int count) {
    for (int i = 1; i <= count; ++i) {
        if (!std::isfinite(values(i))) {
            return false;
        }
    }
    return true;
}

float floatFromBytes(const std::uint8_t* bytes) {
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A small good sounding with the given number of title lines: what the user had loaded
// before trying the fuzzed file.
std::string goodFile(int titleLines) {
    std::string text;
    for (int i = 0; i < titleLines; ++i) {
        text += "title line\r\n";
    }
    text +=
        "0.10,1.20,0.05\r\n0.20,1.40,0.06\r\n0.30,2.10,0.04\r\n0.40,3.50,0.02\r\n"
        "0.50,4.00,0.03\r\n0.60,2.20,0.09\r\n";
    return text;
}

// The results of a method that the screens show before the fuzzed sounding is classified.
const MethodResults& previousResults(const ClassificationMethod& method) {
    static const std::vector<MethodResults> results = [] {
        ScratchFile file("strativa-fuzz-previous");
        file.write(goodFile(0));
        Workspace ws;
        ws.GraphUnits = kGraphUnitsSI;
        if (!LoadSounding(ws, file.path(), {}).succeeded()) {
            FUZZ_FAIL("the good sounding does not load");
        }
        CleanSounding(ws);
        std::vector<MethodResults> all;
        // A water table, which a method on the readings as read needs.
        MethodChoices choices;
        choices.waterDepth = 1.0;
        for (const ClassificationMethod& each : ClassificationMethods()) {
            MethodResults result;
            if (!each.run({ws, &ws, choices}, result).ok()) {
                FUZZ_FAIL("the good sounding does not classify");
            }
            all.push_back(std::move(result));
        }
        return all;
    }();
    return results[static_cast<std::size_t>(&method - ClassificationMethods().data())];
}

// The plain format's own routine reads the fuzzed file as the plain LoadSounding does, with
// its fixed messages: the same readings on success, the same detail on failure.
void expectSamePlainRead(const Workspace& loaded, const LoadOutcome& outcome,
                         const ScratchFile& good, const ScratchFile& fuzzed) {
    Workspace ws;
    ws.NumTitleLines = loaded.NumTitleLines;
    ws.FileUnits = loaded.FileUnits;
    ws.DataFileName = good.path();
    EXPECT_PROMISE(LoadDataFile(ws).succeeded());
    const SoundingSnapshot before(ws);
    ws.DataFileName = fuzzed.path();
    const ReadOutcome plain = LoadDataFile(ws);
    EXPECT_PROMISE(plain.status == outcome.status && plain.count == outcome.count);
    EXPECT_PROMISE(plain.message.has_value());
    if (!plain.succeeded()) {
        EXPECT_PROMISE(ws.FileStatus == -1);
        EXPECT_PROMISE(plain.message->icon == Message::Icon::Critical);
        EXPECT_PROMISE(plain.message->title == kReadFailureTitle);
        EXPECT_PROMISE(plain.message->text == kReadFailureText);
        EXPECT_PROMISE(plain.detail == outcome.detail);
        EXPECT_PROMISE(before.matches(ws));
        return;
    }
    EXPECT_PROMISE(plain.message->icon == Message::Icon::Information);
    EXPECT_PROMISE(ws.FileStatus == 0 && ws.LoadedFileName == fuzzed.path());
    EXPECT_PROMISE(SoundingSnapshot(ws).matches(loaded));
}

// The fields of an AGS4 row read without fault: the commas outside double quotes, plus one.
std::size_t agsFields(std::string_view row) {
    std::size_t fields = 1;
    bool quoted = false;
    for (char c : row) {
        quoted = c == '"' ? !quoted : quoted;
        fields += !quoted && c == ',';
    }
    return fields;
}

// An AGS4 file that loaded has no DATA row with more or fewer fields than its HEADING row.
void expectAgsRowsMatchTheirHeadings(std::string_view file) {
    std::size_t headings = 0;
    while (!file.empty()) {
        const std::size_t end = file.find_first_of("\r\n");
        std::string_view row = file.substr(0, end);
        file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
        while (!row.empty() && (row.front() == ' ' || row.front() == '\t')) {
            row.remove_prefix(1);
        }
        if (row.starts_with("\"GROUP\"")) {
            headings = 0;
        } else if (row.starts_with("\"HEADING\"")) {
            headings = agsFields(row);
        } else if (row.starts_with("\"DATA\"") && headings != 0) {
            EXPECT_PROMISE(agsFields(row) == headings);
        }
    }
}

// A file that reads as plain records from its first line reads, below a header row naming
// depth, qc and fs, as a table: read the same or refused with the reason, never as plain.
void expectHeaderedRecordsAreATable(const ScratchFile& fuzzed, std::string_view file,
                                    const LoadOptions& chosen) {
    LoadOptions options = chosen;
    options.format = FileFormat::Auto;
    options.titleLines = 0;
    options.longSounding = {};
    const LoadOutcome plain = ReadSounding(fuzzed.path(), options, nullptr);
    if (!plain.succeeded() || plain.format != FileFormat::Plain) {
        return;
    }
    static const ScratchFile headed("strativa-fuzz-headed");
    headed.write("depth,qc,fs\n" + std::string(file));
    const LoadOutcome table = ReadSounding(headed.path(), options, nullptr);
    EXPECT_PROMISE(table.format == FileFormat::Table);
    if (table.succeeded()) {
        EXPECT_PROMISE(table.readingsInFile == plain.readingsInFile);
    }
}

// Loads the fuzzed file in the chosen format over a good sounding, as the open-file screen
// does. Returns whether it loaded.
bool loadSoundingOverGoodSounding(Workspace& ws, const ScratchFile& good, const ScratchFile& fuzzed,
                                  std::string_view bytes, const LoadOptions& options) {
    EXPECT_PROMISE(LoadSounding(ws, good.path(), LoadOptionsOf(ws)).succeeded());
    ws.HeaderProjNum = "before";
    const SoundingSnapshot before(ws);

    const LoadOutcome outcome = LoadSounding(ws, fuzzed.path(), options);
    if (options.format == FileFormat::Plain) {
        expectSamePlainRead(ws, outcome, good, fuzzed);
    }
    if (!outcome.succeeded()) {
        EXPECT_PROMISE(outcome.status == -1 && ws.FileStatus == -1 && outcome.count == 0);
        EXPECT_PROMISE(outcome.message.has_value());
        EXPECT_PROMISE(outcome.message->icon == Message::Icon::Critical);
        EXPECT_PROMISE(outcome.message->title == kReadFailureTitle);
        EXPECT_PROMISE(outcome.message->text ==
                       std::string(kReadFailureText) + "\r\n\r\n" + outcome.detail);
        EXPECT_PROMISE(!outcome.detail.empty());
        EXPECT_PROMISE(before.matches(ws));
        return false;
    }
    EXPECT_PROMISE(outcome.format != FileFormat::Auto);
    EXPECT_PROMISE(options.format == FileFormat::Auto || outcome.format == options.format);
    if (outcome.format == FileFormat::Ags) {
        expectAgsRowsMatchTheirHeadings(bytes);
    }
    EXPECT_PROMISE(ws.FileStatus == 0 && outcome.count == ws.NumPoints);
    EXPECT_PROMISE(ws.NumPoints >= 1 && ws.NumPoints <= kMaxReadings);
    EXPECT_PROMISE(outcome.readingsInFile >= ws.NumPoints);
    EXPECT_PROMISE(ws.LoadedFileName == fuzzed.path());
    EXPECT_PROMISE(!outcome.selfDescribing || ws.FileUnits == kFileUnitsSI);
    EXPECT_PROMISE(outcome.columns.size() == 3 && !outcome.summary.empty());
    EXPECT_PROMISE(allFinite(ws.Depth, ws.NumPoints) && allFinite(ws.QTip, ws.NumPoints) &&
                   allFinite(ws.QSleeve, ws.NumPoints));
    EXPECT_PROMISE(outcome.locations.empty() ||
                   std::find(outcome.locations.begin(), outcome.locations.end(),
                             outcome.location) != outcome.locations.end());

    // Reading the same file again, without a workspace, gives the same readings.
    std::vector<Reading> readings;
    const LoadOutcome again = ReadSounding(fuzzed.path(), options, &readings);
    EXPECT_PROMISE(again.succeeded() && again.count == outcome.count &&
                   readings.size() == static_cast<std::size_t>(ws.NumPoints));
    for (int i = 1; i <= ws.NumPoints; ++i) {
        const Reading& r = readings[static_cast<std::size_t>(i - 1)];
        EXPECT_PROMISE(std::memcmp(&r.depth, &ws.Depth(i), sizeof(float)) == 0 &&
                       std::memcmp(&r.tip, &ws.QTip(i), sizeof(float)) == 0 &&
                       std::memcmp(&r.sleeve, &ws.QSleeve(i), sizeof(float)) == 0 &&
                       std::memcmp(&r.u2, &ws.PoreU2(i), sizeof(float)) == 0);
        // A pore pressure is a number or absent, never an infinity.
        EXPECT_PROMISE(!std::isinf(ws.PoreU1(i)) && !std::isinf(ws.PoreU2(i)) &&
                       !std::isinf(ws.PoreU3(i)));
    }
    return true;
}

// Confirming the project information (and, for millivolt files, the cone factors).
// Returns whether the readings are now in chart units.
bool convert(Workspace& ws, float tipFactor, float sleeveFactor) {
    const SoundingSnapshot before(ws);
    if (!ConvertToChartUnits(ws, ConeFactors{tipFactor, sleeveFactor}).ok()) {
        EXPECT_PROMISE(before.matches(ws));
        return false;
    }
    const std::int16_t chartSystem =
        ws.GraphUnits == kGraphUnitsEnglish ? kFileUnitsEnglish : kFileUnitsSI;
    EXPECT_PROMISE(ws.FileUnits == chartSystem);
    EXPECT_PROMISE(ws.NumPoints == before.numPoints);
    EXPECT_PROMISE(allFinite(ws.Depth, ws.NumPoints) && allFinite(ws.QTip, ws.NumPoints) &&
                   allFinite(ws.QSleeve, ws.NumPoints));
    return true;
}

// The cleaning and per-reading ratios of the CPT data profile screen.
void clean(Workspace& ws) {
    CleanSounding(ws);
    for (int i = 1; i <= ws.NumPoints; ++i) {
        EXPECT_PROMISE(ws.QTip(i) > 0.0f && std::isfinite(ws.QTip(i)));
        EXPECT_PROMISE(ws.QSleeve(i) >= 0.0f && std::isfinite(ws.QSleeve(i)));
        EXPECT_PROMISE(ws.FrictionRatio(i) >= 0.0f && ws.FrictionRatio(i) <= 20.0f);
    }
}

// Whether every value of a column is in its declared range, or empty where it may be.
bool inDeclaredRange(const ResultColumn& column) {
    const ColumnDeclaration& declared = column.declaration;
    for (int i = 1; i <= column.values.size(); ++i) {
        const float value = column.values(i);
        if (std::isnan(value) ? !declared.mayBeEmpty
                              : !(value >= declared.low && value <= declared.high)) {
            return false;
        }
    }
    return true;
}

// Whether each empty layer is empty in all its columns but its depth and lies inside a gap of
// the readings, and every other layer has all its values.
bool emptyOnlyInsideGaps(const Workspace& ws, const MethodResults& results) {
    const std::vector<DepthGap> gaps = FindDepthGaps(ws);
    const ResultColumn* depth = results.find("depth");
    for (int k = 1; k <= results.rowCount(ColumnScope::Layer); ++k) {
        int empty = 0;
        int values = 0;
        for (const ResultColumn& column : results.columns) {
            if (column.declaration.scope == ColumnScope::Layer && &column != depth) {
                ++values;
                empty += std::isnan(column.values(k)) ? 1 : 0;
            }
        }
        if (empty == 0) {
            continue;
        }
        if (empty != values || depth == nullptr) {
            return false;
        }
        const float centre = depth->values(k);
        if (std::none_of(gaps.begin(), gaps.end(), [centre](const DepthGap& gap) {
                return gap.start < centre && centre < gap.end;
            })) {
            return false;
        }
    }
    return true;
}

// Every method of the table, as the classification screens run them, over the results they
// showed before: a failure keeps those; a success gives every declared column one value per
// row of its scope, each in the column's declared range, and empty only where the column may
// be (for a layer method: a layer wholly inside a gap, empty in every column but its depth).
// `asRead` is the sounding before the cleaning, `cleaned` after it.
void classify(const Workspace& asRead, const Workspace& cleaned, const MethodChoices& choices) {
    const Workspace& ws = cleaned;
    for (const ClassificationMethod& method : ClassificationMethods()) {
        MethodResults results = previousResults(method);
        if (!method.run({asRead, &cleaned, choices}, results).ok()) {
            EXPECT_PROMISE(sameResults(results, previousResults(method)));
            continue;
        }
        EXPECT_PROMISE(results.method == method.key);
        EXPECT_PROMISE(results.columns.size() == method.columns.size());
        for (std::size_t c = 0; c < results.columns.size(); ++c) {
            const ResultColumn& column = results.columns[c];
            const ColumnDeclaration& declared = method.columns[c];
            EXPECT_PROMISE(column.declaration.name == declared.name &&
                           column.declaration.scope == declared.scope &&
                           column.declaration.mayBeEmpty == declared.mayBeEmpty);
            const int rows = column.values.size();
            EXPECT_PROMISE(rows == results.rowCount(declared.scope));
            EXPECT_PROMISE(declared.scope == ColumnScope::Reading ? rows == ws.NumPoints
                                                                  : rows >= 2);
            EXPECT_PROMISE(inDeclaredRange(column));
        }
        if (method.tableRows == ColumnScope::Layer) {
            EXPECT_PROMISE(results.grid.NumLayers == results.rowCount(ColumnScope::Layer));
            EXPECT_PROMISE(emptyOnlyInsideGaps(ws, results));
        }
    }
}

// The raw viewer shows the first bytes of the file exactly, and the marker after them only
// when the file goes on.
void view(std::string_view file) {
    const auto headSize = std::min<std::size_t>(file.size(), kRawFileShown + 1);
    const QByteArray head(file.data(), static_cast<qsizetype>(headSize));
    const QString text = RawFileText(head);
    QString shown = text;
    if (file.size() > static_cast<std::size_t>(kRawFileShown)) {
        EXPECT_PROMISE(text.endsWith(kRawFileMoreMarker));
        shown.chop(kRawFileMoreMarker.size());
    }
    const QByteArray bytes = head.left(kRawFileShown);
    EXPECT_PROMISE(shown.toUtf8() == bytes || shown.toLatin1() == bytes);
}

void runOne(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) {
        return;
    }
    static const ScratchFile good("strativa-fuzz-good");
    static const ScratchFile fuzzed("strativa-fuzz-input");

    Workspace ws;
    ws.NumTitleLines = static_cast<std::int16_t>(data[0] % 16);
    ws.FileUnits = static_cast<std::int16_t>(data[1] % 3);
    ws.GraphUnits = static_cast<std::int16_t>(data[2] % 2);
    const float tipFactor = floatFromBytes(data + 3);
    const float sleeveFactor = floatFromBytes(data + 7);

    good.write(goodFile(ws.NumTitleLines));
    fuzzed.write(
        std::string_view(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize));

    const std::string_view bytes(reinterpret_cast<const char*>(data) + kHeaderSize,
                                 size - kHeaderSize);
    view(bytes);
    static constexpr FileFormat kFormats[] = {FileFormat::Plain, FileFormat::Auto,
                                              FileFormat::Gef,   FileFormat::Ags,
                                              FileFormat::Table, FileFormat::BroXml};
    LoadOptions options = LoadOptionsOf(ws);
    options.format = kFormats[(data[0] / 16) % 6];
    if (options.format != FileFormat::Plain) {
        options.longSounding.everyNth = 1 + (data[1] / 3) % 4;
    }
    // A plain file recognised as such reads u2 from the column chosen (none for millivolts);
    // the fixed plain format stays comparable with the reader of three values.
    if (options.format == FileFormat::Auto && ws.FileUnits != kFileUnitsMillivolts) {
        constexpr int kU2Columns[] = {0, 4, 5};
        options.u2Column = kU2Columns[(data[1] / 12) % 3];
    }
    if (options.format == FileFormat::Auto) {
        expectHeaderedRecordsAreATable(fuzzed, bytes, options);
    }
    if (!loadSoundingOverGoodSounding(ws, good, fuzzed, bytes, options)) {
        return;
    }
    // The factors screen stores what it reads as single-precision numbers and refuses a
    // factor that is not one.
    if (ws.FileUnits == kFileUnitsMillivolts &&
        (!std::isfinite(tipFactor) || !std::isfinite(sleeveFactor))) {
        return;
    }
    if (!convert(ws, tipFactor, sleeveFactor)) {
        return;
    }
    const Workspace asRead = ws;
    clean(ws);
    // A water table from 4 m above the surface to 11.9 m below it.
    MethodChoices choices;
    choices.waterDepth = (data[2] >> 1) / 8.0 - 4.0;
    classify(asRead, ws, choices);
}

}  // namespace
}  // namespace strativa

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    strativa::runOne(data, size);
    return 0;
}
