// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/workspace/Units.h"

namespace strativa {

// Soil behaviour type from a piezocone sounding, reading by reading: the corrected tip
// resistance qt, the unit weight and the stresses, the non-normalised index Isbt (Robertson
// 2010) and the normalised index Ic with its stress exponent n (Robertson & Wride 1998,
// Robertson 2009). Worked in SI (kPa, kN/m³, m) and in double; readings and results that
// have a length or a resistance are in the chart units.

inline constexpr double kAtmosphericPressure = 100.0;  // pa, kPa
inline constexpr double kWaterUnitWeight = 9.81;       // γw, kN/m³
inline constexpr double kAssumedAreaRatio = 0.8;       // a, when neither user nor file gives one
inline constexpr double kFallbackUnitWeight = 18.0;    // kN/m³, when no reading gives one

// What a user may give in place of the file's area ratio and the estimated unit weight: a net
// area ratio above 0 and at most 1, a unit weight (kN/m³) above 0.
inline bool IsAreaRatio(double a) {
    return a > 0.0 && a <= 1.0;
}
inline bool IsUnitWeight(double gamma) {
    return gamma > 0.0;
}

// One reading as read (not cleaned), in the chart units; u2 in the units of qc.
struct SbtReading {
    double depth = 0.0;
    double qc = 0.0;
    double fs = 0.0;
    std::optional<double> u2;
};

struct SbtInput {
    Units graphUnits = Units::English;  // English (ft, ton/ft²) or SI (m, MPa)
    std::vector<SbtReading> readings;
    double areaRatio = kAssumedAreaRatio;
    double waterDepth = 0.0;  // below the surface in the chart depth unit; negative: above it
    std::optional<double> unitWeight;  // kN/m³ for every reading instead of the estimate
};

// One row of results; an empty optional is a value the method does not define there.
struct SbtRow {
    double depth = 0.0;  // chart units, as read
    double qc = 0.0;
    double fs = 0.0;
    std::optional<double> u2;
    double qt = 0.0;              // chart units
    std::optional<double> Rf;     // %
    std::optional<double> gamma;  // kN/m³: the estimate, or the one given for every reading
    double sigmaV0 = 0.0;         // kPa
    double u0 = 0.0;              // kPa
    double sigmaV0Eff = 0.0;      // kPa
    std::optional<double> Qt;
    std::optional<double> Bq;
    std::optional<double> Fr;  // %
    std::optional<double> n;
    std::optional<double> Qtn;
    std::optional<double> Ic;
    std::optional<int> zone;  // normalised chart, 1..9
    std::optional<double> Isbt;
    std::optional<int> sbtZone;  // non-normalised chart, 2..7
};

struct SbtOutcome {
    std::vector<SbtRow> rows;  // one per reading, in the order given; empty on failure
    std::string message;       // why the sounding cannot be classified; empty when it could

    bool ok() const { return message.empty(); }
};

// The whole chain for every reading. Fails (with rows empty) when a reading or a setting is
// not a finite number, or when a result does not fit the single-precision float it is
// written as.
SbtOutcome ClassifyRobertson(const SbtInput& input);

// The parts of the chain, for the charts and for tests.

// Zones 2..7 of an index (Ic or Isbt); a value on a boundary falls in the finer zone.
int ZoneOfIndex(double index);

// Zone 1..9 of the normalised chart at (Fr %, Qtn) with index Ic.
int NormalisedZone(double Fr, double Qtn, double Ic);

// The normalised index and its stress exponent at net tip resistance qt − σv0 (kPa),
// effective stress σ'v0 (kPa, > 0) and normalised friction ratio Fr (%, > 0).
struct NormalisedIndex {
    double n = 1.0;
    double Qtn = 0.0;
    double Ic = 0.0;
    bool bisected = false;  // the fixed point did not settle in 200 steps
};
NormalisedIndex SolveNormalisedIndex(double netTip, double sigmaV0Eff, double Fr);

// The estimated unit weight (kN/m³) at qt (kPa, > 0) and Rf (%, > 0), clamped to [10.5, 22].
double EstimatedUnitWeight(double qtKPa, double Rf);

// The zone descriptions as the charts name them; zone 1..9.
std::string_view SbtZoneName(int zone);

}  // namespace strativa
