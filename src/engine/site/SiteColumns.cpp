// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/site/SiteColumns.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/classification/DepthGaps.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/workspace/ConversionConstants.h"
#include "engine/workspace/WorkerPool.h"

namespace strativa {

namespace {

constexpr double kMpaPerTonPerSquareFoot = 0.09576052;

// Zhang & Tumay's layers: a layer's depth is its middle; it reaches half way to its
// neighbours, the first up to the shallowest reading and the last down to the deepest.
void addShareBands(const MethodResults& results, const SiteSounding& s, double toMetres,
                   SiteColumn& column) {
    const ResultColumn* depth = results.find("depth");
    const ResultColumn* sand = results.find("sand");
    const ResultColumn* silt = results.find("silt");
    const ResultColumn* clay = results.find("clay");
    if (!depth || !sand || !silt || !clay) {
        return;
    }
    const int n = depth->values.size();
    for (int k = 1; k <= n; ++k) {
        const double d = depth->values(k);
        const double up = k > 1 ? (d + depth->values(k - 1)) / 2.0 : s.depthFrom / toMetres;
        const double down = k < n ? (d + depth->values(k + 1)) / 2.0 : s.depthTo / toMetres;
        column.layers.push_back(
            {up * toMetres, down * toMetres, sand->values(k), silt->values(k), clay->values(k)});
    }
}

// The zone bands of the soil behaviour type: consecutive readings of one zone make a band,
// each reading reaching half way to its neighbours but not into a gap of the readings; a
// reading without a zone gives none.
void addZoneBands(const MethodResults& results, const std::vector<DepthGap>& gaps, double toMetres,
                  SiteColumn& column) {
    const ResultColumn* depth = results.find("depth");
    const ResultColumn* zone = results.find("zone");
    if (depth == nullptr || zone == nullptr) {
        return;
    }
    const int n = depth->values.size();
    const auto across = [&](int k) {  // whether a gap lies between readings k and k + 1
        return std::any_of(gaps.begin(), gaps.end(), [&](const DepthGap& g) {
            return g.start == depth->values(k) && g.end == depth->values(k + 1);
        });
    };
    for (int k = 1; k <= n; ++k) {
        const float z = zone->values(k);
        if (std::isnan(z)) {
            continue;
        }
        const double d = depth->values(k);
        const double up =
            (k > 1 && !across(k - 1) ? (d + depth->values(k - 1)) / 2.0 : d) * toMetres;
        const double down = (k < n && !across(k) ? (d + depth->values(k + 1)) / 2.0 : d) * toMetres;
        const int value = static_cast<int>(z);
        if (!column.layers.empty() && column.layers.back().zone == value &&
            column.layers.back().bottom == up) {
            column.layers.back().bottom = down;
            continue;
        }
        column.layers.push_back({up, down, 0.0f, 0.0f, 0.0f, value});
    }
}

SiteColumn classify(const SiteSounding& s, const SiteClassifyOptions& options) {
    SiteColumn column;
    // The workspace as loading the file would leave it, then converted into the chart units.
    auto ws = std::make_unique<Workspace>();
    ChooseFileUnits(*ws, s.fileUnits);
    ws->unitsRead = s.fileUnits;
    ShowUnits(
        *ws, !options.graphUnitsGiven && s.fileUnits == Units::SI ? Units::SI : options.graphUnits);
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
    const bool english = ShownUnits(*ws) == Units::English;
    const double toMetres = english ? kMetresPerFoot : 1.0;
    // The water table: as given (in the chart depth unit), else as the file states it.
    MethodChoices choices = options.choices;
    if (choices.waterDepth) {
        column.waterDepth = *choices.waterDepth * toMetres;
    } else if ((column.waterDepth = StatedWaterDepth(s.header))) {
        choices.waterDepth = *column.waterDepth / toMetres;
        choices.waterDepthSource = "from file";
    }
    // The methods that work on the profile's cleaning get it; the others the readings as read.
    auto cleaned = std::make_unique<Workspace>(*ws);
    CleanSounding(*cleaned);
    const bool zones = options.method == RobertsonMethod().key;
    MethodResults results;
    if (const ClassifyOutcome outcome =
            RunMethod(options.method, {*ws, cleaned.get(), choices}, results);
        !outcome.ok()) {
        column.withoutBands = outcome.message;
    } else if (zones) {
        addZoneBands(results, FindDepthGaps(*ws), toMetres, column);
    } else {
        addShareBands(results, s, toMetres, column);
    }
    const double toMpa = english ? kMpaPerTonPerSquareFoot : 1.0;
    for (int i = 1; i <= cleaned->NumPoints; ++i) {
        column.qc.emplace_back(cleaned->Depth(i) * toMetres,
                               static_cast<float>(cleaned->QTip(i) * toMpa));
    }
    return column;
}

}  // namespace

std::optional<double> StatedWaterDepth(const SoundingHeader& header) {
    if (!header.waterLevel) {
        return std::nullopt;
    }
    if (header.waterLevelReference == "below surface") {
        return *header.waterLevel;
    }
    if (header.surfaceLevel && !header.surfaceDatum.empty() &&
        header.waterLevelReference == header.surfaceDatum) {
        return *header.surfaceLevel - *header.waterLevel;
    }
    return std::nullopt;
}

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
