// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SoundingReport.h"

#include <algorithm>

#include "app/pages/PageLook.h"

namespace strativa {

namespace {

// Builds a report's pages in one pass in the constructor: the classification runs first if a page
// needs it, then each kind describes its page from the shared results, and a ChartPage made from
// that description supplies the ReportPage. The short constructor takes the kinds tied to no
// method, in table order.
std::vector<const PageKind*> wholeSounding() {
    std::vector<const PageKind*> kinds;
    for (const PageKind& kind : PageKinds()) {
        if (kind.method == nullptr) {
            kinds.push_back(&kind);
        }
    }
    return kinds;
}

}  // namespace

SoundingReport::SoundingReport(const Workspace& ws, Look look, Classifier classify)
    : SoundingReport(ws, wholeSounding(), std::move(look), std::move(classify)) {}

SoundingReport::SoundingReport(const Workspace& ws, const std::vector<const PageKind*>& kinds,
                               Look look, Classifier classify) {
    MethodResults results;
    // Pages that need no classification are made without running it, so they cannot fail on it.
    if (std::any_of(kinds.begin(), kinds.end(), [](const PageKind* k) { return k->classified; })) {
        // The readings are cleaned in place: they are both the readings and the cleaned copy.
        const ClassifyOutcome outcome = classify({ws, &ws}, results);
        if (!outcome.ok()) {
            failure_ = QString::fromStdString(outcome.message);
            // Leaving before the loop keeps pages_ empty when there is a failure.
            return;
        }
    }
    for (const PageKind* kind : kinds) {
        const PageDescription description = kind->build(ws, results);
        const ChartLook chosen =
            look ? look(*kind, description)
                 : OpeningLook(ws,
                               description.charts.empty() ? 0 : description.charts.front().points);
        // Held by pointer, a ChartPage keeps its address when drawn_ grows.
        drawn_.push_back(std::make_unique<ChartPage>(description, chosen));
        pages_.push_back(drawn_.back()->page());
        pages_.back().method = PageMethodName(*kind, results);
    }
}

SoundingReport::~SoundingReport() = default;

SoundingReport::Classifier SoundingReport::DefaultMethod() {
    return ClassificationMethods().front().run;
}

}  // namespace strativa
