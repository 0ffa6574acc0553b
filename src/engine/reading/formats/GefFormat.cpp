// GEF-CPT: header lines "#KEY= values" up to "#EOH=", then records of the columns the header
// describes. Depth, qc and fs are found by their quantity numbers and converted to m and MPa.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/reading/detail/ReadingUnits.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/reading/formats/FormatReaders.h"

namespace strativa {

namespace {

// Quantity numbers of the columns the program takes.
constexpr int kPenetrationLength = 1;
constexpr int kConeResistance = 2;
constexpr int kSleeveFriction = 3;
constexpr int kCorrectedDepth = 11;

// Numbers of the measurement variables the program takes.
constexpr int kConeArea = 1;
constexpr int kSleeveArea = 2;
constexpr int kPreExcavatedDepth = 13;
constexpr int kGroundWaterLevel = 14;

struct GefColumn {
    std::string unit;
    std::string name;
    int quantity = 0;
};

struct GefVariable {
    std::string value;
    std::string unit;
};

struct GefHeader {
    std::map<int, GefColumn> columns;  // by column number, from 1
    std::map<int, double> voids;
    std::map<int, GefVariable> variables;
    std::map<std::string, std::vector<std::string>> values;  // first occurrence of each key
    int columnCount = 0;
    char columnSeparator = ' ';
    char recordSeparator = '\0';
};

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::optional<int> wholeNumber(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 1e6) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::string joined(const std::vector<std::string>& values, std::size_t from, const char* glue) {
    std::string text;
    for (std::size_t i = from; i < values.size(); ++i) {
        if (values[i].empty()) {
            continue;
        }
        text += text.empty() ? "" : glue;
        text += values[i];
    }
    return text;
}

// "2019, 1, 29" as 2019-01-29.
std::string gefDate(const std::vector<std::string>& values) {
    if (values.size() < 3) {
        return joined(values, 0, "-");
    }
    std::string date = values[0];
    for (std::size_t i = 1; i < 3; ++i) {
        date += '-';
        date += values[i].size() == 1 ? "0" + values[i] : values[i];
    }
    return date;
}

// The longest header read. Real headers are a few kilobytes; the bound keeps a file that never
// ends its header (or repeats keys without end) from being taken into memory.
constexpr std::int64_t kMaxHeaderBytes = 4 << 20;

// Reads the header; returns the fault or an empty text.
std::string readHeader(LineReader& reader, GefHeader& header) {
    std::string line;
    std::int64_t bytes = 0;
    while (true) {
        const LineReader::Result result = reader.next(&line);
        bytes += static_cast<std::int64_t>(line.size()) + 1;
        if (bytes > kMaxHeaderBytes) {
            return AtLine(reader.lineNumber(),
                          "the GEF header goes on past 4 MB without its end (#EOH=); a GEF "
                          "header is a few kilobytes");
        }
        if (result == LineReader::Result::End) {
            return "the GEF header has no end (#EOH=)";
        }
        if (result != LineReader::Result::Line) {
            return LineFault(result, reader);
        }
        const std::string_view text = TrimBlanks(line);
        if (text.empty()) {
            continue;
        }
        const std::size_t equals = text.find('=');
        if (text.front() != '#' || equals == std::string_view::npos) {
            return AtLine(reader.lineNumber(), "not a GEF header line (#KEY= values)");
        }
        const std::string key = upper(TrimBlanks(text.substr(1, equals - 1)));
        std::vector<std::string> values;
        for (std::string_view value : SplitAt(text.substr(equals + 1), ',')) {
            values.emplace_back(value);
        }
        if (key == "EOH") {
            return {};
        }
        const auto number = [&values](std::size_t i) {
            return i < values.size() ? wholeNumber(values[i]) : std::nullopt;
        };
        if (key == "COLUMNINFO") {
            const std::optional<int> column = number(0);
            const std::optional<int> quantity = number(3);
            if (!column || *column < 1 || *column > 1000 || !quantity) {
                return AtLine(reader.lineNumber(),
                              "#COLUMNINFO needs a column number, unit, name and quantity");
            }
            header.columns[*column] = {values[1], values[2], *quantity};
        } else if (key == "COLUMNVOID") {
            const std::optional<int> column = number(0);
            const std::optional<double> value =
                values.size() > 1 ? ParseDouble(values[1]) : std::nullopt;
            if (!column || !value) {
                return AtLine(reader.lineNumber(), "#COLUMNVOID needs a column number and a value");
            }
            header.voids[*column] = *value;
        } else if (key == "MEASUREMENTVAR") {
            if (const std::optional<int> variable = number(0); variable && values.size() > 1) {
                header.variables[*variable] = {values[1], values.size() > 2 ? values[2] : ""};
            }
        } else if (key == "COLUMN") {
            header.columnCount = number(0).value_or(0);
        } else if (key == "COLUMNSEPARATOR" || key == "RECORDSEPARATOR") {
            // The value itself may be the comma that the split took apart.
            std::string_view value = TrimBlanks(text.substr(equals + 1));
            const char separator = value.empty() ? ' ' : value.front();
            (key == "COLUMNSEPARATOR" ? header.columnSeparator : header.recordSeparator) =
                separator;
        }
        header.values.try_emplace(key, std::move(values));
    }
}

std::string plainNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

struct Taken {
    int column = 0;  // from 1
    double factor = 1.0;
};

}  // namespace

bool RecogniseGefFormat(FileHead& head, bool, Recognition&) {
    const std::string* first = head.firstLine();
    return first != nullptr && first->starts_with("#GEFID");
}

SoundingRead ReadGefFormat(LineReader& reader, const LoadOptions&, const Recognition&) {
    SoundingRead read;
    GefHeader header;
    if (read.fault = readHeader(reader, header); !read.fault.empty()) {
        return read;
    }

    // Header values for the project information.
    const auto value = [&header](const char* key) -> const std::vector<std::string>* {
        const auto found = header.values.find(key);
        return found == header.values.end() ? nullptr : &found->second;
    };
    // The title: the project's name, else the whole text of its id ("CPT, 1801726").
    if (const auto* name = value("PROJECTNAME")) {
        read.header.projectTitle = joined(*name, 0, ", ");
    } else if (const auto* id = value("PROJECTID")) {
        read.header.projectTitle = joined(*id, 0, ", ");
    }
    if (const auto* project = value("PROJECTID")) {
        // "#PROJECTID= CPT, 1801726": the type of work first, then the number.
        const std::size_t from = project->size() > 1 && upper((*project)[0]) == "CPT" ? 1 : 0;
        read.header.projectNumber = joined(*project, from, " ");
    }
    if (const auto* test = value("TESTID")) {
        read.header.location = joined(*test, 0, ", ");
    }
    if (const auto* date = value("STARTDATE") ? value("STARTDATE") : value("FILEDATE")) {
        read.header.date = gefDate(*date);
    }
    if (const auto found = header.variables.find(kGroundWaterLevel);
        found != header.variables.end()) {
        const std::optional<double> metres = MetresPerUnit(found->second.unit);
        const std::optional<double> level = ParseDouble(found->second.value);
        if (metres && level) {
            read.header.groundWater = plainNumber(*level * *metres);
        }
    }

    // The columns, by quantity.
    const auto columnOf = [&header](int quantity) -> int {
        for (const auto& [column, info] : header.columns) {
            if (info.quantity == quantity) {
                return column;
            }
        }
        return 0;
    };
    const int corrected = columnOf(kCorrectedDepth);
    const int depthColumn = corrected != 0 ? corrected : columnOf(kPenetrationLength);
    const int tipColumn = columnOf(kConeResistance);
    const int sleeveColumn = columnOf(kSleeveFriction);
    if (depthColumn == 0) {
        read.fault = "no depth column (GEF quantity 1 or 11)";
        return read;
    }
    if (tipColumn == 0) {
        read.fault = "no cone resistance column (GEF quantity 2)";
        return read;
    }
    if (sleeveColumn == 0) {
        read.fault = "no sleeve friction column (GEF quantity 3)";
        return read;
    }

    // The area of the variable in mm2; nullopt with `notPositive` set for an area of zero or
    // below, nullopt alone when the header gives none the program can read.
    const auto areaInSquareMillimetres = [&header](int variable,
                                                   bool& notPositive) -> std::optional<double> {
        const auto found = header.variables.find(variable);
        if (found == header.variables.end()) {
            return std::nullopt;
        }
        const std::optional<double> area = ParseDouble(found->second.value);
        const std::string unit = NormalisedUnit(found->second.unit);
        const double scale = unit == "mm2" ? 1.0 : unit == "cm2" ? 100.0 : unit == "m2" ? 1e6 : 0.0;
        if (area && !(*area > 0.0)) {
            notPositive = true;
            return std::nullopt;
        }
        if (!area || scale == 0.0) {
            return std::nullopt;
        }
        return *area * scale;
    };
    // A stress in MPa, or a force in kN spread over the cone's (or sleeve's) area.
    const auto stressFactor = [&](int column, int areaVariable, const char* what,
                                  double& factor) -> std::string {
        const GefColumn& info = header.columns[column];
        if (const std::optional<double> mpa = MegapascalsPerUnit(info.unit)) {
            factor = *mpa;
            return {};
        }
        const std::string unit = NormalisedUnit(info.unit);
        if (unit == "kn" || unit == "n") {
            bool notPositive = false;
            const std::optional<double> area = areaInSquareMillimetres(areaVariable, notPositive);
            if (notPositive) {
                const GefVariable& given = header.variables[areaVariable];
                return std::string(what) + " is a force (" + info.unit +
                       ") and the area to divide it by is not positive (#MEASUREMENTVAR= " +
                       std::to_string(areaVariable) + ", " + given.value +
                       (given.unit.empty() ? "" : " " + given.unit) + ")";
            }
            if (!area) {
                return std::string(what) + " is a force (" + info.unit +
                       ") and the header gives no area to divide it by (#MEASUREMENTVAR= " +
                       std::to_string(areaVariable) + ")";
            }
            factor = (unit == "kn" ? 1000.0 : 1.0) / *area;  // N/mm2 is MPa
            return {};
        }
        return std::string(what) + " (column " + std::to_string(column) + ") is in '" + info.unit +
               "', which the program cannot convert to MPa";
    };
    Taken depth{depthColumn, 1.0};
    Taken tip{tipColumn, 1.0};
    Taken sleeve{sleeveColumn, 1.0};
    if (const std::optional<double> metres = MetresPerUnit(header.columns[depthColumn].unit)) {
        depth.factor = *metres;
    } else {
        read.fault = "depth (column " + std::to_string(depthColumn) + ") is in '" +
                     header.columns[depthColumn].unit + "', which the program cannot convert to m";
        return read;
    }
    if (read.fault = stressFactor(tipColumn, kConeArea, "qc", tip.factor); !read.fault.empty()) {
        return read;
    }
    if (read.fault = stressFactor(sleeveColumn, kSleeveArea, "fs", sleeve.factor);
        !read.fault.empty()) {
        return read;
    }
    const auto describe = [&header](const char* quantity, const Taken& taken,
                                    const char* unitTaken) {
        const GefColumn& info = header.columns.at(taken.column);
        return ColumnTaken{quantity, info.name, UnitTaken(info.unit, unitTaken)};
    };
    read.columns = {describe(corrected != 0 ? "corrected depth" : "penetration length", depth, "m"),
                    describe("qc", tip, "MPa"), describe("fs", sleeve, "MPa")};
    if (const auto found = header.variables.find(kPreExcavatedDepth);
        found != header.variables.end()) {
        const std::optional<double> excavated = ParseDouble(found->second.value);
        if (excavated && *excavated > 0.0) {
            read.notes.push_back("pre-excavated to " + plainNumber(*excavated) + " " +
                                 found->second.unit);
        }
    }

    int needed = std::max({depthColumn, tipColumn, sleeveColumn});
    if (!header.columns.empty()) {
        needed = std::max(needed, header.columns.rbegin()->first);
    }
    const int expected = std::max(header.columnCount, needed);
    const auto voidOf = [&header](int column) -> std::optional<double> {
        const auto found = header.voids.find(column);
        return found == header.voids.end() ? std::nullopt : std::optional(found->second);
    };
    const std::optional<double> voids[3] = {voidOf(depth.column), voidOf(tip.column),
                                            voidOf(sleeve.column)};
    const auto isVoid = [](const std::optional<double>& voidValue, std::string_view text) {
        if (!voidValue) {
            return false;
        }
        const std::optional<double> value = ParseDouble(text);
        return value && *value == *voidValue;
    };

    std::vector<std::string_view> fields;
    std::string line;
    while (NextLine(reader, line, read.fault)) {
        std::string_view rest = TrimBlanks(line);
        // A line may end its record with the record separator, or hold several records.
        while (!rest.empty()) {
            std::string_view record = rest;
            if (header.recordSeparator != '\0' && header.recordSeparator != ' ') {
                const std::size_t end = rest.find(header.recordSeparator);
                record = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            } else {
                rest = {};
            }
            record = TrimBlanks(record);
            if (record.empty()) {
                continue;
            }
            SplitAt(record, header.columnSeparator, fields);
            if (static_cast<int>(fields.size()) != expected) {
                read.fault = AtLine(reader.lineNumber(),
                                    std::to_string(fields.size()) + " values where the header " +
                                        "describes " + std::to_string(expected) + " columns");
                return read;
            }
            const auto field = [&fields](const Taken& taken) {
                return fields[static_cast<std::size_t>(taken.column - 1)];
            };
            if (isVoid(voids[0], field(depth)) || isVoid(voids[1], field(tip)) ||
                isVoid(voids[2], field(sleeve))) {
                ++read.leftOutAsVoid;
                continue;
            }
            Reading reading{};
            std::string fault;
            const std::optional<float> d = ParseScaled(field(depth), depth.factor, fault);
            const std::optional<float> q =
                d ? ParseScaled(field(tip), tip.factor, fault) : std::nullopt;
            const std::optional<float> f =
                q ? ParseScaled(field(sleeve), sleeve.factor, fault) : std::nullopt;
            if (!f) {
                read.fault = AtLine(reader.lineNumber(), fault);
                return read;
            }
            // Penetration length is often written negative downwards; depth is below the
            // surface.
            reading = {std::fabs(*d), *q, *f};
            if (!read.add(reading, reader.lineNumber())) {
                return read;
            }
        }
    }
    if (!read.fault.empty()) {
        return read;
    }
    // The header's own count of records, where it gives one, against what the file holds.
    if (const auto* last = value("LASTSCAN"); last != nullptr && !last->empty()) {
        const auto* first = value("FIRSTSCAN");
        const std::optional<int> lastScan = wholeNumber((*last)[0]);
        const std::optional<int> firstScan =
            first != nullptr && !first->empty() ? wholeNumber((*first)[0]) : std::optional(1);
        const int held = static_cast<int>(read.readings.size()) + read.leftOutAsVoid;
        if (lastScan && firstScan && *lastScan - *firstScan + 1 != held) {
            read.warnings.push_back(
                "the header announces " + std::to_string(*lastScan - *firstScan + 1) +
                " records (#LASTSCAN) but the file holds " + std::to_string(held) +
                ": a file cut short or joined from several, or a header not updated?");
        }
    }
    if (read.readings.empty()) {
        read.fault = read.leftOutAsVoid > 0
                         ? "every record (" + std::to_string(read.leftOutAsVoid) +
                               ") has a void depth, qc or fs"
                         : "the file holds no records after its header";
    }
    return read;
}

}  // namespace strativa
