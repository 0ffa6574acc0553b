// SPDX-License-Identifier: GPL-3.0-or-later
// Headed tables (vendor and spreadsheet CSV and ASCII): a header row naming depth, qc and fs
// above the records, with any lines before it.

#include <algorithm>
#include <cctype>

#include "engine/reading/detail/ReadingUnits.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/reading/formats/FormatReaders.h"
#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

enum class Quantity { None, Depth, Tip, CorrectedTip, Sleeve, PorePressure };

std::string lower(std::string_view text) {
    std::string result;
    for (char c : text) {
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

// A header name split into the name and the unit written after it in parentheses or brackets.
struct NameAndUnit {
    std::string name;  // lower case, blanks collapsed, "_" and "-" kept
    std::string unit;  // as written, empty when none
};

// Names a spreadsheet writes in double quotes may end in ", unit" ("Depth, m"), and may put a
// description before the column's symbol ("Cone resistance qc, MPa").
NameAndUnit splitName(std::string_view text) {
    NameAndUnit result;
    text = TrimBlanks(text);
    bool quoted = false;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = TrimBlanks(text.substr(1, text.size() - 2));
        quoted = true;
    }
    if (const std::size_t comma = text.rfind(','); quoted && comma != std::string_view::npos) {
        result.unit = std::string(TrimBlanks(text.substr(comma + 1)));
        text = TrimBlanks(text.substr(0, comma));
    }
    const std::size_t open = text.find_first_of("([");
    if (open != std::string_view::npos) {
        const char close = text[open] == '(' ? ')' : ']';
        const std::size_t end = text.find(close, open);
        if (end != std::string_view::npos) {
            result.unit = std::string(TrimBlanks(text.substr(open + 1, end - open - 1)));
        }
        text = text.substr(0, open);
    }
    std::string name;
    for (char c : lower(TrimBlanks(text))) {
        if (IsBlank(c)) {
            if (!name.empty() && name.back() != ' ') {
                name += ' ';
            }
        } else if (c != ':') {
            name += c;
        }
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    if (const std::size_t blank = name.rfind(' '); quoted && blank != std::string::npos) {
        static const char* const kSymbols[] = {"qc", "q_c", "qt", "q_t", "fs", "f_s"};
        const std::string last = name.substr(blank + 1);
        if (std::any_of(std::begin(kSymbols), std::end(kSymbols),
                        [&last](const char* symbol) { return last == symbol; })) {
            name = last;
        }
    }
    result.name = name;
    return result;
}

Quantity quantityOf(const std::string& name) {
    static const char* const kDepth[] = {
        "depth", "z",      "penetration length", "penetration depth",
        "tiefe", "diepte", "sondeerlengte",      "depth m"};
    static const char* const kTip[] = {"qc",
                                       "q_c",
                                       "cone",
                                       "cone resistance",
                                       "tip",
                                       "tip resistance",
                                       "conus",
                                       "conusweerstand",
                                       "puntdruk",
                                       "spitzendruck",
                                       "spitzenwiderstand"};
    static const char* const kCorrected[] = {"qt", "q_t", "corrected cone resistance"};
    static const char* const kSleeve[] = {"fs",
                                          "f_s",
                                          "friction",
                                          "sleeve",
                                          "sleeve friction",
                                          "local friction",
                                          "reibung",
                                          "mantelreibung",
                                          "wrijving",
                                          "plaatselijke wrijving",
                                          "lokale wrijving",
                                          "kleef"};
    static const char* const kPorePressure[] = {"u2",
                                                "u_2",
                                                "u",
                                                "pore pressure",
                                                "pore water pressure",
                                                "porewater pressure",
                                                "waterspanning",
                                                "waterspanning u2",
                                                "pw-druck",
                                                "porenwasserdruck",
                                                "porendruck"};
    const auto in = [&name](const auto& list) {
        return std::any_of(std::begin(list), std::end(list),
                           [&name](const char* alias) { return name == alias; });
    };
    if (in(kDepth)) {
        return Quantity::Depth;
    }
    if (in(kTip)) {
        return Quantity::Tip;
    }
    if (in(kCorrected)) {
        return Quantity::CorrectedTip;
    }
    if (in(kSleeve)) {
        return Quantity::Sleeve;
    }
    if (in(kPorePressure)) {
        return Quantity::PorePressure;
    }
    return Quantity::None;
}

// The separator of a line: a semicolon when it has one, else a comma, else a tab, else blanks.
char separatorOf(std::string_view line) {
    if (line.find(';') != std::string_view::npos) {
        return ';';
    }
    if (line.find(',') != std::string_view::npos) {
        return ',';
    }
    if (line.find('\t') != std::string_view::npos) {
        return '\t';
    }
    return ' ';
}

// A value of a table, which in a table separated by semicolons may have a decimal comma.
std::string tableNumber(std::string_view text, char separator) {
    std::string value(text);
    if (separator == ';' && std::count(value.begin(), value.end(), ',') == 1 &&
        value.find('.') == std::string::npos) {
        std::replace(value.begin(), value.end(), ',', '.');
    }
    return value;
}

// The value with its decimal comma as a point, in `scratch` when it had one.
std::string_view decimalPoint(std::string_view value, char separator, std::string& scratch) {
    if (separator != ';' || value.find(',') == std::string_view::npos) {
        return value;
    }
    scratch = tableNumber(value, separator);
    return scratch;
}

// The count of values of a record: a line of at least three values, each a number or empty
// (a void cell), at least two of them numbers; 0 for another line.
int numericCount(std::string_view line) {
    const char separator = separatorOf(line);
    const std::vector<std::string_view> values = SplitAt(line, separator);
    if (values.size() < 3) {
        return 0;
    }
    int numbers = 0;
    for (std::string_view value : values) {
        if (value.empty()) {
            continue;
        }
        if (!IsNumberText(tableNumber(value, separator))) {
            return 0;
        }
        ++numbers;
    }
    return numbers >= 2 ? static_cast<int>(values.size()) : 0;
}

// The fields of a header line split at `separator`, a field in double quotes kept whole with
// its quotes (commas inside it do not separate). Empty fields at the end are dropped.
std::vector<std::string> quotedFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    line = TrimBlanks(line);
    std::size_t pos = 0;
    while (pos <= line.size()) {
        while (pos < line.size() && IsBlank(line[pos])) {
            ++pos;
        }
        std::size_t end = pos;
        if (pos < line.size() && line[pos] == '"') {
            end = line.find('"', pos + 1);
            end = end == std::string_view::npos ? line.size() : end + 1;
        }
        end = line.find(separator, end);
        fields.emplace_back(TrimBlanks(
            line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos)));
        if (end == std::string_view::npos) {
            break;
        }
        pos = end + 1;
    }
    while (!fields.empty() && fields.back().empty()) {
        fields.pop_back();
    }
    return fields;
}

