// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/ProjectTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace strativa {
namespace {

// Checks how project texts are fitted to their fields and how a sounding's header supplies them.
// This lookup finds a field's entry in kProjectTextFields by its member pointer and throws if
// there is none, so a case cannot run against another field's rules. FitProjectText then returns
// the kept text with separate marks for dropped characters and for a cut end, while
// HeaderProjectTexts passes texts on unfitted and converts the water level.
const ProjectTextField& fieldOf(std::string Workspace::*text) {
    for (const ProjectTextField& field : kProjectTextFields) {
        if (field.text == text) {
            return field;
        }
    }
    throw std::logic_error("no such field");
}

TEST(ProjectTexts, TextsGetTheirFieldsLimitsAndFilters) {
    // `dropped` means characters the field does not take were left out, `cut` that the end went
    // beyond its limit. "C10-118" loses its C and is only dropped; "1234567890.-99" loses its last
    // two characters and is only cut.
    struct Case {
        std::string Workspace::*field;
        std::string given;
        std::string kept;
        bool dropped;
        bool cut;
    };
    // Forty characters just fill the title, so "xy" after them is cut.
    const std::string forty(40, 't');
    std::string accents;
    for (int i = 0; i < 40; ++i) {
        // One accented letter in two UTF-8 bytes: the whole string has 40 characters in 80 bytes.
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
    // U+009F is the last control character of its range and goes; U+00A0, right after it, stays,
    // as does the lone byte E9. The literal is split because a hex escape takes in every hex digit
    // that follows, so "\x01b" would not end before the b.
    EXPECT_EQ(WithoutControlCharacters("a\x01"
                                       "b\x1F\x7F\xC2\x9F\xC2\xA0"
                                       "c\xE9"),
              "ab\xC2\xA0"
              "c\xE9");
}

// The header's texts as they are, and its water level (metres) as a depth in the chart units;
// a level that is no number gives no text.
TEST(ProjectTexts, TheHeaderStartsTheProjectTextsInTheChartUnits) {
    SoundingAsRead read;
    read.HeaderDate = "2024-05-01";
    read.HeaderProjNum = "P 17";
    read.HeaderProjTitle = "Quay wall";
    read.HeaderLocationNo = "CPT-2024-0117-North";
    read.HeaderConeNo = "S10-CFIIP.1721";
    // Feet are metres divided by 0.3048, shown here with five significant digits: 1.5 gives 4.9213
    // and -0.25 gives -0.82021. The whole text must be a finite number, so "1.5 m" and "inf" give
    // nothing.
    const struct {
        std::string level;
        Units shown;
        std::string gwt;
    } cases[] = {
        {"1.5", Units::SI, "1.5"},
        {"1.5", Units::English, "4.9213"},
        {"-0.25", Units::English, "-0.82021"},
        {"", Units::SI, ""},
        {"1.5 m", Units::SI, ""},
        {"inf", Units::SI, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Only the level changes from case to case; the other header texts must come out the same
        // whatever the level and units.
        read.HeaderGWT = c.level;
        const ProjectInformation texts = HeaderProjectTexts(read, c.shown);
        EXPECT_EQ(texts.ProjGWT, c.gwt);
        EXPECT_EQ(texts.ProjDate, "2024-05-01");
        EXPECT_EQ(texts.ProjNum, "P 17");
        EXPECT_EQ(texts.ProjTitle, "Quay wall");
        // Whole: the screen and the command line fit them into their fields.
        EXPECT_EQ(texts.ProjLocationNo, "CPT-2024-0117-North");
        EXPECT_EQ(texts.ProjConeNo, "S10-CFIIP.1721");
    }
}

}  // namespace
}  // namespace strativa
