// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/workspace/Workspace.h"

namespace strativa {

// One text of the project information: the box of the project information screen that takes
// it, and the command-line option that gives it to a report. Both hold it to the same limits.
struct ProjectTextField {
    int box;                                // index of the screen's text box array
    const char* label;                      // the box's label
    int maxLength;                          // longest entry, in characters
    const char* note;                       // shown to the right of the box; nullptr for none
    const char* allowed;                    // the only characters taken; nullptr for any
    std::string ProjectInformation::*text;  // where the text is kept
    const char* option;                     // the report's option, with its dashes
};

// The six texts from top to bottom of the screen.
inline const std::array<ProjectTextField, 6> kProjectTextFields{{
    {8, "Date/Time: ", 12, nullptr, nullptr, &Workspace::ProjDate, "--date"},
    {0, "Project Number:", 15, nullptr, nullptr, &Workspace::ProjNum, "--project-number"},
    {2, "Project Title:", 40, nullptr, nullptr, &Workspace::ProjTitle, "--title"},
    {3, "Location/No:", 15, nullptr, nullptr, &Workspace::ProjLocationNo, "--location"},
    {4, "GWT (ft):", 9, "(Ground Water Table)", nullptr, &Workspace::ProjGWT, "--gwt"},
    {5, "Cone No:", 12, nullptr, "0123456789.-", &Workspace::ProjConeNo, "--cone-no"},
}};

// A text as its field takes it: control characters dropped, only the allowed characters
// kept, and at most maxLength characters.
struct FittedText {
    std::string text;
    bool dropped = false;  // characters the field does not take were left out
    bool cut = false;      // characters beyond maxLength were left out
};

FittedText FitProjectText(const ProjectTextField& field, std::string_view utf8);

// A text from the file's header as its field starts with it. Header texts are never taken
// through the field's character filter, which would make another text of them ("S10-CFIIP.1721"
// is no "10-.1721"): one with a character the field does not take is left out whole. One longer
// than the field is cut to its length. `note` says what was done, for the user ("Cone No:
// "S10-CFIIP.1721" from the file left out: the box takes only 0123456789.-"); empty when the
// text was taken as it is.
struct PrefilledText {
    std::string text;
    std::string note;
};

PrefilledText PrefillProjectText(const ProjectTextField& field, std::string_view utf8);

// The project texts a loaded file's header starts the project information with, one rule for
// the project information screen and the command line: the date, project number, title,
// location and cone number as the header gives them, and the ground water level, which the
// header gives in metres, as a depth in the units the charts show ("%.5g"; empty where the
// header gives no number). Texts the header does not give are empty. The screen and the
// command line fit them into their fields themselves and say what did not fit.
ProjectInformation HeaderProjectTexts(const SoundingAsRead& read, Units shown);

// The text without control characters (U+0000 to U+001F, U+007F to U+009F): they have no
// glyph and would be drawn as boxes or break a line of the page. Bytes that are not UTF-8
// are kept as they are.
std::string WithoutControlCharacters(std::string_view utf8);

}  // namespace strativa
