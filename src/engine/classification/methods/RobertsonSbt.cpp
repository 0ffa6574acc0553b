// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/methods/RobertsonSbt.h"

#include <algorithm>
#include <cmath>

#include "engine/workspace/ArrayConversion.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

namespace {

// Classifies a sounding in two passes over its readings. The first works on each reading alone and
// gives qt, Rf, the unit weight estimate and the non-normalised index; the second sums the
// stresses downwards and solves the normalised index from them. They cannot be merged, because a
// reading without an estimate may borrow its unit weight from a later one. Lengths and resistances
// are scaled to metres and kPa for the formulas, while the rows keep depth, qc, fs, u2 and qt in
// chart units. One value that does not fit a float discards all the rows.
constexpr double kExponentTolerance = 1e-6;
// The number of plain iterations tried before SolveNormalisedIndex turns to halving the interval.
constexpr int kFixedPointSteps = 200;

// Metres per chart depth unit and kPa per chart resistance unit.
struct SiScale {
    double metres;
    double kPa;
};

// In SI a resistance of 1 MPa scales to 1000 kPa and depths stay as they are; in English units a
// foot is 0.3048 m and 1 ton/ft² about 95.8 kPa.
SiScale ScaleOf(Units graphUnits) {
    if (graphUnits == Units::English) {
        return {1.0 / kFeetPerMetre, 1000.0 / kTsfPerMPa};
    }
    return {1.0, 1000.0};
}

// The index of a normalised tip resistance and friction ratio, from their logarithms.
double IndexFromLogs(double logTip, double logFriction) {
    // The index is a distance from a fixed point on the logarithmic chart. A tip value of 100 and
    // a friction ratio of 1 % have logarithms 2 and 0, so a = 1.47, b = 1.22 and the index is
    // about 1.91, zone 6.
    const double a = 3.47 - logTip;
    const double b = logFriction + 1.22;
    return std::sqrt(a * a + b * b);
}

// Takes the friction logarithm first, the reverse of IndexFromLogs. With Rf = 1 % and qt = 100 pa
// the sum is 0.72 + 1.236 = 1.956, which gives about 19.2 kN/m³.
double UnitWeightFromLogs(double logFriction, double logTip) {
    const double estimate = kWaterUnitWeight * (0.27 * logFriction + 0.36 * logTip + 1.236);
    return std::clamp(estimate, 10.5, 22.0);
}

// The clamp keeps the exponent within [0, 1], which the halving in SolveNormalisedIndex relies on
// to have a zero between its ends.
double ExponentFrom(double Ic, double sigmaV0Eff) {
    return std::clamp(0.381 * Ic + 0.05 * sigmaV0Eff / kAtmosphericPressure - 0.15, 0.0, 1.0);
}

bool FitsSingle(double value) {
    return std::isfinite(static_cast<float>(value));
}

// An empty value passes, as it is a result that is not defined rather than one that is too large.
bool FitsSingle(const std::optional<double>& value) {
    return !value || FitsSingle(*value);
}

bool RowFitsSingle(const SbtRow& r) {
    for (double v : {r.depth, r.qc, r.fs, r.qt, r.sigmaV0, r.u0, r.sigmaV0Eff}) {
        if (!FitsSingle(v)) {
            return false;
        }
    }
    for (const auto& v : {r.u2, r.Rf, r.gamma, r.Qt, r.Bq, r.Fr, r.n, r.Qtn, r.Ic, r.Isbt}) {
        if (!FitsSingle(v)) {
            return false;
        }
    }
    return true;
}

bool InputIsFinite(const SbtInput& input) {
    if (!std::isfinite(input.areaRatio) || !std::isfinite(input.waterDepth) ||
        (input.unitWeight && !std::isfinite(*input.unitWeight))) {
        return false;
    }
    return std::all_of(input.readings.begin(), input.readings.end(), [](const SbtReading& r) {
        return std::isfinite(r.depth) && std::isfinite(r.qc) && std::isfinite(r.fs) &&
               (!r.u2 || std::isfinite(*r.u2));
    });
}

// The unit weight each reading's stress is summed with: the reading's own estimate, else that
// of the nearest earlier reading that has one, else of the nearest later one, else 18.
std::vector<double> StressUnitWeights(const std::vector<SbtRow>& rows) {
    std::vector<double> weights(rows.size(), kFallbackUnitWeight);
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const SbtRow& r) { return r.gamma.has_value(); });
    if (first == rows.end()) {
        return weights;
    }
    // Starting from the first estimate gives the readings above it that same weight. Estimates of
    // none, 19, none, 17 become 19, 19, 19, 17.
    double carried = *first->gamma;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].gamma) {
            carried = *rows[i].gamma;
        }
        weights[i] = carried;
    }
    return weights;
}

}  // namespace

