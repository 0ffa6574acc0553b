// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SoundingBuilder.h"
#include "engine/classification/Classification.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/classification/methods/ZhangTumayMethod.h"
#include "engine/output/CsvTables.h"

namespace strativa {
namespace {

using test::MakeSounding;
using test::Reading;

// Checks how classification methods are looked up by key, what columns they declare and what
// RunMethod leaves in its results on success and on failure. The helper here supplies 60 readings
// down to a depth of about 3, with tip values cycling from 3 to 9 and sleeve values from 0 to
// 0.03, so that neighbouring layers differ. One test holds RunMethod against a direct Classify
// call on the same workspace; the last one reuses filled results for two runs that must fail.
Workspace Sounding(Units units) {
    std::vector<Reading> readings;
    for (int i = 1; i <= 60; ++i) {
        readings.push_back({0.05f * static_cast<float>(i), 3.0f + static_cast<float>(i % 7),
                            0.01f * static_cast<float>(i % 4)});
    }
    return MakeSounding(units, readings);
}

TEST(ClassificationMethods, ZhangTumayIsTheFirstRowAndDeclaresTheLayerColumns) {
    // Calling front() on an empty container is undefined, so the test has to stop here if there
    // are no methods.
    ASSERT_FALSE(ClassificationMethods().empty());
    const ClassificationMethod& method = ClassificationMethods().front();
    EXPECT_EQ(method.key, "zhang-tumay");
    // Comparing addresses requires the lookup to return the listed row itself, not an equal copy.
    EXPECT_EQ(&method, FindMethod("zhang-tumay"));
    EXPECT_EQ(FindMethod("Tumay1"), nullptr);
    EXPECT_EQ(method.tableRows, ColumnScope::Layer);
    EXPECT_EQ(ResultsCsvHeader(method.columns, ColumnScope::Layer),
              "layer,depth,qc,fs,ratio,U,V,sand,silt,clay\n");
    EXPECT_EQ(method.columns[0].unit(Units::SI), "m");
    EXPECT_EQ(method.columns[1].unit(Units::English), "ton/ft\u00B2");
    // With a start position of 0, rfind can match only at the beginning, so this is a starts-with
    // test.
    EXPECT_EQ(MethodKeys().rfind("zhang-tumay", 0), 0u);
}

// The method's columns are the grid's arrays bit for bit, the grid handed over with them.
TEST(ClassificationMethods, ZhangTumayGivesTheGridOfClassifyAsColumns) {
    for (const auto units : {Units::SI, Units::English}) {
        const Workspace ws = Sounding(units);
        DepthGrid grid;
        ASSERT_TRUE(Classify(ws, grid).ok());
        MethodResults results;
        ASSERT_TRUE(RunMethod("zhang-tumay", {ws, &ws}, results).ok());
        EXPECT_EQ(results.method, "zhang-tumay");
        EXPECT_EQ(results.graphUnits, units == Units::SI ? Units::SI : Units::English);
        EXPECT_EQ(results.grid.LayerU, grid.LayerU);
        EXPECT_EQ(results.rowCount(ColumnScope::Layer), grid.NumLayers);
        EXPECT_EQ(results.rowCount(ColumnScope::Reading), 0);
        // The order matters, since the loop pairs entry c with column c. The pointers refer to the
        // grid of the direct Classify call, which must stay alive and unchanged until the loop
        // ends.
        const std::pair<const char*, const OneBasedArray<float>*> expected[] = {
            {"depth", &grid.LayerDepth}, {"qc", &grid.LayerQTip},  {"fs", &grid.LayerQSleeve},
            {"ratio", &grid.LayerRatio}, {"U", &grid.LayerU},      {"V", &grid.LayerV},
            {"sand", &grid.ProbSand},    {"silt", &grid.ProbSilt}, {"clay", &grid.ProbClay}};
        // A mismatch must stop the test here, because the loop indexes the columns by the expected
        // count.
        ASSERT_EQ(results.columns.size(), std::size(expected));
        for (std::size_t c = 0; c < std::size(expected); ++c) {
            EXPECT_EQ(results.columns[c].declaration.name, expected[c].first);
            EXPECT_EQ(results.columns[c].values, *expected[c].second) << expected[c].first;
            EXPECT_EQ(results.find(expected[c].first), &results.columns[c]);
        }
        EXPECT_EQ(results.find("Ic"), nullptr);
    }
}

TEST(ClassificationMethods, AFailedRunOrAnUnknownKeyLeavesTheResultsAsTheyWere) {
    const Workspace good = Sounding(Units::SI);
    MethodResults results;
    ASSERT_TRUE(RunMethod("zhang-tumay", {good, &good}, results).ok());
    // The CSV text serves as a snapshot of the layer rows, taken before the failing runs.
    const std::string before = ResultsCsv(results, ColumnScope::Layer);

    // From the surface to 0.19 m there is room for one 0.1 m layer (0.19 / 0.1 = 1.9, rounded
    // down), and refining needs at least two.
    const Workspace shallow = MakeSounding(Units::SI, {{0.05f, 10, 0.1f}, {0.19f, 10, 0.1f}});
    EXPECT_EQ(RunMethod("zhang-tumay", {shallow, &shallow}, results).status,
              ClassifyStatus::TooFewLayers);
    // The sounding is the one that succeeded above, so the key alone can cause this failure.
    const ClassifyOutcome unknown = RunMethod("robertson-1986", {good, &good}, results);
    EXPECT_EQ(unknown.status, ClassifyStatus::UnknownMethod);
    EXPECT_EQ(unknown.message,
              "Unknown classification method 'robertson-1986' (known: " + MethodKeys() + ")");
    // Checking after both failures shows that neither of them touched the rows of the first run.
    EXPECT_EQ(ResultsCsv(results, ColumnScope::Layer), before);
}

}  // namespace
}  // namespace strativa
