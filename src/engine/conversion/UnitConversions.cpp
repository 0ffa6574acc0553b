#include "engine/conversion/UnitConversions.h"

#include <vector>

#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

// Converts elements 1..count of three parallel arrays, element by element in the order
// depth, tip, sleeve; each rule takes the stored float widened to double and gives the new
// value in double. Every result is computed and checked first and only then stored, so a
// result that does not fit a float leaves all three arrays untouched.
template <typename DepthRule, typename TipRule, typename SleeveRule>
void convertAll(int count, OneBasedArray<float>& depth, OneBasedArray<float>& tip,
                OneBasedArray<float>& sleeve, DepthRule depthRule, TipRule tipRule,
                SleeveRule sleeveRule) {
    if (count < 1) {
        return;
    }
    std::vector<float> results;
    results.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 1; i <= count; ++i) {
        results.push_back(toSingle(depthRule(double{depth(i)})));
        results.push_back(toSingle(tipRule(double{tip(i)})));
        results.push_back(toSingle(sleeveRule(double{sleeve(i)})));
    }
    auto next = results.cbegin();
    for (int i = 1; i <= count; ++i) {
        depth(i) = *next++;
        tip(i) = *next++;
        sleeve(i) = *next++;
    }
}

auto timesConstant(double factor) {
    return [factor](double value) { return value * factor; };
}

auto dividedByConstant(double divisor) {
    return [divisor](double value) { return value / divisor; };
}

void convertLayers(DepthGrid& grid, auto depthRule, auto resistanceRule) {
    convertAll(grid.NumLayers, grid.LayerDepth, grid.LayerQTip, grid.LayerQSleeve, depthRule,
               resistanceRule, resistanceRule);
}

}  // namespace

void MvToEnglish(Workspace& ws, float tip, float sleeve) {
    // qc in MPa is the reading times its factor; MPa to ton/ft² divides by kMPaPerTsf.
    convertAll(
        ws.NumPoints, ws.Depth, ws.QTip, ws.QSleeve, timesConstant(kFeetPerMetre),
        [tip](double reading) { return (reading * tip) / kMPaPerTsf; },
        [sleeve](double reading) { return (reading * sleeve) / kMPaPerTsf; });
    ws.FileUnits = kFileUnitsEnglish;
}

void MvToSI(Workspace& ws, float tip, float sleeve) {
    convertAll(
        ws.NumPoints, ws.Depth, ws.QTip, ws.QSleeve, [](double depth) { return depth; },
        timesConstant(tip), timesConstant(sleeve));
    ws.FileUnits = kFileUnitsSI;
}

void SIToEnglish(Workspace& ws) {
    convertAll(ws.NumPoints, ws.Depth, ws.QTip, ws.QSleeve, timesConstant(kFeetPerMetre),
               timesConstant(kTsfPerMPa), timesConstant(kTsfPerMPa));
    ws.FileUnits = kFileUnitsEnglish;
}

void EnglishToSI(Workspace& ws) {
    // The reciprocals are formed first and each element is multiplied by them.
    convertAll(ws.NumPoints, ws.Depth, ws.QTip, ws.QSleeve, timesConstant(1.0 / kFeetPerMetre),
               timesConstant(1.0 / kTsfPerMPa), timesConstant(1.0 / kTsfPerMPa));
    ws.FileUnits = kFileUnitsSI;
}

void LayersSIToEnglish(DepthGrid& grid) {
    convertLayers(grid, timesConstant(kFeetPerMetre), timesConstant(kTsfPerMPa));
}

void LayersEnglishToSI(DepthGrid& grid) {
    convertLayers(grid, timesConstant(1.0 / kFeetPerMetre), timesConstant(1.0 / kTsfPerMPa));
}

void LayersEnglishToKgf(DepthGrid& grid) {
    convertLayers(grid, timesConstant(kMetresPerFoot), timesConstant(kKgfPerTsf));
}

void LayersKgfToEnglish(DepthGrid& grid) {
    convertLayers(grid, dividedByConstant(kMetresPerFoot), dividedByConstant(kKgfPerTsf));
}

void ConvertToGraphUnits(Workspace& ws) {
    if (ws.FileUnits == kFileUnitsEnglish && ws.GraphUnits != kGraphUnitsEnglish) {
        EnglishToSI(ws);
    } else if (ws.FileUnits == kFileUnitsSI && ws.GraphUnits == kGraphUnitsEnglish) {
        SIToEnglish(ws);
    }
}

void ConvertMillivolts(Workspace& ws, float tip, float sleeve) {
    if (ws.GraphUnits == kGraphUnitsEnglish) {
        MvToEnglish(ws, tip, sleeve);
    } else {
        MvToSI(ws, tip, sleeve);
    }
}

}  // namespace strativa
