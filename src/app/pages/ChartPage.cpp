// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/ChartPage.h"

#include <algorithm>

#include "app/shell/AppContext.h"
#include "app/widgets/ChartControl.h"

namespace strativa {

// Builds the charts of one page from its description and lends them to the painter. The
// constructor fills and owns the charts; page() hands out plain pointers to them, so a ReportPage
// must not outlive its ChartPage.
ChartPage::ChartPage(const PageDescription& description, const ChartLook& look)
    : count_(description.count), shares_(description.shares) {
    PlotCounters counters;
    for (const ChartDescription& chartDescription : description.charts) {
        auto chart = std::make_unique<ChartControl>();
        ShowChart(*chart, chartDescription, counters);
        ApplyLook(*chart, chartDescription, look);
        if (description.printPrepared) {
            PrepareForPrinting(*chart);
        }
        charts_.push_back(std::move(chart));
    }
    if (description.qtnFr) {
        qtnFr_ = std::make_unique<QtnFrChart>();
        qtnFr_->setPlot(*description.qtnFr);
    }
}

// Defined here, where ChartControl is a complete type, as the unique_ptr members need to delete
// it.
ChartPage::~ChartPage() = default;

ReportPage ChartPage::page() const {
    ReportPage page{.count = count_};
    if (!shares_.empty()) {
        // The page's own layout: the depth charts, then the Qtn-Fr chart.
        std::vector<const PageDrawing*> drawings(charts_.size());
        std::transform(charts_.begin(), charts_.end(), drawings.begin(), [](const auto& chart) {
            return static_cast<const PageDrawing*>(chart.get());
        });
        drawings.push_back(qtnFr_.get());
        for (std::size_t k = 0; k < shares_.size(); ++k) {
            // With three depth charts the Qtn-Fr chart, or null without one, goes with shares_[3];
            // a fifth share would get a null drawing.
            page.panels.push_back({k < drawings.size() ? drawings[k] : nullptr, shares_[k]});
        }
    }
    for (std::size_t k = 0; k < page.charts.size(); ++k) {
        // Without charts, the unsigned size() - 1 below would wrap round.
        if (!charts_.empty()) {
            // With two charts, k = 2 gives min(2, 1), so the second repeats.
            page.charts[k] = charts_[std::min(k, charts_.size() - 1)].get();
        }
    }
    return page;
}

}  // namespace strativa
