// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

namespace strativa {

// What a person asked a screen for. Screens are views: they say what was asked with their
// signal intent(Intent) and leave it to the screen flow (app/flow/ScreenFlow.cpp) to decide
// which screens open, close or come forward. An intent may carry a payload: what was chosen
// with it, such as the key of a classification method for Next (empty: the first method).
struct Intent {
    enum Kind {
        Dismissed,         // the splash was clicked, typed at or timed out
        Confirmed,         // OK or Continue: the entries are taken, the readings in chart units
        NeedsConeFactors,  // OK on millivolt readings: the cone factors are asked for first
        Cancelled,         // Cancel, Escape or the window's close button of a dialog
        Back,
        Next,     // Plot Cone Data; Classify Soil
        NextUV,   // Plot U & V
        NextSbt,  // Classify Soil's entry "Robertson & Campanella (19**)": soil behaviour type
        View,     // View Data File, once a file is chosen
        Loaded,   // a sounding was loaded: what was shown of the one before goes
        About,
        Help,
        Closed,  // OK of the about and help screens
        Print,
        Pdf,
        SaveReport,  // the three pages of the sounding in one PDF
        Exit,
        OpenSite,      // Open Site: the files or the folder chosen (SiteScreen::take)
        OpenSounding,  // a sounding of the site to open in the other screens
    };

    Intent(Kind kind, std::string payload = {}) : kind(kind), payload(std::move(payload)) {}

    Kind kind;
    std::string payload;

    friend bool operator==(const Intent&, const Intent&) = default;
};

}  // namespace strativa
