// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/site/SiteColumns.h"

#include <exception>
#include <memory>

#include "engine/conversion/SoundingCleaning.h"
#include "engine/workspace/ConversionConstants.h"
#include "engine/workspace/WorkerPool.h"

namespace strativa {

namespace {

constexpr double kMpaPerTonPerSquareFoot = 0.09576052;

SiteColumn classify(const SiteSounding& s, const SiteClassifyOptions& options) {
    SiteColumn column;
    // The workspace as loading the file would leave it, then converted and cleaned as the
    // profile does it.
    auto ws = std::make_unique<Workspace>();
    ws->FileUnits = s.fileUnits;
    ws->GraphUnits = !options.graphUnitsGiven && s.fileUnits == kFileUnitsSI ? kGraphUnitsSI
                                                                             : options.graphUnits;
    ws->DataFileName = s.file;
    ws->LoadedFileName = s.file;
    ws->LoadedHeader = s.header;
    const int count = static_cast<int>(s.readings.size());
    for (int i = 1; i <= count; ++i) {
        const Reading& reading = s.readings[static_cast<std::size_t>(i - 1)];
        ws->Depth(i) = reading.depth;
        ws->QTip(i) = reading.tip;
        ws->QSleeve(i) = reading.sleeve;
        ws->PoreU1(i) = reading.u1;
        ws->PoreU2(i) = reading.u2;
        ws->PoreU3(i) = reading.u3;
    }
    ws->NumPoints = static_cast<std::int16_t>(count);
    ws->FileStatus = 0;
    const ConvertOutcome converted = ConvertToChartUnits(*ws, options.factors);
    if (!converted.ok()) {
        column.failure = converted.message;
        return column;
    }
    CleanSounding(*ws);
    MethodResults results;
    const ClassifyOutcome outcome =
        RunMethod("zhang-tumay", {*ws, ws.get(), options.choices}, results);
    if (!outcome.ok()) {
        column.failure = outcome.message;
        return column;
    }
    const bool english = ws->GraphUnits == kGraphUnitsEnglish;
    const double toMetres = english ? kMetresPerFoot : 1.0;
    const ResultColumn* depth = results.find("depth");
    const ResultColumn* sand = results.find("sand");
    const ResultColumn* silt = results.find("silt");
    const ResultColumn* clay = results.find("clay");
    if (depth && sand && silt && clay) {
        // A layer's depth is its middle; it reaches half way to its neighbours.
        const int n = depth->values.size();
        for (int k = 1; k <= n; ++k) {
            const double d = depth->values(k);
            const double up = k > 1 ? (d + depth->values(k - 1)) / 2.0 : s.depthFrom / toMetres;
            const double down = k < n ? (d + depth->values(k + 1)) / 2.0 : s.depthTo / toMetres;
            column.layers.push_back({up * toMetres, down * toMetres, sand->values(k),
                                     silt->values(k), clay->values(k)});
        }
    }
    const double toMpa = english ? kMpaPerTonPerSquareFoot : 1.0;
    for (int i = 1; i <= ws->NumPoints; ++i) {
        column.qc.emplace_back(ws->Depth(i) * toMetres, static_cast<float>(ws->QTip(i) * toMpa));
    }
    return column;
}

}  // namespace

std::vector<SiteColumn> ClassifySiteSoundings(const Site& site,
                                              const std::vector<std::size_t>& soundings,
                                              const SiteClassifyOptions& options,
                                              const SiteRunControl& control, bool* cancelled) {
    std::vector<SiteColumn> columns(soundings.size());
    const auto one = [&](std::size_t index) {
        try {
            columns[index] = classify(site.soundings[soundings[index]], options);
        } catch (const std::exception& error) {
            columns[index] = SiteColumn{};
            columns[index].failure = error.what();
        }
    };
    const auto progress = [&](std::size_t done) {
        if (control.progress) {
            control.progress(done, soundings.size());
        }
    };
    const bool whole = ForEachInParallel(soundings.size(), one, progress, control.cancel);
    if (cancelled != nullptr) {
        *cancelled = !whole;
    }
    return columns;
}

}  // namespace strativa
