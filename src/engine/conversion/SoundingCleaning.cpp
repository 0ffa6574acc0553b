// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversion/SoundingCleaning.h"

#include "engine/workspace/Numeric.h"

namespace strativa {

namespace {

constexpr double kRatioCap = 20.0;

}  // namespace

void CleanSounding(Workspace& ws) {
    for (int i = 1; i <= ws.NumPoints; ++i) {
        if (ws.QTip(i) <= 0.0f) {
            ws.QTip(i) = 1.0f;
        }
        if (ws.QSleeve(i) < 0.0f) {
            ws.QSleeve(i) = 0.0f;
        }
        const double ratio = double{ws.QSleeve(i)} * 100.0 / double{ws.QTip(i)};
        // Capping before the ratio is stored gives the same float as storing and then
        // capping, and a tiny positive qc cannot make the ratio overflow a float.
        ws.FrictionRatio(i) = ratio > kRatioCap ? static_cast<float>(kRatioCap) : toSingle(ratio);
    }
}

}  // namespace strativa
