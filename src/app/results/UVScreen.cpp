// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/UVScreen.h"

#include "app/results/ToolbarButtons.h"
#include "app/shell/Twips.h"
#include "app/widgets/ConePicture.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 13980;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
constexpr int kChartHeight = 6825;
// 600 + 6825 + 45 = 7470, which leaves the strip and the cone picture a height of 8235 - 7470 - 45
// = 720.
constexpr int kStripTop = kChartTop + kChartHeight + 45;
constexpr int kImageWidth = 540;

// Built once and kept, as the base class receives a reference. The strip is 13980 - 240 - 540 - 60
// = 13140 wide and ends at 13260.
const ResultScreen::Design& design() {
    static const ResultScreen::Design kDesign{
        .objectName = "Frm_UandV",
        .pageKey = "uv",
        .caption = QStringLiteral(" U and V Plot - File: "),
        .clientWidth = kClientWidth,
        .clientHeight = kClientHeight,
        .chartTop = kChartTop,
        .chartHeight = kChartHeight,
        .charts = {{"ChartFX1", 120, 4530}, {"ChartFX2", 4680, 4560}, {"ChartFX3", 9270, 4530}},
        .strip = QRect(120, kStripTop, kClientWidth - 240 - kImageWidth - 60,
                       kClientHeight - kStripTop - 45),
        .buttons = {BackButton(), PrintButton(), PdfButton(), ExitButton()}};
    return kDesign;
}

}  // namespace

UVScreen::UVScreen(AppContext& context)
    : ResultScreen(context, design()), conePicture(new ConePicture(this)) {
    conePicture->setObjectName(QStringLiteral("Image1"));
    // The left edge is 13980 - 120 - 540 = 13320, 60 right of the strip's end; a change to
    // kImageWidth moves both.
    placeTwips(conePicture, kClientWidth - 120 - kImageWidth, kStripTop, kImageWidth,
               kClientHeight - kStripTop - 45);
}

}  // namespace strativa
