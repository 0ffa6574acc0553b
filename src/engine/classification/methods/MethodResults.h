// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/classification/DepthGrid.h"
#include "engine/workspace/OneBasedArray.h"
#include "engine/workspace/Units.h"

namespace strativa {

// Whether a column holds one value per reading of the sounding or one per layer of the grid.
enum class ColumnScope : std::uint8_t { Reading, Layer };

// One column a method declares: the name it has in the CSV header and the table, its unit in
// each system of chart units ("" for a pure number), its scope, the range every value of it
// lies in, and whether a row may have no value (NaN) in it: the promises the fuzzer checks.
struct ColumnDeclaration {
    std::string_view name{};
    std::string_view englishUnit{};
    std::string_view siUnit{};
    ColumnScope scope = ColumnScope::Layer;
    float low = -std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::max();
    // Whether a row may have no value (NaN): the method does not define it there.
    bool mayBeEmpty = false;

    std::string_view unit(Units units) const;
};

// The name of the row-number column of a table of the scope: "index" for readings, "layer"
// for layers.
std::string_view RowNumberName(ColumnScope scope);

// One column of results: its declaration and one value per row, row 1 first. A row without a
// value holds NaN: written as an empty field, shown as a blank cell, drawn as nothing.
struct ResultColumn {
    ColumnDeclaration declaration;
    OneBasedArray<float> values;
};

// What one run of a method gives: its declared columns with their values, in the order the
// method declares them, in the chart units `graphUnits`. A method that works on the layer grid
// also hands over the grid itself (empty otherwise), for the charts that draw its layers.
struct MethodResults {
    std::string_view method;  // the method's key
    Units graphUnits = Units::English;
    std::vector<ResultColumn> columns;
    DepthGrid grid;
    // What the method used beyond the readings, one short line each, for the project strip
    // ("GWT 1.2 m (from file)", "a = 0.8 (assumed)"), and what it had to assume, one sentence
    // each, for the command line's warnings and the screen's messages.
    std::vector<std::string> used;
    std::vector<std::string> warnings;

    // The column of that name, or nullptr.
    const ResultColumn* find(std::string_view name) const;
    // The rows of a table of the scope: the length of its columns (0 when it has none).
    int rowCount(ColumnScope scope) const;
};

}  // namespace strativa
