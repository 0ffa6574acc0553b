// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "app/pages/PageDescription.h"
#include "app/print/ReportPage.h"

namespace strativa {

class ChartControl;

// A page drawn from its description: charts of its own, filled as the description says
// and given the look, ready for the one painter (ReportPage.h). The charts are never shown;
// they live, and are freed, with the page. The results the description points into are
// read only while the page is made.
class ChartPage {
  public:
    ChartPage(const PageDescription& description, const ChartLook& look);
    ~ChartPage();
    ChartPage(const ChartPage&) = delete;
    ChartPage& operator=(const ChartPage&) = delete;

    // The count and the charts for the painter; the fourth of three is the third again.
    ReportPage page() const;
    const std::vector<std::unique_ptr<ChartControl>>& charts() const { return charts_; }
    // The Qtn-Fr chart of a soil behaviour type page, or nullptr.
    const QtnFrChart* qtnFr() const { return qtnFr_.get(); }

  private:
    std::int16_t count_;
    std::vector<std::unique_ptr<ChartControl>> charts_;
    std::unique_ptr<QtnFrChart> qtnFr_;
    std::vector<double> shares_;
};

}  // namespace strativa
