// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/FileFormats.h"

#include <gtest/gtest.h>

#include <set>

namespace strativa {
namespace {

// Checks that the table of formats and the functions that look into it agree. The first test takes
// each row and looks it up again by format, key and name; the second fixes the key texts and the
// names; the third fixes the order of lists. The order of the rows carries meaning: the plain
// format stands last in the table and first in a list.
TEST(FileFormats, ThePlainFormatIsTheLastRowAndTheOnlyOneWithoutARecogniser) {
    const std::vector<FormatRow>& table = FormatTable();
    ASSERT_GE(table.size(), 2u);
    std::set<std::string_view> keys;
    for (const FormatRow& row : table) {
        EXPECT_TRUE(keys.insert(row.format.key).second) << row.format.key;
        EXPECT_NE(row.format, FileFormat::Auto);
        EXPECT_EQ(row.recognise == nullptr, &row == &table.back()) << row.format.key;
        EXPECT_NE(row.read, nullptr) << row.format.key;
        EXPECT_FALSE(row.dialog.empty()) << row.format.key;
        // Compared by address, so the lookup has to return the table's own row and not an equal
        // copy.
        EXPECT_EQ(FindFormat(row.format), &row);
        EXPECT_EQ(FormatFromKey(std::string(row.format.key)), row.format);
        EXPECT_EQ(FormatName(row.format), row.name);
    }
    EXPECT_EQ(table.back().format, FileFormat::Plain);
    EXPECT_EQ(FindFormat(FileFormat::Auto), nullptr);
}

TEST(FileFormats, KeysAndNamesAreTheCommandLinesAndTheMessages) {
    EXPECT_EQ(FormatKeysText("|", "|"), "auto|plain|gef|ags|table|bro");
    EXPECT_EQ(FormatKeysText(", ", " or "), "auto, plain, gef, ags, table or bro");
    EXPECT_EQ(FormatFromKey("auto"), FileFormat::Auto);
    EXPECT_EQ(FormatFromKey("xml"), std::nullopt);
    EXPECT_EQ(FormatFromKey("GEF"), std::nullopt);
    EXPECT_EQ(FormatName(FileFormat::Auto), "plain text");
    EXPECT_EQ(FormatName(FileFormat::Gef), "GEF-CPT");
    EXPECT_EQ(FormatName(FileFormat::Ags), "AGS4");
    EXPECT_EQ(FormatName(FileFormat::Table), "table");
    EXPECT_EQ(FormatName(FileFormat::BroXml), "BRO-XML");
}

TEST(FileFormats, ListsShowThePlainFormatFirstThenTheTablesOrder) {
    const std::vector<const FormatRow*> listed = ListedFormats();
    const std::vector<FormatRow>& table = FormatTable();
    ASSERT_EQ(listed.size(), table.size());
    EXPECT_EQ(listed.front(), &table.back());
    // The others keep their order one place later: listed[1] is table[0], and the last one listed
    // is table[size - 2].
    for (std::size_t i = 1; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i], &table[i - 1]);
    }
}

}  // namespace
}  // namespace strativa
