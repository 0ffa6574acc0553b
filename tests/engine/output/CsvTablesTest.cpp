// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/CsvTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/classification/methods/ZhangTumayMethod.h"

namespace strativa {
namespace {

// Compares CSV text with exact strings, so the header, the row numbers, the number format and the
// final newline all count. The whole-table functions return a header with its rows, while the
// append functions add bare rows to a string the caller already holds, each row led by the
// caller's prefix. Layer results pass from a DepthGrid through ZhangTumayResults into a
// MethodResults, and the scope argument then picks which columns are written.
TEST(CsvTablesTest, WritesOneRowPerReadingWithItsPrefix) {
    Workspace ws;
    ws.NumPoints = 2;
    ws.Depth(1) = 0.33f, ws.QTip(1) = 21.9f, ws.QSleeve(1) = 0.2f, ws.FrictionRatio(1) = 20.0f;
    // Extremes of float: 1e-45f is stored as the smallest subnormal, 3e38f lies close to the
    // maximum, and negative zero must keep its sign as "-0".
    ws.Depth(2) = 1e-45f, ws.QTip(2) = 3e38f, ws.QSleeve(2) = -0.0f, ws.FrictionRatio(2) = 0.0f;
    EXPECT_EQ(ReadingsCsv(ws),
              "index,depth,qc,fs,ratio\n"
              "1,0.33,21.9,0.2,20\n"
              "2,1e-45,3e+38,-0,0\n");
    std::string rows = "before\n";
    // The prefix is copied as given, so the caller does the quoting and supplies the trailing
    // comma.
    AppendReadingRows(rows, ws, "\"a,b.txt\",");
    EXPECT_EQ(rows,
              "before\n"
              "\"a,b.txt\",1,0.33,21.9,0.2,20\n"
              "\"a,b.txt\",2,1e-45,3e+38,-0,0\n");
    // The columns still hold values here, so NumPoints alone decides how many rows are written.
    ws.NumPoints = 0;
    EXPECT_EQ(ReadingsCsv(ws), kReadingsCsvHeader);
}

TEST(CsvTablesTest, WritesOneRowPerLayer) {
    DepthGrid grid;
    grid.NumLayers = 1;
    // Sizing replaces the whole array, so it must come before the values are set.
    for (OneBasedArray<float>* column :
         {&grid.LayerDepth, &grid.LayerQTip, &grid.LayerQSleeve, &grid.LayerRatio, &grid.LayerU,
          &grid.LayerV, &grid.ProbSand, &grid.ProbSilt, &grid.ProbClay}) {
        *column = OneBasedArray<float>(1);
    }
    grid.LayerDepth(1) = 0.164f;
    grid.LayerQTip(1) = 1.0f;
    grid.LayerQSleeve(1) = 0.01f;
    grid.LayerRatio(1) = 1.0f;
    grid.LayerU(1) = -1.5f;
    grid.LayerV(1) = 2.25f;
    grid.ProbSand(1) = 0.1f;
    grid.ProbSilt(1) = 0.2f;
    grid.ProbClay(1) = 0.7f;
    EXPECT_EQ(ResultsCsv(ZhangTumayResults(grid, Units::SI), ColumnScope::Layer),
              "layer,depth,qc,fs,ratio,U,V,sand,silt,clay\n"
              "1,0.164,1,0.01,1,-1.5,2.25,0.1,0.2,0.7\n");
}

// A table of any declared columns: the scope's own row number and only that scope's columns;
// a row without a value (NaN) has an empty field.
TEST(CsvTablesTest, WritesTheDeclaredColumnsOfAScope) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto column = [](const char* name, ColumnScope scope, std::vector<float> values) {
        ResultColumn result{{name, "", "", scope}, OneBasedArray<float>(int(values.size()))};
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Shifts to one-based indexing: values[0] lands at index 1, the first row.
            result.values(int(i) + 1) = values[i];
        }
        return result;
    };
    MethodResults results;
    // The one-value layer column sits between two-value reading columns, so a scope mix-up would
    // show in the header or the row count.
    results.columns = {column("depth", ColumnScope::Reading, {0.5f, 1.0f}),
                       column("layered", ColumnScope::Layer, {7.0f}),
                       column("Ic", ColumnScope::Reading, {nan, 2.5f})};
    std::vector<ColumnDeclaration> declared;
    for (const ResultColumn& c : results.columns) {
        declared.push_back(c.declaration);
    }
    EXPECT_EQ(ResultsCsvHeader(declared, ColumnScope::Reading), "index,depth,Ic\n");
    EXPECT_EQ(ResultsCsv(results, ColumnScope::Reading), "index,depth,Ic\n1,0.5,\n2,1,2.5\n");
    std::string rows;
    AppendResultRows(rows, results, ColumnScope::Layer, "f.txt,");
    EXPECT_EQ(rows, "f.txt,1,7\n");
    // Without columns, only the row number's heading remains.
    EXPECT_EQ(ResultsCsv(MethodResults{}, ColumnScope::Layer), "layer\n");
}

// A comma, quote, line feed or carriage return forces quoting, and inner quotes are doubled;
// spaces, slashes and empty text stay bare.
TEST(CsvTablesTest, QuotesAFieldOnlyWhenItMustBe) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"plain/file name.txt", "plain/file name.txt"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"line\nend", "\"line\nend\""},
        {"cr\rend", "\"cr\rend\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    }
}

}  // namespace
}  // namespace strativa
