// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/ProfileScreen.h"

#include "app/results/ToolbarButtons.h"

namespace strativa {

namespace {

// Describes a screen of three charts above a project strip and leaves its behaviour to
// ResultScreen. The charts abut, starting at 96, 4152 and 7968; the last ends at 11784, level with
// the strip's right edge. With cleansReadings set, load first copies the readings as they were and
// then cleans the workspace in place, and a classification run later is given both.
const ResultScreen::Design& design() {
    constexpr int kClientWidth = 11880;
    constexpr int kClientHeight = 8235;
    constexpr int kChartTop = 600;
    constexpr int kChartHeight = 6828;
    constexpr int kStripTop = kChartTop + kChartHeight + 45;
    static const ResultScreen::Design kDesign{
        .objectName = "Frm_CPTData",
        .pageKey = "profile",
        .caption = QStringLiteral("CPT Data -  File:  "),
        .clientWidth = kClientWidth,
        .clientHeight = kClientHeight,
        .chartTop = kChartTop,
        .chartHeight = kChartHeight,
        .charts = {{"ChartFX1", 96, 4056},
                   {"ChartFX2", 96 + 4056, 3816},
                   {"ChartFX3", 96 + 4056 + 3816, 3816}},
        .strip = QRect(96, kStripTop, kClientWidth - 2 * 96, kClientHeight - kStripTop - 45),
        .buttons = {BackButton(), ClassifyButton(), UandVButton(), PrintButton(), PdfButton(),
                    ExitButton()},
        .table = ResultTools::Table::Readings,
        .cleansReadings = true};
    return kDesign;
}

}  // namespace

ProfileScreen::ProfileScreen(AppContext& context) : ResultScreen(context, design()) {}

}  // namespace strativa
