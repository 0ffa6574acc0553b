// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/methods/RobertsonMethod.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/conversion/WaterTableDepth.h"
#include "engine/workspace/ArrayConversion.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

namespace {

// Runs a sounding through ClassifyRobertson and lays the rows out as a table of columns. The
// method's run function collects the readings, the water depth and the area ratio into an
// SbtInput, noting where each setting came from, and RobertsonResults then turns the rows into one
// float array per column. A water depth must be in the choices before run is called;
// TakeStatedWaterTable can put one there from what the sounding states. The column declarations
// and the values taken from each row are matched by position alone, so the two lists have to
// change together.
constexpr std::string_view kTon = "ton/ft\u00B2";
constexpr float kMax = std::numeric_limits<float>::max();

constexpr ColumnDeclaration Column(std::string_view name, std::string_view english,
                                   std::string_view si, float low = -kMax, float high = kMax,
                                   bool mayBeEmpty = false) {
    return {name, english, si, ColumnScope::Reading, low, high, mayBeEmpty};
}

// For the columns whose SbtRow field is an optional: an empty field reaches the table as NaN,
// which mayBeEmpty declares.
constexpr ColumnDeclaration Optional(std::string_view name, std::string_view english,
                                     std::string_view si, float low = -kMax, float high = kMax) {
    return Column(name, english, si, low, high, true);
}

// The columns in the order of the table, one per field of SbtRow.
constexpr std::array<ColumnDeclaration, 19> kColumns{{
    Column("depth", "ft", "m"),
    Column("qc", kTon, "MPa"),
    Column("fs", kTon, "MPa"),
    Optional("u2", kTon, "MPa"),
    Column("qt", kTon, "MPa"),
    Optional("Rf", "%", "%"),
    Optional("gamma", "kN/m\u00B3", "kN/m\u00B3", 0.0f),
    Column("sigma_v0", "kPa", "kPa"),
    Column("u0", "kPa", "kPa", 0.0f),
    Column("sigma_v0_eff", "kPa", "kPa"),
    Optional("Qt", "", "", 0.0f),
    Optional("Bq", "", ""),
    Optional("Fr", "%", "%", 0.0f),
    Optional("n", "", "", 0.0f, 1.0f),
    Optional("Qtn", "", "", 0.0f),
    Optional("Ic", "", "", 0.0f),
    Optional("zone", "", "", 1.0f, 9.0f),
    Optional("Isbt", "", "", 0.0f),
    Optional("sbt_zone", "", "", 2.0f, 7.0f),
}};

// The narrowing cannot turn a finite result into infinity for rows from ClassifyRobertson, which
// fails when a value does not fit a float.
float Value(double value) {
    return static_cast<float>(value);
}

float Value(const std::optional<double>& value) {
    return value ? static_cast<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

// Zone numbers are small integers, which a float holds exactly.
float Value(const std::optional<int>& value) {
    return value ? static_cast<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

// to_chars writes the shortest text that reads back as the same double, whatever the locale, so
// 0.8 gives "0.8". 32 characters are enough for any double in this form.
std::string Number(double value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// Every early return leaves `results` untouched; it is written only after the classification has
// succeeded.
ClassifyOutcome run(const MethodInput& input, MethodResults& results) {
    const Workspace& ws = input.readings;
    const MethodChoices& choices = input.choices;
    if (ws.NumPoints < 1) {
        return {ClassifyStatus::NoReadings, "No readings are loaded"};
    }
    if (!choices.waterDepth) {
        return {ClassifyStatus::NeedsWaterTable,
                "The soil behaviour type needs the depth of the water table"};
    }
    const Units graphUnits = ShownUnits(ws);
    SbtInput sbt;
    sbt.graphUnits = graphUnits;
    sbt.waterDepth = *choices.waterDepth;
    sbt.unitWeight = choices.unitWeight;
    sbt.readings.reserve(static_cast<std::size_t>(ws.NumPoints));
    // u2 is in the units of qc: the conversion to the chart units took it with qc.
    for (int i = 1; i <= ws.NumPoints; ++i) {
        // NaN marks a reading without a pore pressure. It has to become an empty optional here,
        // since ClassifyRobertson fails on a u2 that is present but not finite.
        const float u2 = ws.PoreU2(i);
        sbt.readings.push_back({ws.Depth(i), ws.QTip(i), ws.QSleeve(i),
                                std::isnan(u2) ? std::nullopt : std::optional<double>(u2)});
    }

    std::vector<std::string> used;
    std::vector<std::string> warnings;
    const std::string depthUnit = graphUnits == Units::English ? " ft" : " m";
    used.push_back("GWT " + Number(*choices.waterDepth) + depthUnit +
                   (choices.waterDepthSource.empty() ? "" : " (" + choices.waterDepthSource + ")"));
    // The area ratio only ever multiplies u2, so one reading with a u2 is enough to need it. With
    // none, the ratio has no effect and is not listed among the settings used.
    const bool anyPorePressure = std::any_of(sbt.readings.begin(), sbt.readings.end(),
                                             [](const SbtReading& r) { return r.u2.has_value(); });
    if (!anyPorePressure) {
        used.push_back("qt = qc (no u2)");
        warnings.push_back("the sounding has no pore pressure u2: qt = qc");
    } else if (choices.areaRatio) {
        sbt.areaRatio = *choices.areaRatio;
        used.push_back("a = " + Number(sbt.areaRatio) + " (given)");
    } else if (const std::optional<double> stated = ws.LoadedHeader.areaRatio;
               stated && *stated > 0.0 && *stated <= 1.0) {
        // A stated 0 is a file that leaves the ratio open.
        sbt.areaRatio = *stated;
        used.push_back("a = " + Number(sbt.areaRatio) + " (from file)");
    } else {
        sbt.areaRatio = kAssumedAreaRatio;
        used.push_back("a = " + Number(sbt.areaRatio) + " (assumed)");
        warnings.push_back("the cone's net area ratio is not known: a = 0.8 assumed");
    }
    if (choices.unitWeight) {
        used.push_back("\u03B3 = " + Number(*choices.unitWeight) + " kN/m\u00B3 (given)");
    }

    SbtOutcome outcome = ClassifyRobertson(sbt);
    if (!outcome.ok()) {
        return {ClassifyStatus::ArithmeticFault, outcome.message};
    }
    // This assignment replaces the whole of `results`, so the notes and warnings have to be moved
    // in after it.
    results = RobertsonResults(outcome.rows, graphUnits);
    results.used = std::move(used);
    results.warnings = std::move(warnings);
    return {};
}

}  // namespace

// A depth already in the choices wins and keeps its source text. When neither the header nor the
// project information yields a depth, the choices stay as they were.
bool TakeStatedWaterTable(const Workspace& ws, MethodChoices& choices) {
    if (choices.waterDepth) {
        return true;
    }
    double metres = 0.0;
    const std::string& header = ws.HeaderGWT;
    const char* end = header.data() + header.size();
    // The number must take up the whole header text: "2.5 m" or a leading space stops the parse
    // short of the end and leads on to the project information. from_chars also accepts "inf" and
    // "nan", hence the finite test.
    if (!header.empty() && std::from_chars(header.data(), end, metres).ptr == end &&
        std::isfinite(metres)) {
        // A header depth of 3 (metres) becomes about 9.84 when the charts are in feet.
        choices.waterDepth = ShownUnits(ws) == Units::English ? metres * kFeetPerMetre : metres;
        choices.waterDepthSource = "from file";
        return true;
    }
    if (const std::optional<double> project = WaterTableDepth(ws.ProjGWT, ShownUnits(ws))) {
        choices.waterDepth = *project;
        choices.waterDepthSource = "from project information";
        return true;
    }
    return false;
}

const ClassificationMethod& RobertsonMethod() {
    static const ClassificationMethod method{"robertson", "Robertson soil behaviour type",
                                             ColumnScope::Reading, kColumns, run};
    return method;
}

// Makes all columns at full length first, then fills them row by row. No rows give the full set of
// columns, each of length zero.
MethodResults RobertsonResults(const std::vector<SbtRow>& rows, Units graphUnits) {
    MethodResults results;
    results.method = RobertsonMethod().key;
    results.graphUnits = graphUnits;
    const int count = static_cast<int>(rows.size());
    results.columns.reserve(kColumns.size());
    for (const ColumnDeclaration& declaration : kColumns) {
        results.columns.push_back({declaration, OneBasedArray<float>(count)});
    }
    for (int i = 0; i < count; ++i) {
        const SbtRow& r = rows[static_cast<std::size_t>(i)];
        // Must follow the order of kColumns. The array takes its length from kColumns, so a column
        // added there without a value here would still compile and be filled with 0, not NaN.
        const std::array<float, kColumns.size()> values{
            Value(r.depth), Value(r.qc),    Value(r.fs),      Value(r.u2),     Value(r.qt),
            Value(r.Rf),    Value(r.gamma), Value(r.sigmaV0), Value(r.u0),     Value(r.sigmaV0Eff),
            Value(r.Qt),    Value(r.Bq),    Value(r.Fr),      Value(r.n),      Value(r.Qtn),
            Value(r.Ic),    Value(r.zone),  Value(r.Isbt),    Value(r.sbtZone)};
        for (std::size_t c = 0; c < values.size(); ++c) {
            // data() counts from zero, unlike the array's own one-based index, so row i needs no
            // shift.
            results.columns[c].values.data()[i] = values[c];
        }
    }
    return results;
}

}  // namespace strativa
