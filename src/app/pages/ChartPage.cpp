// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/ChartPage.h"

#include <algorithm>

#include "app/shell/AppContext.h"
#include "app/shell/Twips.h"
#include "app/widgets/ChartControl.h"
#include "engine/workspace/Numeric.h"

namespace strativa {

ChartPage::ChartPage(const PageSpec& spec, const ChartLook& look) : count_(spec.count) {
    PlotCounters counters;
    for (const ChartSpec& chartSpec : spec.charts) {
        auto chart = std::make_unique<ChartControl>();
        ShowChart(*chart, chartSpec, counters);
        ApplyLook(*chart, chartSpec, look);
        if (spec.printPrepared) {
            chart->preparePrinting(256, toInt16(2.3 * twipsPerPixelY(*chart)));
        }
        charts_.push_back(std::move(chart));
    }
}

ChartPage::~ChartPage() = default;

ReportPage ChartPage::page() const {
    ReportPage page{.count = count_};
    for (std::size_t k = 0; k < page.charts.size(); ++k) {
        if (!charts_.empty()) {
            page.charts[k] = charts_[std::min(k, charts_.size() - 1)].get();
        }
    }
    return page;
}

}  // namespace strativa