// Header names with blanks as separators: "Depth (m) qc (MPa)" has two columns, each unit
// in parentheses going with the name before it.
std::vector<std::string> headerFields(std::string_view line, char separator) {
    if (separator != ' ' && line.find('"') != std::string_view::npos) {
        return quotedFields(line, separator);
    }
    std::vector<std::string> fields;
    for (std::string_view value : SplitAt(line, separator)) {
        if (separator == ' ' && !fields.empty() && (value.front() == '(' || value.front() == '[')) {
            fields.back() += " " + std::string(value);
        } else {
            fields.emplace_back(value);
        }
    }
    return fields;
}

// A units row: every value a unit, in parentheses or brackets or a known length or stress.
bool isUnitsRow(const std::vector<std::string>& fields) {
    int units = 0;
    for (const std::string& field : fields) {
        const std::string_view value = TrimBlanks(field);
        if (value.empty()) {
            continue;
        }
        const bool bracketed = (value.front() == '(' && value.back() == ')') ||
                               (value.front() == '[' && value.back() == ']');
        if (!bracketed && !MetresPerUnit(value) && !MegapascalsPerUnit(value) && value != "-" &&
            value != "%") {
            return false;
        }
        ++units;
    }
    return units > 0;
}

std::string unbracketed(std::string_view text) {
    text = TrimBlanks(text);
    if (text.size() >= 2 && (text.front() == '(' || text.front() == '[')) {
        text = TrimBlanks(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

// "Projektnummer ,6409098" and the like above a header row: project number, location, date
// and ground water level.
void takeHeaderValue(std::string_view line, HeaderValues& header) {
    const std::vector<std::string_view> values = SplitAt(line, separatorOf(line));
    if (values.size() < 2 || values[1].empty()) {
        return;
    }
    const std::string key = splitName(values[0]).name;
    const std::string value(values[1]);
    const auto has = [&key](const char* word) { return key.find(word) != std::string::npos; };
    if ((has("projekt") || has("project") || has("job")) &&
        (has("num") || has("no") || has("id")) && header.projectNumber.empty()) {
        header.projectNumber = value;
    } else if ((has("sondierung") || has("sondering") || has("location") || has("test id") ||
                has("cpt id") || has("borehole")) &&
               header.location.empty()) {
        header.location = value;
    } else if ((has("datum") || has("date")) && header.date.empty()) {
        header.date = value;
    } else if ((has("gwl") || has("ground water") || has("groundwater") || has("grundwasser") ||
                has("water level")) &&
               header.groundWater.empty() && ParseDouble(value)) {
        header.groundWater = value;
    }
}

// Whether header names name a depth column and qc or fs.
bool namesColumns(const std::vector<std::string>& names) {
    bool depth = false;
    bool other = false;
    for (const std::string& name : names) {
        const Quantity quantity = quantityOf(splitName(name).name);
        depth = depth || quantity == Quantity::Depth;
        other = other || (quantity != Quantity::None && quantity != Quantity::Depth);
    }
    return depth && other;
}

// A units row below a header row: a line that is not a record, with no number among its cells.
bool isUnitsBelowHeader(std::string_view line, char separator) {
    if (numericCount(line) > 0) {
        return false;
    }
    for (const std::string& cell : headerFields(line, separator)) {
        if (!cell.empty() && IsNumberText(tableNumber(cell, separator))) {
            return false;
        }
    }
    return true;
}

// Builds the table layout from the header row (and units row) found before the first run of
// records; format stays Plain when no header row names a depth column and qc or fs.
//
// The header row is the nearest line above the records that, split like them, has as many
// fields and names depth and qc or fs; any lines between it (and its units row) and the
// records must then be records too, so that a table is never read as a plain file. Without
// such a line the line just above the records (or above a units row) is looked at alone.
Recognition tableFrom(FileHead& head, std::size_t firstRecord, int fields) {
    const auto lines = [&head](std::size_t index) { return head.line(index); };
    Recognition recognition;
    if (firstRecord == 0) {
        return recognition;  // records from the first line on: no header row
    }
    const char recordSeparator = separatorOf(lines(firstRecord)->text);
    std::size_t headerIndex = firstRecord;
    std::vector<std::string> headerNames;
    for (std::size_t i = firstRecord; i-- > 0;) {
        const std::string& text = lines(i)->text;
        for (char separator : {recordSeparator, separatorOf(text)}) {
            std::vector<std::string> names = headerFields(text, separator);
            if (static_cast<int>(names.size()) == fields && namesColumns(names)) {
                headerIndex = i;
                headerNames = std::move(names);
                break;
            }
        }
        if (headerIndex == i) {
            break;
        }
    }
    std::vector<std::string> unitsRow;
    if (headerIndex < firstRecord) {
        if (headerIndex + 1 < firstRecord &&
            isUnitsBelowHeader(lines(headerIndex + 1)->text, recordSeparator)) {
            unitsRow = headerFields(lines(headerIndex + 1)->text, recordSeparator);
        }
    } else {
        headerIndex = firstRecord - 1;
        headerNames = headerFields(lines(headerIndex)->text, separatorOf(lines(headerIndex)->text));
        if (isUnitsRow(headerNames) && headerIndex > 0) {
            unitsRow = headerNames;
            --headerIndex;
            headerNames =
                headerFields(lines(headerIndex)->text, separatorOf(lines(headerIndex)->text));
        }
    }
    TableLayout& layout = recognition.table;
    layout.separator = recordSeparator;
    layout.fields = fields;
    layout.headerLine = lines(headerIndex)->number;
    layout.unitsLine = unitsRow.empty() ? 0 : lines(headerIndex + 1)->number;
    int correctedTip = -1;
    for (std::size_t i = 0; i < headerNames.size(); ++i) {
        const NameAndUnit name = splitName(headerNames[i]);
        std::string unit = name.unit;
        if (unit.empty() && i < unitsRow.size()) {
            unit = unbracketed(unitsRow[i]);
        }
        layout.names.push_back(name.name.empty() ? "column " + std::to_string(i + 1)
                                                 : std::string(TrimBlanks(headerNames[i])));
        layout.units.push_back(unit);
        const int column = static_cast<int>(i);
        switch (quantityOf(name.name)) {
            case Quantity::Depth:
                layout.depthColumn = layout.depthColumn < 0 ? column : layout.depthColumn;
                break;
            case Quantity::Tip:
                layout.tipColumn = layout.tipColumn < 0 ? column : layout.tipColumn;
                break;
            case Quantity::CorrectedTip:
                correctedTip = correctedTip < 0 ? column : correctedTip;
                break;
            case Quantity::Sleeve:
                layout.sleeveColumn = layout.sleeveColumn < 0 ? column : layout.sleeveColumn;
                break;
            case Quantity::PorePressure:
                layout.poreColumn = layout.poreColumn < 0 ? column : layout.poreColumn;
                break;
            case Quantity::None:
                break;
        }
    }
    if (layout.tipColumn < 0) {
        layout.tipColumn = correctedTip;  // qt where the file has no qc
    }
    const int named =
        (layout.depthColumn >= 0) + (layout.tipColumn >= 0) + (layout.sleeveColumn >= 0);
    if (layout.depthColumn < 0 || named < 2) {
        return Recognition{};
    }
    recognition.format = FileFormat::Table;
    if (static_cast<int>(headerNames.size()) != fields) {
        recognition.fault =
            AtLine(layout.headerLine, "the header row names " + std::to_string(headerNames.size()) +
                                          " columns where the records have " +
                                          std::to_string(fields) + " values");
    } else if (layout.tipColumn < 0) {
        recognition.fault = "no cone resistance column (qc) in the header row";
    } else if (layout.sleeveColumn < 0) {
        recognition.fault = "no sleeve friction column (fs) in the header row";
    }
    for (std::size_t i = 0; i < headerIndex; ++i) {
        takeHeaderValue(lines(i)->text, layout.header);
    }
    return recognition;
}

}  // namespace

bool RecogniseTableFormat(FileHead& head, bool chosen, Recognition& found) {
    int firstRecord = -1;  // index in the head of the first record of the current run
    int fields = 0;
    for (std::size_t i = 0;; ++i) {
        const FileHead::Line* line = head.line(i);
        if (line == nullptr) {
            if (chosen && head.stop() == LineReader::Result::TooLong) {
                found.fault = head.fault();
                return true;
            }
            break;  // a plain file's title line may be of any length
        }
        const int count = numericCount(line->text);
        if (count == 0) {
            firstRecord = -1;
            continue;
        }
        if (firstRecord >= 0 && count == fields) {
            break;  // two records in a row: a run of records
        }
        firstRecord = static_cast<int>(i);
        fields = count;
    }
    if (firstRecord >= 0) {
        Recognition table = tableFrom(head, static_cast<std::size_t>(firstRecord), fields);
        if (table.format == FileFormat::Table) {
            found.table = std::move(table.table);
            found.fault = std::move(table.fault);
            return true;
        }
    }
    if (chosen) {
        found.fault = "no header row naming depth, qc and fs before the first records";
    }
    return false;
}

SoundingRead ReadTableFormat(LineReader& reader, const LoadOptions& options,
                             const Recognition& found) {
    const TableLayout& layout = found.table;
    SoundingRead read;
    read.header = layout.header;
    const int columns[3] = {layout.depthColumn, layout.tipColumn, layout.sleeveColumn};
    const char* const quantities[3] = {"depth", "qc", "fs"};
    // Units: with none given anywhere the values stay in the chosen file units, as in the
    // plain format; otherwise every column is converted to m and MPa, a column without a unit
    // taking the chosen file units.
    bool anyUnit = false;
    bool allUnits = true;
    for (int column : columns) {
        const bool has = !layout.units[static_cast<std::size_t>(column)].empty();
        anyUnit = anyUnit || has;
        allUnits = allUnits && has;
    }
    double factors[3] = {1.0, 1.0, 1.0};
    read.selfDescribing = allUnits;
    read.fileUnits = anyUnit ? Units::SI : options.fileUnits;
    const bool english = options.fileUnits == Units::English;
    for (int k = 0; k < 3; ++k) {
        const std::size_t column = static_cast<std::size_t>(columns[k]);
        const std::string& unit = layout.units[column];
        const char* siUnit = k == 0 ? "m" : "MPa";
        std::string described;
        if (!anyUnit) {
            described = std::string(options.fileUnits == Units::Millivolts ? (k == 0 ? "m" : "mV")
                                    : english ? (k == 0 ? "ft" : "ton/ft2")
                                              : siUnit) +
                        ", the file units chosen";
        } else if (unit.empty()) {
            if (options.fileUnits == Units::Millivolts && k > 0) {
                read.fault = "column '" + layout.names[column] +
                             "' has no unit while others have one; millivolt readings cannot be "
                             "mixed with them";
                return read;
            }
            factors[k] =
                english ? (k == 0 ? *MetresPerUnit("ft") : *MegapascalsPerUnit("tsf")) : 1.0;
            described = english ? (k == 0 ? "ft, the file units chosen, as m"
                                          : "ton/ft2, the file units chosen, as MPa")
                                : std::string(siUnit) + ", the file units chosen";
        } else {
            const std::optional<double> factor =
                k == 0 ? MetresPerUnit(unit) : MegapascalsPerUnit(unit);
            if (!factor) {
                read.fault = "column '" + layout.names[column] + "' is in '" + unit +
                             "', which the program cannot convert to " + siUnit;
                return read;
            }
            factors[k] = *factor;
            described = UnitTaken(unit, siUnit);
        }
        read.columns.push_back({quantities[k], splitName(layout.names[column]).name, described});
    }

    // The pore pressure u2 where a column names it, in MPa whatever units the readings are
    // loaded in; its unit is found as qc's is.
    double poreFactor = 1.0;
    int poreColumn = layout.poreColumn;
    if (poreColumn >= 0) {
        const std::string& name = layout.names[static_cast<std::size_t>(poreColumn)];
        const std::string& unit = layout.units[static_cast<std::size_t>(poreColumn)];
        const std::optional<double> factor = !unit.empty() ? MegapascalsPerUnit(unit)
                                             : options.fileUnits == Units::Millivolts ? std::nullopt
                                             : options.fileUnits == Units::English
                                                 ? MegapascalsPerUnit("tsf")
                                                 : std::optional(1.0);
        if (factor) {
            poreFactor = *factor;
            read.sounding.hasU2 = true;
        } else {
            read.warnings.push_back("u2 (column '" + name + "') is in '" +
                                    (unit.empty() ? std::string("mV") : unit) +
                                    "', which the program cannot convert to MPa; not read");
            poreColumn = -1;
        }
    }
    if (const std::optional<double> water = ParseDouble(read.header.groundWater)) {
        read.sounding.waterLevel = *water;
        read.sounding.waterLevelReference = "below surface";
    }

    std::string line;
    std::vector<std::string_view> values;
    std::string commaFree;
    while (NextLine(reader, line, read.fault)) {
        const std::int64_t number = reader.lineNumber();
        const std::string_view text = TrimBlanks(line);
        if (number <= std::max(layout.headerLine, layout.unitsLine) || text.empty()) {
            continue;
        }
        SplitAt(text, layout.separator, values);
        // Empty cells at the end of a record are dropped by the split; they are void cells
        // like empty cells between others.
        if (static_cast<int>(values.size()) < layout.fields && layout.separator != ' ' &&
            std::count(text.begin(), text.end(), layout.separator) >= layout.fields - 1) {
            values.resize(static_cast<std::size_t>(layout.fields));
        }
        if (static_cast<int>(values.size()) != layout.fields) {
            read.fault =
                AtLine(number, std::to_string(values.size()) + " values where the header row has " +
                                   std::to_string(layout.fields));
            return read;
        }
        float taken[3] = {};
        bool empty = false;
        for (int k = 0; k < 3 && !empty; ++k) {
            const std::string_view value = values[static_cast<std::size_t>(columns[k])];
            if (value.empty()) {
                empty = true;
                break;
            }
            std::string fault;
            const std::optional<float> parsed =
                ParseScaled(decimalPoint(value, layout.separator, commaFree), factors[k], fault);
            if (!parsed) {
                read.fault = AtLine(number, fault);
                return read;
            }
            taken[k] = *parsed;
        }
        if (empty) {
            ++read.leftOutAsVoid;
            continue;
        }
        Reading reading{taken[0], taken[1], taken[2]};
        if (poreColumn >= 0) {
            const std::string_view value = values[static_cast<std::size_t>(poreColumn)];
            std::string fault;
            if (!value.empty() && !ReadScaled(decimalPoint(value, layout.separator, commaFree),
                                              poreFactor, reading.u2, fault)) {
                read.fault = AtLine(number, fault);
                return read;
            }
        }
        if (!read.add(reading, number)) {
            return read;
        }
    }
    if (!read.fault.empty()) {
        return read;
    }
    if (read.readings.empty()) {
        read.fault = "the file holds no records after its header row";
    }
    return read;
}

}  // namespace strativa
