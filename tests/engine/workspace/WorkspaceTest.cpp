// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/Workspace.h"

#include <gtest/gtest.h>

namespace strativa {
namespace {

// Checks that a new Workspace has zeroed counters, English graph units, empty file names and four
// arrays of fixed size.
TEST(WorkspaceTest, StartsEmptyWithTheFixedCapacity) {
    const Workspace ws;
    EXPECT_EQ(ws.NumPoints, 0);
    EXPECT_EQ(ws.FileStatus, 0);
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsEnglish);
    EXPECT_TRUE(ws.DataFileName.empty());
    EXPECT_TRUE(ws.LoadedFileName.empty());
    for (const auto* array : {&ws.Depth, &ws.QTip, &ws.QSleeve, &ws.FrictionRatio}) {
        // The last valid index equals the size: 4000 reads as zero, while 4001 must throw.
        EXPECT_EQ(array->size(), 4000);
        EXPECT_EQ((*array)(4000), 0.0f);
        EXPECT_THROW(static_cast<void>((*array)(4001)), RuntimeError);
    }
}

}  // namespace
}  // namespace strativa
