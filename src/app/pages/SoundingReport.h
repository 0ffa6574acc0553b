// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/pages/ChartPage.h"
#include "app/pages/PageKind.h"
#include "app/print/ReportPage.h"
#include "engine/classification/methods/ClassificationMethod.h"

namespace strativa {

// The pages of a sounding's results, made from the results alone, without any screen: the
// cleaned readings give the profile page; one run of the classification method, into results
// of the report's own, gives every page drawn from it. The pages stay valid while this object
// lives and are freed with it.
class SoundingReport {
  public:
    // Runs a classification method (by default the first of the method table).
    using Classifier = std::function<ClassifyOutcome(const MethodInput&, MethodResults&)>;
    // The look of a page of `kind` described by `description`.
    using Look = std::function<ChartLook(const PageKind& kind, const PageDescription& description)>;

    // The pages of `kinds` in that order, each with `look` (by default the look a result
    // screen opens with).
    SoundingReport(const Workspace& ws, const std::vector<const PageKind*>& kinds, Look look = {},
                   Classifier classify = DefaultMethod());
    // The three pages of the whole sounding: profile, classification, U and V.
    explicit SoundingReport(const Workspace& ws, Look look = {},
                            Classifier classify = DefaultMethod());
    ~SoundingReport();
    SoundingReport(const SoundingReport&) = delete;
    SoundingReport& operator=(const SoundingReport&) = delete;

    // False when the sounding cannot be classified; failure() then says why, and there are
    // no pages.
    bool ok() const { return !failure_.has_value(); }
    const std::optional<QString>& failure() const { return failure_; }
    const std::vector<ReportPage>& pages() const { return pages_; }

    // The first method of the method table.
    static Classifier DefaultMethod();

  private:
    std::vector<std::unique_ptr<ChartPage>> drawn_;
    std::vector<ReportPage> pages_;
    std::optional<QString> failure_;
};

}  // namespace strativa
