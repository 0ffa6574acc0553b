// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/ProfilePage.h"

#include "app/pages/ConePlots.h"
#include "app/widgets/ChartControl.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

// Describes the readings as three charts over the workspace's own arrays, without copying a value
// for the plots. The charts share ws.Depth and take NumPoints points each, so ws must stay alive
// and its arrays unchanged while the page is in use. Titles follow the shown units, and only the
// tip chart names the depth axis.
PageDescription ProfilePage(const Workspace& ws) {
    using Property = ChartControl::Property;
    const Units units = ShownUnits(ws);
    const std::int32_t lineWidth = toInt16(1.5);  // 2: half to even
    ChartPlot tip{.settings = {AxisTitle(ChartAxis::Depth, DepthAxisTitle(units)),
                               Title(TipResistanceTitle(units)), Set(Property::DesignStyle, 50),
                               TitleColour(kChartBlue), Set(Property::LineWidth, lineWidth),
                               AxisFont(ChartAxis::Depth, 10)},
                  .series = {{ws.Depth.entries(), ws.QTip.entries()}},
                  .depth = ws.Depth.entries()};
    ChartPlot sleeve{.settings = {Title(SleeveResistanceTitle(units)),
                                  Set(Property::DesignStyle, 50), Set(Property::ValueScale, 10),
                                  Set(Property::LineWidth, lineWidth), TitleColour(kChartGreen)},
                     .series = {{ws.Depth.entries(), ws.QSleeve.entries()}},
                     .depth = ws.Depth.entries()};
    ChartPlot ratio{.settings = {Title(RatioTitle()), Set(Property::DesignStyle, 50),
                                 Set(Property::ValueScale, 10), Set(Property::LineWidth, lineWidth),
                                 TitleColour(kChartRed)},
                    .series = {{ws.Depth.entries(), ws.FrictionRatio.entries()}},
                    .depth = ws.Depth.entries()};
    PageDescription page{.count = 3};
    // The order of this list is the order of the charts on the page. The plots are moved out, so
    // tip, sleeve and ratio must not be read after the loop.
    for (ChartPlot* plot : {&tip, &sleeve, &ratio}) {
        page.charts.push_back({.plot = std::move(*plot), .points = ws.NumPoints});
    }
    // Needs the finished chart list, since it writes the gaps into each chart found there.
    MarkDepthGaps(page, ws);
    return page;
}

}  // namespace strativa
