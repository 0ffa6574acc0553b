// SPDX-License-Identifier: GPL-3.0-or-later
// GEF-CPT: header lines "#KEY= values" up to "#EOH=", then records of the columns the header
// describes. Depth, qc and fs are found by their quantity numbers and converted to m and MPa.

#include <algorithm>
#include <array>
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
// The quantity numbers are matched against the fourth value of a #COLUMNINFO line, not against the
// column's own number, so a file may hold its columns in whatever order it likes.
constexpr int kConeResistance = 2;
constexpr int kSleeveFriction = 3;
// The three pore pressure numbers must stay consecutive: ReadGefFormat reaches u2 and u3 by adding
// 1 and 2 to this one.
constexpr int kPorePressureU1 = 5;
constexpr int kPorePressureU2 = 6;
constexpr int kPorePressureU3 = 7;
// Taken in place of the penetration length when a file has both.
constexpr int kCorrectedDepth = 11;

// Numbers of the measurement variables the program takes.
constexpr int kConeArea = 1;
// Together with the cone area, needed only when the header gives the column as a force; a column
// already in a stress unit never looks at it.
constexpr int kSleeveArea = 2;
constexpr int kNetAreaRatio = 3;
constexpr int kPreExcavatedDepth = 13;
constexpr int kGroundWaterLevel = 14;

// One #COLUMNINFO line. The unit has already been through unitOf, so it holds no description in
// parentheses unless the unit itself stood inside them.
struct GefColumn {
    std::string unit;
    std::string name;
    int quantity = 0;
};

// One #MEASUREMENTVAR line. The value stays text, parsed where it is used, so that a message can
// quote it as the file wrote it.
struct GefVariable {
    std::string value;
    std::string unit;
    std::string description;
};

// What readHeader gathers and the rest of the reader works from. Columns, voids and variables keep
// the last line given for a number, while texts and values keep the first.
struct GefHeader {
    std::map<int, GefColumn> columns;  // by column number, from 1
    // By column number, in the file's own unit: voids are compared with the raw field, before any
    // conversion.
    std::map<int, double> voids;
    std::map<int, GefVariable> variables;
    std::map<int, std::string> texts;  // #MEASUREMENTTEXT by number: its first value
    std::map<std::string, std::vector<std::string>> values;  // first occurrence of each key
    // Stays 0 when #COLUMN is absent or unreadable; the column numbers then decide how many values
    // a record needs.
    int columnCount = 0;
    char columnSeparator = ' ';
    // '\0' means the header names no separator and ' ' that it names the line end or nothing; both
    // make each line one record.
    char recordSeparator = '\0';
    // Handed over to the SoundingRead as soon as the header has been read.
    std::vector<std::string> warnings;
};

// The unit of a header value: the text before a description in parentheses ("m (meter)",
// "% (procent; MPa/MPa)"), or the text inside when nothing comes before ("(m)").
std::string unitOf(std::string_view text) {
    text = TrimBlanks(text);
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) {
        return std::string(text);
    }
    const std::string_view before = TrimBlanks(text.substr(0, open));
    if (!before.empty()) {
        return std::string(before);
    }
    // Without a closing parenthesis the rest of the text counts as the inside, so "(m" gives "m"
    // just as "(m)" does.
    const std::size_t close = text.find(')', open);
    return std::string(TrimBlanks(text.substr(
        open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1)));
}

