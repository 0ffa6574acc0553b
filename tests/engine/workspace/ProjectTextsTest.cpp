// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/ProjectTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace strativa {
namespace {

// Finds the table entry by its pointer to member, so the cases need not know the table's order. A
// field absent from the table throws, which fails the test.
const ProjectTextField& fieldOf(std::string Workspace::*text) {
    for (const ProjectTextField& field : kProjectTextFields) {
        if (field.text == text) {
            return field;
        }
    }
    throw std::logic_error("no such field");
}

// Two flags report separately what happened: dropped when the filter removed characters, cut when
// the text ran past its field's limit. "C10-118" loses its letter but is not cut; "2024-05-01
// 10:30" keeps its first 12 characters and drops none.
TEST(ProjectTexts, TextsGetTheirFieldsLimitsAndFilters) {
    struct Case {
        std::string Workspace::*field;
        std::string given;
        std::string kept;
        bool dropped;
        bool cut;
    };
    const std::string forty(40, 't');
    std::string accents;
    // Each letter is two bytes in UTF-8, so the forty take 80 bytes but count as 40 characters.
    for (int i = 0; i < 40; ++i) {
        accents += "\xC3\xA9";
    }
    const Case cases[] = {
        {&Workspace::ProjTitle, "Levee 4", "Levee 4", false, false},
        {&Workspace::ProjTitle, forty, forty, false, false},
        {&Workspace::ProjTitle, forty + "xy", forty, false, true},
        // Characters, not bytes: forty two-byte letters fit.
        {&Workspace::ProjTitle, accents, accents, false, false},
        {&Workspace::ProjTitle, accents + "\xC3\xA9", accents, false, true},
        {&Workspace::ProjTitle, "Quay\twall\r\n\x7F\xC2\x85!", "Quaywall!", true, false},
        {&Workspace::ProjDate, "2024-05-01 10:30", "2024-05-01 1", false, true},
        {&Workspace::ProjConeNo, "C10-118", "10-118", true, false},
        {&Workspace::ProjConeNo, "1234567890.-99", "1234567890.-", false, true},
        {&Workspace::ProjGWT, "1.2 m below", "1.2 m bel", false, true},
        // Bytes that are not UTF-8 stay, one character each.
        {&Workspace::ProjNum, "P\xE9-7", "P\xE9-7", false, false},
    };
    for (const Case& c : cases) {
        const FittedText fitted = FitProjectText(fieldOf(c.field), c.given);
        EXPECT_EQ(fitted.text, c.kept) << c.given;
        EXPECT_EQ(fitted.dropped, c.dropped) << c.given;
        EXPECT_EQ(fitted.cut, c.cut) << c.given;
    }
    // The literals are split because a hex escape takes every hex digit that follows: unsplit,
    // \x01 and b would become the single byte 0x1B. The two-byte control character C2 9F goes, its
    // neighbour C2 A0, a no-break space, stays, and so does the lone byte E9.
    EXPECT_EQ(WithoutControlCharacters("a\x01"
                                       "b\x1F\x7F\xC2\x9F\xC2\xA0"
                                       "c\xE9"),
              "ab\xC2\xA0"
              "c\xE9");
}

}  // namespace
}  // namespace strativa
