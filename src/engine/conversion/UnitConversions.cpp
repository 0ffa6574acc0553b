// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversion/UnitConversions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// Each conversion below passes one rule per array and sets FileUnits only after this returns. An
// element that does not fit a float throws from here, so the unit code still describes the
// unchanged readings.
template <typename DepthRule, typename TipRule, typename SleeveRule>
void convertReadings(Workspace& ws, DepthRule depthRule, TipRule tipRule, SleeveRule sleeveRule) {
    ConvertArrays(ws.NumPoints, ws.Depth, ws.QTip, ws.QSleeve, depthRule, tipRule, sleeveRule);
}

// The readings with their pore pressures, which are in the units of qc and go with it; a
// reading without a pore pressure keeps none. Every result is checked before anything is
// stored.
void convertWithPorePressures(Workspace& ws, double depthFactor, double stressFactor) {
    OneBasedArray<float>* pores[] = {&ws.PoreU1, &ws.PoreU2, &ws.PoreU3};
    std::vector<float> converted;
    converted.reserve(static_cast<std::size_t>(std::max<int>(ws.NumPoints, 0)) * 3);
    for (const OneBasedArray<float>* pore : pores) {
        for (int i = 1; i <= ws.NumPoints; ++i) {
            const float value = (*pore)(i);
            converted.push_back(std::isnan(value) ? value : toSingle(value * stressFactor));
        }
    }
    convertReadings(ws, TimesConstant(depthFactor), TimesConstant(stressFactor),
                    TimesConstant(stressFactor));
    auto next = converted.cbegin();
    for (OneBasedArray<float>* pore : pores) {
        for (int i = 1; i <= ws.NumPoints; ++i) {
            (*pore)(i) = *next++;
        }
    }
}

}  // namespace

// Depth is multiplied by kFeetPerMetre because a millivolt sounding's depths are taken as metres.
void MvToEnglish(Workspace& ws, float tip, float sleeve) {
    // qc in MPa is the reading times its factor; MPa to ton/ft² divides by kMPaPerTsf.
    convertReadings(
        ws, TimesConstant(kFeetPerMetre),
        [tip](double reading) { return (reading * tip) / kMPaPerTsf; },
        [sleeve](double reading) { return (reading * sleeve) / kMPaPerTsf; });
    ws.FileUnits = kFileUnitsEnglish;
}

void MvToSI(Workspace& ws, float tip, float sleeve) {
    // Depths are already metres. The factors are MPa per millivolt, so the product needs no
    // further scaling: 0.2 mV at a tip factor of 50 gives 10 MPa.
    convertReadings(
        ws, [](double depth) { return depth; }, TimesConstant(tip), TimesConstant(sleeve));
    ws.FileUnits = kFileUnitsSI;
}

void SIToEnglish(Workspace& ws) {
    convertWithPorePressures(ws, kFeetPerMetre, kTsfPerMPa);
    ws.FileUnits = kFileUnitsEnglish;
}

void EnglishToSI(Workspace& ws) {
    // The reciprocals are formed first and each element is multiplied by them.
    convertWithPorePressures(ws, 1.0 / kFeetPerMetre, 1.0 / kTsfPerMPa);
    ws.FileUnits = kFileUnitsSI;
}

ConvertOutcome ConvertToChartUnits(Workspace& ws, std::optional<ConeFactors> factors) {
    // Any GraphUnits code other than English is handled as SI.
    const bool englishCharts = ws.GraphUnits == kGraphUnitsEnglish;
    try {
        if (ws.FileUnits == kFileUnitsMillivolts) {
            if (!factors) {
                // Returns before anything is written, so the caller can ask for the factors and
                // call again with the same sounding.
                return {ConvertStatus::NeedsConeFactors,
                        "Millivolt readings need the cone factors to be converted"};
            }
            if (englishCharts) {
                MvToEnglish(ws, factors->tip, factors->sleeve);
            } else {
                MvToSI(ws, factors->tip, factors->sleeve);
            }
            // Recorded only once the conversion has returned; after a throw the workspace keeps
            // the factors it had.
            ws.TipFactorUsed = factors->tip;
            ws.SleeveFactorUsed = factors->sleeve;
        } else if (ws.FileUnits == kFileUnitsEnglish && !englishCharts) {
            EnglishToSI(ws);
        } else if (ws.FileUnits == kFileUnitsSI && englishCharts) {
            SIToEnglish(ws);
        }
    } catch (const RuntimeError& error) {
        return {ConvertStatus::OutOfRange,
                "The readings cannot be converted into the chart units (" +
                    std::string(error.what()) + ")"};
    }
    // Also reached when no branch applied, as with an SI file on SI charts.
    return {};
}

}  // namespace strativa