// The values of a header line, split at commas outside parentheses: a description in
// parentheses may hold commas (and semicolons) of its own.
std::vector<std::string> headerValues(std::string_view text) {
    std::vector<std::string> values;
    int depth = 0;
    std::size_t start = 0;
    // The loop runs one step past the end and sees a comma there, which closes the last value
    // without a second copy of the code. An empty text therefore gives one empty value.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (c == '(') {
            // The depth keeps "1, m (a, b), x" at three values: "1", "m (a, b)" and "x".
            ++depth;
        } else if (c == ')' && depth > 0) {
            // A stray closing parenthesis is ignored, as a depth below zero would stop later
            // commas from splitting.
            --depth;
        } else if (c == ',' && (depth == 0 || i == text.size())) {
            // At the end of the text the value is taken even with a parenthesis still open, so an
            // unclosed description cannot lose it.
            values.emplace_back(TrimBlanks(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return values;
}

// A record separator written as a name of the line end ("CR LF", "\n", "EOL") is the line
// end itself: each line is one record.
bool namesLineEnd(std::string_view value) {
    std::string text;
    for (const char c : value) {
        // Blanks, angle brackets and backslashes are dropped first, so "<CR><LF>" and "CR LF" both
        // become "CRLF", and "\r\n" written out as characters becomes "RN".
        if (c != ' ' && c != '<' && c != '>' && c != '\\') {
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return text == "CR" || text == "LF" || text == "CRLF" || text == "N" || text == "RN" ||
           text == "R" || text == "EOL" || text == "NEWLINE" || text == "LINEEND" ||
           text == "LINEFEED" || text == "CARRIAGERETURN";
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::optional<int> wholeNumber(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    // "3.0" passes as 3 while "3.5" does not. The bound of a million keeps the cast to int within
    // range and also turns away infinity; NaN fails the comparison with its own floor.
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 1e6) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::string joined(const std::vector<std::string>& values, std::size_t from, const char* glue) {
    std::string text;
    // Empty values are passed over together with their glue, so "CPT", "" and "1801726" joined
    // with ", " give "CPT, 1801726" and not a double comma.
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
    // With fewer than three values there is no full date to build, so what is there is joined as
    // it stands. Values after the third are ignored, and nothing checks that the parts are
    // numbers.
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
        // Counted for each line, blank and skipped ones included, with 1 for the line end, so that
        // no kind of line escapes the bound.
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
            // A long value wrapped onto a line of its own: the data start only after #EOH.
            header.warnings.push_back(AtLine(reader.lineNumber(),
                                             "not a GEF header line (#KEY= values), skipped: a "
                                             "value wrapped onto the next line?"));
            continue;
        }
        // The key is what stands between '#' and '=', in capitals, so "#Column = 4" is found as
        // "COLUMN".
        const std::string key = upper(TrimBlanks(text.substr(1, equals - 1)));
        std::vector<std::string> values = headerValues(text.substr(equals + 1));
        // Trailing empty values are dropped, so "1, m, ," counts as two values. The size checks
        // below rely on this: the last value present is never empty, and a key with nothing after
        // it has an empty list.
        while (!values.empty() && values.back().empty()) {
            values.pop_back();
        }
        // Whatever follows "#EOH=" is ignored. The reader now stands just before the first record,
        // where ReadGefFormat goes on.
        if (key == "EOH") {
            return {};
        }
        // Gives nullopt past the end of the list as well as for text that is no whole number, so
        // callers need no size check. It refers to the values and must be used before they are
        // moved away at the end of the loop.
        const auto number = [&values](std::size_t i) {
            return i < values.size() ? wholeNumber(values[i]) : std::nullopt;
        };
        if (key == "COLUMNINFO") {
            const std::optional<int> column = number(0);
            const std::optional<int> quantity = number(3);
            // A readable fourth value proves the list has at least four, which makes the unit and
            // name below it present. A column number from 1 up is needed because it later becomes
            // an index by taking off 1.
            if (!column || *column < 1 || *column > 1000 || !quantity) {
                return AtLine(reader.lineNumber(),
                              "#COLUMNINFO needs a column number, unit, name and quantity");
            }
            header.columns[*column] = {unitOf(values[1]), values[2], *quantity};
        } else if (key == "COLUMNVOID") {
            const std::optional<int> column = number(0);
            const std::optional<double> value =
                values.size() > 1 ? ParseDouble(values[1]) : std::nullopt;
            // A void that cannot be read stops the file, since its void records would otherwise be
            // taken as measurements.
            if (!column || !value) {
                return AtLine(reader.lineNumber(), "#COLUMNVOID needs a column number and a value");
            }
            header.voids[*column] = *value;
        } else if (key == "MEASUREMENTVAR") {
            // A variable without a readable number or without a value is passed over with no
            // fault; those the program uses are optional or checked where they are needed.
            if (const std::optional<int> variable = number(0); variable && values.size() > 1) {
                header.variables[*variable] = {values[1],
                                               values.size() > 2 ? unitOf(values[2]) : "",
                                               values.size() > 3 ? values[3] : ""};
            }
        } else if (key == "MEASUREMENTTEXT") {
            if (const std::optional<int> text = number(0); text && values.size() > 1) {
                header.texts.try_emplace(*text, values[1]);
            }
        } else if (key == "COLUMN") {
            header.columnCount = number(0).value_or(0);
        } else if (key == "COLUMNSEPARATOR" || key == "RECORDSEPARATOR") {
            // The value itself may be the comma that the split took apart.
            std::string_view value = TrimBlanks(text.substr(equals + 1));
            // Only a text longer than one character can name the line end. A single "N" or "R" is
            // taken as the separator character itself.
            const bool lineEnd =
                key == "RECORDSEPARATOR" && value.size() > 1 && namesLineEnd(value);
            // Only the first character counts: "!" gives '!', while an empty value or "CR LF"
            // gives a blank, which the record loop reads as one record per line.
            const char separator = value.empty() || lineEnd ? ' ' : value.front();
            (key == "COLUMNSEPARATOR" ? header.columnSeparator : header.recordSeparator) =
                separator;
        }
        // Runs for every key that gets this far, including those handled above, and keeps the
        // first occurrence. The values are moved from here, so nothing may use them after this.
        header.values.try_emplace(key, std::move(values));
    }
}

std::string plainNumber(double value) {
    char text[32];
    // Six significant digits without trailing zeros: 1.50 gives "1.5" and 12.3456789 gives
    // "12.3457". The longest such text is well within the 32 characters.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// A column chosen for reading, with the factor that turns its raw values into m or MPa.
struct Taken {
    int column = 0;  // from 1
    double factor = 1.0;
};

// GEF's code of the Dutch national grid and of its height datum.
constexpr int kGefDutchGrid = 31000;

// "#XYID= 31000, 132782.52, 448030.34, ..." and "#ZID= 31000, 0.09, ...": where the test was
// made and the level of its surface; the net area ratio and the pre-drilled depth from their
// measurement variables.
void takeSoundingHeader(const GefHeader& header, SoundingRead& read) {
    const auto found = [&header](const char* key) -> const std::vector<std::string>* {
        // The pointer refers into the header's own map, so it holds as long as the header does;
        // nullptr means the key never occurred.
        const auto at = header.values.find(key);
        return at == header.values.end() ? nullptr : &at->second;
    };
    const auto system = [](const std::string& code, const char* dutch) {
        // "31000" becomes the name passed in; any other code, readable or not, is kept behind "GEF
        // code ", so "28992" gives "GEF code 28992".
        const std::optional<int> number = wholeNumber(code);
        return number == kGefDutchGrid ? std::string(dutch) : "GEF code " + code;
    };
    if (const auto* xy = found("XYID"); xy != nullptr && xy->size() >= 3) {
        const std::optional<double> x = ParseDouble((*xy)[1]);
        const std::optional<double> y = ParseDouble((*xy)[2]);
        // Both coordinates or neither: with one unreadable, the position and its system stay
        // unset.
        if (x && y) {
            read.sounding.x = *x;
            read.sounding.y = *y;
            read.sounding.coordinateSystem = system((*xy)[0], "EPSG:28992");
        }
    }
    if (const auto* z = found("ZID"); z != nullptr && z->size() >= 2) {
        // The datum is set only together with a level. ReadGefFormat later tests it for "NAP" to
        // turn a ground water level into a depth.
        if (const std::optional<double> level = ParseDouble((*z)[1])) {
            read.sounding.surfaceLevel = *level;
            read.sounding.surfaceDatum = system((*z)[0], "NAP");
        }
    }
    const auto variable = [&header](int number) -> std::optional<double> {
        const auto at = header.variables.find(number);
        return at == header.variables.end() ? std::nullopt : ParseDouble(at->second.value);
    };
    // A stated 0 is a file that leaves the ratio open.
    if (const std::optional<double> a = variable(kNetAreaRatio); a && *a != 0.0) {
        // A ratio of 0.8 is taken, while 80, perhaps meant as a percentage, is left out with a
        // warning.
        if (*a > 0.0 && *a <= 1.0) {
            read.sounding.areaRatio = *a;
        } else {
            read.warnings.push_back("the net area ratio (#MEASUREMENTVAR= 3) is " +
                                    plainNumber(*a) + ", not a number from 0 to 1; left out");
        }
    }
    if (const std::optional<double> depth = variable(kPreExcavatedDepth)) {
        const std::optional<double> metres =
            MetresPerUnit(header.variables.at(kPreExcavatedDepth).unit);
        // A depth in a unit that cannot be converted stays unset without a warning; ReadGefFormat
        // still notes it in the file's own unit.
        if (metres) {
            read.sounding.predrilledDepth = *depth * *metres;
        }
    }
}

}  // namespace

// The first line alone decides, and the match is exact in case. A null first line is no match.
bool RecogniseGefFormat(FileHead& head, bool, Recognition&) {
    const std::string* first = head.firstLine();
    return first != nullptr && first->starts_with("#GEFID");
}

// Reads the header, then fills the project information, picks the columns and their factors, and
// only then reads records. On a fault it returns at once with the fault set and whatever was
// gathered so far, so a caller must look at the fault before using the readings.
SoundingRead ReadGefFormat(LineReader& reader, const LoadOptions&, const Recognition&) {
    SoundingRead read;
    GefHeader header;
    read.fault = readHeader(reader, header);
    // Moved before the fault is checked, so that a header which fails still reports its skipped
    // lines, often the reason for the failure.
    read.warnings = std::move(header.warnings);
    if (!read.fault.empty()) {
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
        // "CPT, 1801726" gives "1801726", with the type of work left off. A lone "CPT" is kept, as
        // nothing else would remain.
        read.header.projectNumber = joined(*project, from, " ");
    }
    if (const auto* test = value("TESTID")) {
        read.header.location = joined(*test, 0, ", ");
        read.sounding.testId = read.header.location;
    }
    // Measurement text 4 names the cone: its type and serial number.
    if (const auto cone = header.texts.find(4); cone != header.texts.end()) {
        read.header.coneId = cone->second;
    }
    // Must come before the ground water step below, which needs the surface level and datum set
    // here.
    takeSoundingHeader(header, read);
    // The file date stands in only when the header has no #STARTDATE line at all.
    if (const auto* date = value("STARTDATE") ? value("STARTDATE") : value("FILEDATE")) {
        read.header.date = gefDate(*date);
    }
    if (const auto found = header.variables.find(kGroundWaterLevel);
        found != header.variables.end()) {
        const std::optional<double> metres = MetresPerUnit(found->second.unit);
        const std::optional<double> level = ParseDouble(found->second.value);
        // Without a unit that converts to metres the level is left out altogether, as its size
        // would be unknown.
        if (metres && level) {
            // A level against NAP ("grondwaterstand t.o.v. NAP") is a depth below the surface
            // once the surface level against NAP is known; otherwise it is a depth already.
            const bool againstNap =
                upper(found->second.description).find("NAP") != std::string::npos;
            // Kept with the sign the file gives it; the reference set beside it tells whether to
            // read it as a level or as a depth.
            read.sounding.waterLevel = *level * *metres;
            read.sounding.waterLevelReference = againstNap ? "NAP" : "below surface";
            if (!againstNap) {
                read.header.groundWater = plainNumber(*read.sounding.waterLevel);
            } else if (read.sounding.surfaceLevel && read.sounding.surfaceDatum == "NAP") {
                // With the surface at 0.09 m and the water at -1.41 m, both against NAP, the depth
                // is 0.09 - (-1.41) = 1.5 m. Without a surface level against NAP the text stays
                // unset, as no depth can be worked out.
                read.header.groundWater =
                    plainNumber(*read.sounding.surfaceLevel - *read.sounding.waterLevel);
            }
        }
    }

    // The columns, by quantity.
    const auto columnOf = [&header](int quantity) -> int {
        // The map runs by column number, so of two columns with the same quantity the lower one is
        // taken. 0 can stand for none because column numbers start at 1.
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
    // Past these three checks each column number is one found in the header, so the lookups with
    // [] below find an entry and do not add an empty one.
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
        // An area of 10 cm2 gives 10 * 100 = 1000 mm2. A scale of 0 marks a unit that is not
        // known.
        const double scale = unit == "mm2" ? 1.0 : unit == "cm2" ? 100.0 : unit == "m2" ? 1e6 : 0.0;
        // Tested before the unit, so an area of 0 is reported as not positive whatever its unit.
        // Written as a negation so that NaN is caught too.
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
        // Returns an empty text and sets the factor, or returns the fault and leaves the factor
        // alone. The two area variables keep qc and fs to their own areas.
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
            // For a cone of 1000 mm2 the factor from kN is 1000 / 1000 = 1, so 10 kN is 10 MPa;
            // for a sleeve of 15000 mm2 it is 1000 / 15000, so 0.15 kN is 0.01 MPa. The area is
            // above zero here, so the division holds.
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
    // Unlike a pore pressure, a qc or fs that cannot be converted ends the read, since no reading
    // is complete without it.
    if (read.fault = stressFactor(tipColumn, kConeArea, "qc", tip.factor); !read.fault.empty()) {
        return read;
    }
    if (read.fault = stressFactor(sleeveColumn, kSleeveArea, "fs", sleeve.factor);
        !read.fault.empty()) {
        return read;
    }
    // The pore pressures, where the file has them: a unit the program cannot convert leaves
    // that pressure out with a warning, as the sounding itself can still be read.
    std::array<std::optional<Taken>, 3> pores;
    // i runs over u1, u2 and u3 as quantities 5, 6 and 7, and the same index is used for the
    // pressures of a reading further down.
    for (int i = 0; i < 3; ++i) {
        const int quantity = kPorePressureU1 + i;
        const int column = columnOf(quantity);
        if (column == 0) {
            continue;
        }
        const std::string& unit = header.columns[column].unit;
        if (const std::optional<double> mpa = MegapascalsPerUnit(unit)) {
            pores[static_cast<std::size_t>(i)] = Taken{column, *mpa};
        } else {
            read.warnings.push_back("u" + std::to_string(i + 1) + " (column " +
                                    std::to_string(column) + ") is in '" + unit +
                                    "', which the program cannot convert to MPa; not read");
        }
    }
    // Set from the columns taken, not from those described: a pressure with an unknown unit counts
    // as absent.
    read.sounding.hasU1 = pores[0].has_value();
    read.sounding.hasU2 = pores[1].has_value();
    read.sounding.hasU3 = pores[2].has_value();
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
        // A depth of 0 or below means nothing was excavated, so there is nothing to note.
        if (excavated && *excavated > 0.0) {
            read.notes.push_back("pre-excavated to " + plainNumber(*excavated) + " " +
                                 found->second.unit);
        }
    }

    // The highest column described also counts, not just the three taken, because the pore
    // pressures may lie further right and every described column takes up a place in a record.
    int needed = std::max({depthColumn, tipColumn, sleeveColumn});
    if (!header.columns.empty()) {
        needed = std::max(needed, header.columns.rbegin()->first);
    }
    // The larger of the two counts wins: "#COLUMN= 6" with a column 8 described expects 8 values.
    // This keeps every taken column within the record once its count matches.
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
        // Compared as numbers, so "-9999.00" matches a void of -9999. Text that is no number is
        // not a void and goes on to ParseScaled.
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
                // With '!' as separator, "1 2 3!4 5 6!" gives the record "1 2 3", then "4 5 6",
                // and then an empty rest that ends the loop. Without a separator left, the whole
                // rest is the record.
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
            // The fields are views, not copies, so they are used up before the next record is
            // split or the next line read.
            SplitAt(record, header.columnSeparator, fields);
            // The count must match exactly: with one value missing or extra, the values after it
            // would be read as the wrong quantity.
            if (static_cast<int>(fields.size()) != expected) {
                read.fault = AtLine(reader.lineNumber(),
                                    std::to_string(fields.size()) + " values where the header " +
                                        "describes " + std::to_string(expected) + " columns");
                return read;
            }
            const auto field = [&fields](const Taken& taken) {
                // Column numbers start at 1 and fields at 0. The count check above keeps the index
                // within the record.
                return fields[static_cast<std::size_t>(taken.column - 1)];
            };
            // A reading needs all three, so a void in one leaves out the whole record. It is still
            // counted, for the comparison with the header's count below.
            if (isVoid(voids[0], field(depth)) || isVoid(voids[1], field(tip)) ||
                isVoid(voids[2], field(sleeve))) {
                ++read.leftOutAsVoid;
                continue;
            }
            Reading reading{};
            std::string fault;
            const std::optional<float> d = ParseScaled(field(depth), depth.factor, fault);
            // Each value is parsed only if the one before it succeeded. The fault text is thus
            // that of the first that failed, and testing the last one covers all three.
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
            // Filled only after the assignment above, which replaces the whole reading and would
            // wipe pressures set earlier.
            float* const pressures[3] = {&reading.u1, &reading.u2, &reading.u3};
            for (std::size_t i = 0; i < pores.size(); ++i) {
                if (!pores[i]) {
                    continue;
                }
                const std::string_view text = field(*pores[i]);
                if (isVoid(voidOf(pores[i]->column), text)) {
                    continue;  // no pressure at this reading; the reading stays
                }
                // A pressure that is neither a void nor a number ends the read, whereas a void
                // only leaves that one pressure out.
                const std::optional<float> u = ParseScaled(text, pores[i]->factor, fault);
                if (!u) {
                    read.fault = AtLine(reader.lineNumber(), fault);
                    return read;
                }
                *pressures[i] = *u;
            }
            // A false from add ends the read at this record.
            if (!read.add(reading, reader.lineNumber())) {
                return read;
            }
        }
    }
    // The loop above ends both at the end of the file and on a line that could not be read; only
    // the fault tells them apart.
    if (!read.fault.empty()) {
        return read;
    }
    // The header's own count of records, where it gives one, against what the file holds.
    if (const auto* last = value("LASTSCAN"); last != nullptr && !last->empty()) {
        const auto* first = value("FIRSTSCAN");
        const std::optional<int> lastScan = wholeNumber((*last)[0]);
        // A header without a first scan is taken to count from 1. One that is given but unreadable
        // gives nullopt, and the check is skipped.
        const std::optional<int> firstScan =
            first != nullptr && !first->empty() ? wholeNumber((*first)[0]) : std::optional(1);
        // Records left out as void are in the file too, so they count: 1190 readings and 10 voids
        // match a header with scans 1 to 1200, as 1200 - 1 + 1 = 1200.
        const int held = static_cast<int>(read.readings.size()) + read.leftOutAsVoid;
        if (lastScan && firstScan && *lastScan - *firstScan + 1 != held) {
            read.warnings.push_back(
                "the header announces " + std::to_string(*lastScan - *firstScan + 1) +
                " records (#LASTSCAN) but the file holds " + std::to_string(held) +
                ": a file cut short or joined from several, or a header not updated?");
        }
    }
    // No readings but some voids means that every record was left out, which the message tells
    // apart from a file that ends with its header.
    if (read.readings.empty()) {
        read.fault = read.leftOutAsVoid > 0
                         ? "every record (" + std::to_string(read.leftOutAsVoid) +
                               ") has a void depth, qc or fs"
                         : "the file holds no records after its header";
    }
    return read;
}

}  // namespace strativa