// The comparisons are strict, so an index of exactly 2.60 is zone 4, not 5.
int ZoneOfIndex(double index) {
    if (index < 1.31) {
        return 7;
    }
    if (index < 2.05) {
        return 6;
    }
    if (index < 2.60) {
        return 5;
    }
    if (index < 2.95) {
        return 4;
    }
    if (index < 3.60) {
        return 3;
    }
    return 2;
}

// The order of the tests matters: zone 1 is decided first, then zones 8 and 9, and Ic counts only
// for points outside all three. At Fr = 1 the edge of zone 1 lies at Qtn of about 2.96.
int NormalisedZone(double Fr, double Qtn, double Ic) {
    if (Qtn < 12.0 * std::exp(-1.4 * Fr)) {
        return 1;
    }
    const double f = Fr - 1.0;
    const double g = 0.005 * f - 0.0003 * f * f - 0.002;
    // Where g is not positive the curve has no edge, as at Fr = 1 with g = -0.002. At Fr = 4, g =
    // 0.0103 puts the edge near Qtn = 97, so a Qtn of 100 there is zone 8.
    if (g > 0.0 && Qtn > 1.0 / g) {
        return Fr <= 4.5 ? 8 : 9;
    }
    return ZoneOfIndex(Ic);
}

NormalisedIndex SolveNormalisedIndex(double netTip, double sigmaV0Eff, double Fr) {
    // The steps work on log10 Qtn = log10(net/pa) + n log10(pa/σ'v0), the same number as the
    // logarithm of Qtn without a power and a logarithm per step; the n found is then put
    // through the formulas themselves.
    const double logNet = std::log10(netTip / kAtmosphericPressure);
    const double logStress = std::log10(kAtmosphericPressure / sigmaV0Eff);
    const double logFriction = std::log10(Fr);
    const double frictionTerm = logFriction + 1.22;
    const double frictionSquare = frictionTerm * frictionTerm;
    // One step of the iteration: the exponent that follows from the Ic which n itself produces. At
    // σ'v0 = 100 kPa logStress is 0, so n drops out and the second step already repeats the first.
    const auto step = [&](double n) {
        const double a = 3.47 - (logNet + n * logStress);
        return ExponentFrom(std::sqrt(a * a + frictionSquare), sigmaV0Eff);
    };

    NormalisedIndex result;
    double n = 1.0;
    bool settled = false;
    for (int i = 0; i < kFixedPointSteps; ++i) {
        const double next = step(n);
        const bool close = std::fabs(next - n) < kExponentTolerance;
        n = next;
        if (close) {
            settled = true;
            break;
        }
    }
    if (!settled) {
        // The step n -> n(Ic(n)) swings around its fixed point (it does where σ'v0 is far
        // from pa, e.g. a few millimetres below the surface). n(Ic(n)) − n is at least 0 at
        // n = 0 and at most 0 at n = 1 and continuous, so halving [0, 1] finds its zero.
        double low = 0.0;
        double high = 1.0;
        while (high - low >= kExponentTolerance) {
            // Keeps the zero between low and high: a step that lands above mid means the zero lies
            // higher. Twenty halvings bring the interval below the tolerance.
            const double mid = 0.5 * (low + high);
            (step(mid) > mid ? low : high) = mid;
        }
        n = 0.5 * (low + high);
        result.bisected = true;
    }
    result.n = n;
    result.Qtn = (netTip / kAtmosphericPressure) * std::pow(kAtmosphericPressure / sigmaV0Eff, n);
    result.Ic = IndexFromLogs(std::log10(result.Qtn), logFriction);
    return result;
}

// Uses the same helper as ClassifyRobertson, so both give the same estimate for the same qt and
// Rf.
double EstimatedUnitWeight(double qtKPa, double Rf) {
    return UnitWeightFromLogs(std::log10(Rf), std::log10(qtKPa / kAtmosphericPressure));
}

// The views point at string literals and stay valid; a number outside 1..9 gives an empty view.
std::string_view SbtZoneName(int zone) {
    switch (zone) {
        case 1:
            return "sensitive fine grained";
        case 2:
            return "organic soils \u2013 clay";
        case 3:
            return "clays \u2013 silty clay to clay";
        case 4:
            return "silt mixtures \u2013 clayey silt to silty clay";
        case 5:
            return "sand mixtures \u2013 silty sand to sandy silt";
        case 6:
            return "sands \u2013 clean sand to silty sand";
        case 7:
            return "gravelly sand to dense sand";
        case 8:
            return "very stiff sand to clayey sand";
        case 9:
            return "very stiff fine grained";
        default:
            return {};
    }
}

