// SPDX-License-Identifier: GPL-3.0-or-later
// AGS4: rows of quoted values, "GROUP" opening a group, "HEADING" naming its columns, "UNIT"
// giving their units and "DATA" holding the records. Cone readings are in the group SCPT,
// one location (LOCA_ID) possibly in several pushes (SCPG_TESN).

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/reading/detail/ReadingUnits.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/reading/formats/FormatReaders.h"

namespace strativa {

namespace {

// One AGS4 row: values in double quotes separated by commas; a doubled quote inside a value
// stands for one quote. Returns false for a row that is not written so.
bool splitRow(std::string_view line, std::vector<std::string>& values) {
    // The caller's vector is reused from row to row, so it is emptied first; after a false return
    // it may still hold the values read before the fault. A blank line gives false, and so does a
    // closing comma with no quoted value after it. The row "DATA","a""b" gives two values, DATA
    // and a"b.
    values.clear();
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsBlank(line[pos])) {
            ++pos;
        }
        if (pos == line.size() || line[pos] != '"') {
            return false;
        }
        ++pos;
        std::string value;
        while (true) {
            if (pos == line.size()) {
                return false;
            }
            if (line[pos] == '"') {
                // The doubled quote has to be tested before the closing one: otherwise the value
                // would end at the first quote of the pair and the second would be taken for a
                // stray character. The length check keeps the look ahead inside the line when the
                // quote is its last character.
                if (pos + 1 < line.size() && line[pos + 1] == '"') {
                    value += '"';
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            value += line[pos++];
        }
        values.push_back(std::move(value));
        while (pos < line.size() && IsBlank(line[pos])) {
            ++pos;
        }
        if (pos == line.size()) {
            return true;
        }
        if (line[pos] != ',') {
            return false;
        }
        ++pos;
    }
}

// One SCPT row that had a depth, a qc and an fs. The depth is held twice: as a float in metres
// inside `reading`, and as a double exactly as the file writes it, so that two depths that round
// to the same float still sort apart.
struct AgsReading {
    double depthInFile;  // for ordering the pushes
    Reading reading;
    std::int64_t line;
};

// Gathers the SCPT rows of one location. Each row that is let through either adds a reading or
// raises leftOutAsVoid, so an entry with both at zero has had no row before. `pushes` is a set
// because only the number of distinct pushes is wanted.
struct AgsLocation {
    std::vector<AgsReading> readings;
    std::unordered_set<std::string> pushes;
    int leftOutAsVoid = 0;
};

// What the LOCA and SCPG groups say about one location.
struct AgsSite {
    SoundingHeader header;
    std::string areaRatioPush;       // the push whose area ratio is taken
    std::string otherAreaRatios;     // pushes that state another one, for the warning
    std::string unusableAreaRatios;  // pushes whose SCPG_CAR is no ratio from 0 to 1
};

// LOCA_NATE, LOCA_NATN and LOCA_GREF: where; LOCA_GL against LOCA_DATM: the surface level.
void takeLocation(SoundingHeader& header, const std::string& east, const std::string& north,
                  const std::string& grid, const std::string& level, const std::string& datum) {
    // The two coordinates are taken together or not at all, and the grid name goes with them, so a
    // header does not name a coordinate system without having a position. The level and its datum
    // below follow the same rule. An empty field is no number and leaves the header as it was.
    const std::optional<double> x = ParseDouble(east);
    const std::optional<double> y = ParseDouble(north);
    if (x && y) {
        header.x = *x;
        header.y = *y;
        header.coordinateSystem = grid;
    }
    if (const std::optional<double> z = ParseDouble(level)) {
        header.surfaceLevel = *z;
        header.surfaceDatum = datum;
    }
}

// The units a column was read in, for the summary: one text per distinct unit.
void addUnit(std::string& units, const std::string& taken) {
    // SplitAt trims each part, so the ", " written below can be split at the comma alone. Units
    // "m", "ft" and "m" taken in turn leave "m, ft".
    for (std::string_view known : SplitAt(units, ',')) {
        if (known == taken) {
            return;
        }
    }
    units += (units.empty() ? "" : ", ") + taken;
}

}  // namespace

// The quotes belong to the test, so a line starting with a bare GROUP is not claimed. A head
// without a first line is not claimed either.
bool RecogniseAgsFormat(FileHead& head, bool, Recognition&) {
    const FileHead::Line* first = head.line(0);
    return first != nullptr && first->text.starts_with("\"GROUP\"");
}

// Reads the whole file in one pass, with GROUP, HEADING and UNIT rows setting the state by which
// the following DATA rows are understood. Readings are collected for every location, and one
// location is chosen only after the last row, because the LOCA and SCPG groups may stand before or
// after SCPT. Any failure returns early with read.fault set.
SoundingRead ReadAgsFormat(LineReader& reader, const LoadOptions& options, const Recognition&) {
    SoundingRead read;
    std::string group;
    // Headings and units keep the row's own kind as their first value, as `row` does, so one index
    // means the same column in all three.
    std::vector<std::string> headings;
    std::vector<std::string> units;
    std::vector<std::string> row;
    std::vector<std::string> locationOrder;  // LOCA_ID as the LOCA group lists them
    // Besides the dates, the keys of this map tell which locations the LOCA group has already
    // listed.
    std::unordered_map<std::string, std::string> startDates;
    std::unordered_map<std::string, std::string> waterLevels;
    std::unordered_map<std::string, AgsLocation> locations;
    std::vector<std::string> conesInOrder;  // locations in the order their readings come
    bool sawCones = false;
    // Where the cone columns sit in a row, with -1 for a column the group lacks, and what turns
    // their values into m and MPa. It is filled from the HEADING row, and again from the UNIT row,
    // so DATA rows need no search by name. The sleeve default of 0.001 turns kN/m2 into MPa.
    struct Columns {
        int location = -1, push = -1, depth = -1, tip = -1, sleeve = -1;
        double depthFactor = 1.0, tipFactor = 1.0, sleeveFactor = 0.001;
        std::array<int, 3> pore = {-1, -1, -1};  // SCPT_PWP1, SCPT_PWP2, SCPT_PWP3
        std::array<double, 3> poreFactor = {0.001, 0.001, 0.001};
        std::array<std::string, 3> units;  // of depth, qc and fs as the summary names them
        bool unitsNoted = false;           // added to the units of the file
    } cone;
    // The units each cone column was read in, over every SCPT group of the file.
    std::string depthUnits, tipUnits, sleeveUnits;
    std::map<std::string, AgsSite> sites;
    std::array<bool, 3> hasPore = {false, false, false};

    // An exact match, the first one if a name is repeated. In the row
    // "HEADING","LOCA_ID","SCPG_TESN" the name LOCA_ID gives 1, which is also its place in each
    // DATA row.
    const auto column = [&headings](const char* name) {
        const auto found = std::find(headings.begin(), headings.end(), name);
        return found == headings.end() ? -1 : static_cast<int>(found - headings.begin());
    };
    // A missing column and an empty field both come back as empty text, so the callers have one
    // case to test.
    const auto at = [&row](int index) -> std::string {
        return index >= 0 && static_cast<std::size_t>(index) < row.size()
                   ? row[static_cast<std::size_t>(index)]
                   : std::string();
    };
    // The units of the cone columns, from the UNIT row or, without one, AGS4's own units.
    const auto setConeUnits = [&]() -> std::string {
        // Falls back to the standard unit both when the group has no UNIT row yet and when the row
        // leaves this column's unit empty.
        const auto unitOf = [&units](int index, const char* standard) {
            const std::string unit = index >= 0 && static_cast<std::size_t>(index) < units.size()
                                         ? units[static_cast<std::size_t>(index)]
                                         : std::string();
            return unit.empty() ? std::string(standard) : unit;
        };
        const std::string depthUnit = unitOf(cone.depth, "m");
        const std::string tipUnit = unitOf(cone.tip, "MN/m2");
        const std::string sleeveUnit = unitOf(cone.sleeve, "kN/m2");
        const std::optional<double> d = MetresPerUnit(depthUnit);
        const std::optional<double> q = MegapascalsPerUnit(tipUnit);
        const std::optional<double> f = MegapascalsPerUnit(sleeveUnit);
        // All three required units are checked before a factor is changed. Without a depth, qc or
        // fs in known units there is no reading, so an unknown unit here fails the file, while one
        // for a pore pressure below costs just that column.
        if (!d) {
            return "SCPT_DPTH is in '" + depthUnit + "', which the program cannot convert to m";
        }
        if (!q) {
            return "SCPT_RES is in '" + tipUnit + "', which the program cannot convert to MPa";
        }
        if (!f) {
            return "SCPT_FRES is in '" + sleeveUnit + "', which the program cannot convert to MPa";
        }
        cone.depthFactor = *d;
        cone.tipFactor = *q;
        cone.sleeveFactor = *f;
        for (std::size_t i = 0; i < 3; ++i) {
            if (cone.pore[i] < 0) {
                continue;
            }
            const std::string name = "SCPT_PWP" + std::to_string(i + 1);
            const std::string unit = unitOf(cone.pore[i], "kN/m2");
            if (const std::optional<double> u = MegapascalsPerUnit(unit)) {
                cone.poreFactor[i] = *u;
            } else {
                read.warnings.push_back(name + " is in '" + unit +
                                        "', which the program cannot convert to MPa; not read");
                // With the index at -1 the DATA rows treat the column as absent, and it does not
                // count towards hasPore.
                cone.pore[i] = -1;
            }
        }
        cone.units = {UnitTaken(depthUnit, "m"), UnitTaken(tipUnit, "MPa"),
                      UnitTaken(sleeveUnit, "MPa")};
        // The units are not added to the summary here, because this runs at the HEADING row first,
        // with AGS4's standard units assumed, and again at the UNIT row. Leaving it to the first
        // DATA row lists the units that were really used.
        cone.unitsNoted = false;
        return {};
    };

    std::string line;
    while (NextLine(reader, line, read.fault)) {
        // Blank lines have to be dropped before splitRow, which would refuse them as faulty rows.
        if (TrimBlanks(line).empty()) {
            continue;
        }
        if (!splitRow(line, row) || row.empty()) {
            read.fault = AtLine(reader.lineNumber(), "not an AGS4 row of quoted values");
            return read;
        }
        const std::string& kind = row[0];
        if (kind == "GROUP") {
            group = at(1);
            // A new group must not inherit the columns or units of the one before: its DATA rows
            // would be measured against the wrong headings, and its missing units would be filled
            // from another group.
            headings.clear();
            units.clear();
            continue;
        }
        if (kind == "HEADING") {
            headings.assign(row.begin(), row.end());
            if (group == "SCPT") {
                sawCones = true;
                cone.location = column("LOCA_ID");
                cone.push = column("SCPG_TESN");
                cone.depth = column("SCPT_DPTH");
                cone.tip = column("SCPT_RES");
                cone.sleeve = column("SCPT_FRES");
                for (std::size_t i = 0; i < 3; ++i) {
                    cone.pore[i] = column(("SCPT_PWP" + std::to_string(i + 1)).c_str());
                }
                if (cone.depth < 0) {
                    read.fault = AtLine(reader.lineNumber(), "no depth column (SCPT_DPTH)");
                    return read;
                }
                if (cone.tip < 0) {
                    read.fault =
                        AtLine(reader.lineNumber(), "no cone resistance column (SCPT_RES)");
                    return read;
                }
                if (cone.sleeve < 0) {
                    read.fault =
                        AtLine(reader.lineNumber(), "no sleeve friction column (SCPT_FRES)");
                    return read;
                }
                if (read.fault = setConeUnits(); !read.fault.empty()) {
                    return read;
                }
            }
            continue;
        }
        if (kind == "UNIT") {
            units.assign(row.begin(), row.end());
            // A UNIT row that comes before any SCPT heading is just stored; the HEADING row then
            // applies it through setConeUnits.
            if (group == "SCPT" && cone.depth >= 0) {
                if (read.fault = setConeUnits(); !read.fault.empty()) {
                    read.fault = AtLine(reader.lineNumber(), read.fault);
                    return read;
                }
            }
            continue;
        }
        if (kind != "DATA") {
            continue;  // TYPE rows and anything a later AGS version adds
        }
        // A row with a field more or less would put its values under the wrong headings.
        if (!headings.empty() && row.size() != headings.size()) {
            read.fault =
                AtLine(reader.lineNumber(), "the DATA row has " + std::to_string(row.size()) +
                                                " fields where the HEADING row of group " + group +
                                                " has " + std::to_string(headings.size()));
            return read;
        }
        // Rows are taken until one gives a project number; PROJ rows after that are ignored.
        if (group == "PROJ" && read.header.projectNumber.empty()) {
            read.header.projectNumber = at(column("PROJ_ID"));
            read.header.projectTitle = at(column("PROJ_NAME"));
        } else if (group == "LOCA") {
            const std::string id = at(column("LOCA_ID"));
            // try_emplace stores the start date and tells in one step whether the location is new.
            // A repeated LOCA row for the same location therefore changes nothing, and
            // locationOrder holds no duplicates.
            if (!id.empty() && startDates.try_emplace(id, at(column("LOCA_STAR"))).second) {
                locationOrder.push_back(id);
                takeLocation(sites[id].header, at(column("LOCA_NATE")), at(column("LOCA_NATN")),
                             at(column("LOCA_GREF")), at(column("LOCA_GL")),
                             at(column("LOCA_DATM")));
            }
        } else if (group == "SCPG") {
            const std::string id = at(column("LOCA_ID"));
            const std::string water = at(column("SCPG_WAT"));
            // The first push of a location that states a water level decides it; later ones are
            // not compared.
            if (!water.empty() && waterLevels.find(id) == waterLevels.end()) {
                waterLevels[id] = water;
            }
            const std::string ratio = at(column("SCPG_CAR"));
            const std::optional<double> a = ParseDouble(ratio);
            const std::string push = at(column("SCPG_TESN"));
            // A stated 0 is a push that leaves the ratio open.
            if (a && (*a < 0.0 || *a > 1.0)) {
                std::string& unusable = sites[id].unusableAreaRatios;
                unusable += (unusable.empty() ? "" : ", ") + push + " (" + ratio + ")";
            } else if (a && *a > 0.0) {
                // The entry may exist from the LOCA group or be made here. Both write to the same
                // header but to different fields, so the order of the two groups does not matter.
                // With push 1 stating 0.80 and push 2 stating 0.75, the header keeps 0.8 and
                // otherAreaRatios becomes "2 (0.75)".
                AgsSite& site = sites[id];
                if (!site.header.areaRatio) {
                    site.header.areaRatio = *a;
                    site.areaRatioPush = push;
                } else if (*site.header.areaRatio != *a) {
                    site.otherAreaRatios +=
                        (site.otherAreaRatios.empty() ? "" : ", ") + push + " (" + ratio + ")";
                }
            }
        } else if (group == "SCPT") {
            const std::string id = at(cone.location);
            AgsLocation& location = locations[id];
            // Has to be asked before this row is counted. A location whose rows all turn out void
            // is still listed, so that choosing it can be answered with the reason it has no
            // readings.
            if (location.readings.empty() && location.leftOutAsVoid == 0) {
                conesInOrder.push_back(id);
            }
            // Without a SCPG_TESN column each row inserts the same empty text, which counts as one
            // push.
            location.pushes.insert(at(cone.push));
            if (!cone.unitsNoted) {
                cone.unitsNoted = true;
                addUnit(depthUnits, cone.units[0]);
                addUnit(tipUnits, cone.units[1]);
                addUnit(sleeveUnits, cone.units[2]);
                for (std::size_t i = 0; i < 3; ++i) {
                    hasPore[i] = hasPore[i] || cone.pore[i] >= 0;
                }
            }
            const std::string depthText = at(cone.depth);
            const std::string tipText = at(cone.tip);
            const std::string sleeveText = at(cone.sleeve);
            // An empty field marks a void record, which is counted and passed over. A field with
            // text that is no number is treated differently: it fails the whole file below.
            if (depthText.empty() || tipText.empty() || sleeveText.empty()) {
                ++location.leftOutAsVoid;
                continue;
            }
            std::string fault;
            const std::optional<float> d = ParseScaled(depthText, cone.depthFactor, fault);
            // Each value is parsed only if the one before it succeeded, so `fault` describes the
            // first bad field and testing `f` alone covers all three. A sleeve friction of 35 in
            // kN/m2 is stored as 35 x 0.001 = 0.035 MPa.
            const std::optional<float> q =
                d ? ParseScaled(tipText, cone.tipFactor, fault) : std::nullopt;
            const std::optional<float> f =
                q ? ParseScaled(sleeveText, cone.sleeveFactor, fault) : std::nullopt;
            if (!f) {
                read.fault = AtLine(reader.lineNumber(), fault);
                return read;
            }
            // The limit is applied to the readings of this one location, not to the sum over all
            // locations.
            if (location.readings.size() >= static_cast<std::size_t>(kMaxReadingsInFile)) {
                read.fault = "more than " + std::to_string(kMaxReadingsInFile) + " readings";
                return read;
            }
            Reading reading{*d, *q, *f};
            // In the order of SCPT_PWP1 to SCPT_PWP3, so that one index serves the column, its
            // factor and the field it fills.
            float* const pressures[3] = {&reading.u1, &reading.u2, &reading.u3};
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string text = at(cone.pore[i]);
                if (cone.pore[i] < 0 || text.empty()) {
                    continue;  // no pressure at this reading; the reading stays
                }
                const std::optional<float> u = ParseScaled(text, cone.poreFactor[i], fault);
                if (!u) {
                    read.fault = AtLine(reader.lineNumber(), fault);
                    return read;
                }
                *pressures[i] = *u;
            }
            // Taking the value of ParseDouble without a test relies on ParseScaled having accepted
            // the same text just above.
            location.readings.push_back({*ParseDouble(depthText), reading, reader.lineNumber()});
        }
    }
    // The loop also ends when reading the file fails, and NextLine then leaves the reason in
    // read.fault. It is returned before the checks below could replace it with a misleading one.
    if (!read.fault.empty()) {
        return read;
    }
    if (!sawCones) {
        read.fault = "no cone readings (AGS4 group SCPT)";
        return read;
    }
    // Locations with readings, in the order the LOCA group lists them, then any others.
    std::unordered_set<std::string> listed;
    // Locations of the LOCA group without any SCPT row are skipped, since they have nothing to
    // load.
    for (const std::string& id : locationOrder) {
        if (locations.count(id) != 0 && listed.insert(id).second) {
            read.locations.push_back(id);
        }
    }
    for (const std::string& id : conesInOrder) {
        if (listed.insert(id).second) {
            read.locations.push_back(id);
        }
    }
    if (read.locations.empty()) {
        read.fault = "the group SCPT holds no readings";
        return read;
    }
    // Unless the options name a location, the first in the list is read. A name that is given must
    // match a LOCA_ID exactly, and the fault for an unknown one lists those that can be chosen.
    std::string chosen = read.locations.front();
    if (!options.location.empty()) {
        if (locations.count(options.location) == 0) {
            std::string list;
            for (const std::string& id : read.locations) {
                list += (list.empty() ? "" : ", ") + id;
            }
            read.fault =
                "no location '" + options.location + "' with cone readings; the file has " + list;
            return read;
        }
        chosen = options.location;
    }
    read.location = chosen;
    // The entry exists already: `chosen` is either from the list built above or was just looked
    // up.
    AgsLocation& location = locations[chosen];
    // The pushes of one location make one sounding, in depth order.
    std::stable_sort(
        location.readings.begin(), location.readings.end(),
        [](const AgsReading& a, const AgsReading& b) { return a.depthInFile < b.depthInFile; });
    // The two lists are filled side by side after the sort, so lines[i] is the file line of
    // readings[i]. Readings at equal depths keep the order of the file, as the sort is stable.
    for (const AgsReading& reading : location.readings) {
        read.readings.push_back(reading.reading);
        read.lines.push_back(reading.line);
    }
    read.leftOutAsVoid = location.leftOutAsVoid;
    if (read.readings.empty()) {
        read.fault = "location '" + chosen + "': every record (" +
                     std::to_string(location.leftOutAsVoid) + ") lacks a depth, qc or fs";
        return read;
    }
    if (!chosen.empty()) {
        read.notes.push_back("location " + chosen);
    }
    if (location.pushes.size() > 1) {
        read.notes.push_back(std::to_string(location.pushes.size()) +
                             " pushes joined in depth order");
    }
    read.header.location = chosen;
    // A location that appears only in SCPT has no date or water level; the lookup then adds an
    // empty text, which is what the header should show.
    read.header.date = startDates[chosen];
    read.header.groundWater = waterLevels[chosen];
    read.columns = {{"depth", "SCPT_DPTH", depthUnits},
                    {"qc", "SCPT_RES", tipUnits},
                    {"fs", "SCPT_FRES", sleeveUnits}};
    const AgsSite& site = sites[chosen];
    read.sounding = site.header;
    // The text of the water level stays in the header in any case; the sounding gets a number only
    // when the text is one.
    if (const std::optional<double> water = ParseDouble(read.header.groundWater)) {
        read.sounding.waterLevel = *water;
        read.sounding.waterLevelReference = "below surface";
    }
    // These flags are gathered over every SCPT group with DATA rows, so one can be set although
    // the chosen location has no pressure in that column.
    read.sounding.hasU1 = hasPore[0];
    read.sounding.hasU2 = hasPore[1];
    read.sounding.hasU3 = hasPore[2];
    if (!site.unusableAreaRatios.empty()) {
        read.warnings.push_back("the area ratio (SCPG_CAR) of push " + site.unusableAreaRatios +
                                " of " + chosen + " is not a number from 0 to 1; left out");
    }
    if (!site.otherAreaRatios.empty()) {
        read.warnings.push_back("the pushes of " + chosen +
                                " state different area ratios: " + "the one of push " +
                                site.areaRatioPush + " is taken, not " + site.otherAreaRatios);
    }
    return read;
}

}  // namespace strativa
