// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/widgets/Toolbar.h"

namespace strativa {

// The toolbar buttons of the result screens, with their stored captions (the trailing
// blanks widen the buttons), keys and tooltips.

inline ToolbarButton BackButton() {
    return {QStringLiteral("Back      "),
            QStringLiteral("Back"),
            QStringLiteral("Back to previous form"),
            QStringLiteral(":/icons/back.svg"),
            {}};
}

// "Classify Soil": its face acts with the key "Next"; the entries of its drop-down menu
// have no action.
inline ToolbarButton ClassifyButton() {
    return {QStringLiteral("Classify Soil   "),
            QStringLiteral("Next"),
            QStringLiteral("Select Classification Method  "),
            QStringLiteral(":/icons/next.svg"),
            {{QStringLiteral("Tumay & Zhang (1999) Method"), QStringLiteral("Tumay1")},
             {QStringLiteral("Robertson & Campanella (19**)"), QStringLiteral("Robertson")},
             {QStringLiteral("Tumay (19**)"), QStringLiteral("Tumay2")}}};
}

// The doubled ampersand shows as one: "Plot U & V".
inline ToolbarButton UandVButton() {
    return {QStringLiteral("Plot U && V"),
            QStringLiteral("Next2"),
            QStringLiteral("Plot U and V"),
            QStringLiteral(":/icons/uv.svg"),
            {}};
}

inline ToolbarButton PrintButton() {
    return {QStringLiteral("Print All     "),
            QStringLiteral("Print"),
            QString(),
            QStringLiteral(":/icons/print.svg"),
            {}};
}

inline ToolbarButton PdfButton() {
    return {QStringLiteral("Save PDF"),
            QStringLiteral("Pdf"),
            QStringLiteral("Save the printed page as a PDF file"),
            QStringLiteral(":/icons/pdf.svg"),
            {}};
}

inline ToolbarButton ExitButton() {
    return {QStringLiteral("Exit           "),
            QStringLiteral("Exit"),
            QStringLiteral("Exit the program"),
            QStringLiteral(":/icons/exit.svg"),
            {}};
}

}  // namespace strativa
