// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/ClassificationScreen.h"

#include <QFont>
#include <QLabel>

#include "app/results/ToolbarButtons.h"
#include "app/shell/Twips.h"

namespace strativa {

namespace {

// Describes a screen of four charts, a heading and a project strip as one table in twips and hands
// it to ResultScreen, which makes the widgets and later loads them. The constants build on each
// other, so a changed margin or chart height moves what lies beside or below it. The heading alone
// is added here, in the constructor, because load takes the geometry it finds as the one to scale
// from.
constexpr int kClientWidth = 14400;
constexpr int kClientHeight = 8280;
constexpr int kMargin = 120;
constexpr int kHeadingTop = 600;
constexpr int kChartTop = 960;
constexpr int kChartHeight = 6300;
constexpr int kPanelWidth = 3240;
// The last chart takes what three panels leave: 14400 - 240 - 9720 = 4440, so it ends at 14280,
// one margin short of the right edge.
constexpr int kProbabilityWidth = kClientWidth - 2 * kMargin - 3 * kPanelWidth;
constexpr int kStripTop = kChartTop + kChartHeight + 60;

const ResultScreen::Design& design() {
    static const ResultScreen::Design kDesign{
        .objectName = "Frm_Tumay01",
        .pageKey = "classification",
        .caption = QStringLiteral(" Classification using: Zhang & Tumay (1999) - File: "),
        .clientWidth = kClientWidth,
        .clientHeight = kClientHeight,
        .chartTop = kChartTop,
        .chartHeight = kChartHeight,
        .charts = {{"ChartFX_0", kMargin, kPanelWidth},
                   {"ChartFX_1", kMargin + kPanelWidth, kPanelWidth},
                   {"ChartFX_2", kMargin + 2 * kPanelWidth, kPanelWidth},
                   {"ChartFX_3", kMargin + 3 * kPanelWidth, kProbabilityWidth}},
        .strip =
            QRect(kMargin, kStripTop, kClientWidth - 2 * kMargin, kClientHeight - kStripTop - 60),
        .buttons = {BackButton(), PrintButton(), PdfButton(), ExitButton()},
        .table = ResultTools::Table::Layers};
    return kDesign;
}

}  // namespace

ClassificationScreen::ClassificationScreen(AppContext& context)
    : ResultScreen(context, design()),
      heading(new QLabel(QStringLiteral("Classification using: Zhang & Tumay (1999)"), this)) {
    heading->setObjectName(QStringLiteral("Label1"));
    QFont headingFont(QStringLiteral("Arial"), 11);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    // The heading fills the 360 twips from 600 down to the chart top at 960.
    placeTwips(heading, kMargin, kHeadingTop, kClientWidth - 2 * kMargin, kChartTop - kHeadingTop);
}

}  // namespace strativa
