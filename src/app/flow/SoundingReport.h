#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/print/ReportPage.h"
#include "app/shell/Screens.h"

namespace strativa {

// The pages of the whole sounding, in order: the CPT data profile, the soil classification,
// U and V. A screen that is not open is built hidden for the report and destroyed again with
// it, so the pages stay valid while this object lives.
class SoundingReport {
  public:
    explicit SoundingReport(Screens& screens);
    ~SoundingReport();
    SoundingReport(const SoundingReport&) = delete;
    SoundingReport& operator=(const SoundingReport&) = delete;

    // False when the sounding cannot be classified; failure() then says why.
    bool ok() const { return pages_.size() == 3; }
    const std::optional<QString>& failure() const { return failure_; }
    const std::vector<ReportPage>& pages() const { return pages_; }

  private:
    Screens& screens_;
    std::vector<ReportPage> pages_;
    std::optional<QString> failure_;
    bool builtProfile_ = false;
    bool builtClassification_ = false;
    bool builtUV_ = false;
};

}  // namespace strativa