SbtOutcome ClassifyRobertson(const SbtInput& input) {
    SbtOutcome outcome;
    if (!InputIsFinite(input)) {
        outcome.message = "The sounding cannot be classified: a reading or setting is not a number";
        return outcome;
    }
    const SiScale scale = ScaleOf(input.graphUnits);
    const double a = input.areaRatio;
    std::vector<SbtRow>& rows = outcome.rows;
    rows.reserve(input.readings.size());

    // Corrected tip resistance, friction ratio and the unit weight estimate.
    std::vector<double> qtKPa;
    qtKPa.reserve(input.readings.size());
    for (const SbtReading& reading : input.readings) {
        SbtRow row;
        row.depth = reading.depth;
        row.qc = reading.qc;
        row.fs = reading.fs;
        row.u2 = reading.u2;
        // With qc = 5 MPa, u2 = 0.5 MPa and a = 0.8 this gives 5.1 MPa.
        row.qt = reading.u2 ? reading.qc + *reading.u2 * (1.0 - a) : reading.qc;
        const double qt = row.qt * scale.kPa;
        const double fs = reading.fs * scale.kPa;
        // Rf needs only a positive qt, but the logarithms also need a positive fs. A reading with
        // fs = 0 therefore has Rf = 0 and neither an estimate nor an Isbt.
        if (qt > 0.0) {
            row.Rf = 100.0 * fs / qt;
            if (fs > 0.0) {
                const double logFriction = std::log10(*row.Rf);
                const double logTip = std::log10(qt / kAtmosphericPressure);
                row.gamma = UnitWeightFromLogs(logFriction, logTip);
                row.Isbt = IndexFromLogs(logTip, logFriction);
                row.sbtZone = ZoneOfIndex(*row.Isbt);
            }
        }
        // Replaces the estimate and also fills readings that had none, so StressUnitWeights then
        // returns this one weight throughout. Isbt does not depend on it.
        if (input.unitWeight) {
            row.gamma = *input.unitWeight;
        }
        qtKPa.push_back(qt);
        rows.push_back(row);
    }

    // Stresses, summed down the sounding in file order.
    const std::vector<double> weights = StressUnitWeights(rows);
    const double zw = input.waterDepth * scale.metres;
    // A negative water depth is water standing above the surface. At -2 m it adds 19.62 kPa to the
    // total stress, and u0 below grows by the same amount, so the effective stress does not
    // change.
    const double waterAbove = zw < 0.0 ? kWaterUnitWeight * -zw : 0.0;
    double sigma = 0.0;
    double previousDepth = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SbtRow& row = rows[i];
        const double z = row.depth * scale.metres;
        // Each reading's weight covers the stretch from the previous reading down to it, the first
        // one from the surface. Readings at 1 m and 1.5 m with weights 18 and 20 give 18 and then
        // 28 kPa.
        sigma += weights[i] * (z - previousDepth);
        previousDepth = z;
        row.sigmaV0 = sigma + waterAbove;
        row.u0 = kWaterUnitWeight * std::max(z - zw, 0.0);
        row.sigmaV0Eff = row.sigmaV0 - row.u0;

        const double qt = qtKPa[i];
        const double fs = row.fs * scale.kPa;
        const double net = qt - row.sigmaV0;
        if (net > 0.0 && row.u2) {
            row.Bq = (*row.u2 * scale.kPa - row.u0) / net;
        }
        // Each condition guards a division or a logarithm further on. A reading at depth 0 has no
        // effective stress, so its normalised values stay empty.
        if (net > 0.0 && row.sigmaV0Eff > 0.0 && fs > 0.0) {
            row.Qt = net / row.sigmaV0Eff;
            row.Fr = 100.0 * fs / net;
            const NormalisedIndex index = SolveNormalisedIndex(net, row.sigmaV0Eff, *row.Fr);
            row.n = index.n;
            row.Qtn = index.Qtn;
            row.Ic = index.Ic;
            row.zone = NormalisedZone(*row.Fr, index.Qtn, index.Ic);
        }
        if (!RowFitsSingle(row)) {
            outcome.rows.clear();
            outcome.message =
                "The sounding cannot be classified: a result does not fit a single float";
            return outcome;
        }
    }
    return outcome;
}

}  // namespace strativa
