// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/results/ResultScreen.h"

namespace strativa {

// The soil behaviour type screen, opened by the Classify Soil drop-down's entry "Robertson &
// Campanella (19**)": qt with qc (ChartFX1), the friction ratio Rf (ChartFX2), u2 with u0
// (ChartFX3) and Ic with its zone boundaries (ChartFX4) against depth, one point per reading as
// read, from one run of the method "robertson". The water table is the one the file or the
// project information states; where neither does, the screen asks for it before it loads (a
// refusal leaves it unloaded). Toolbar keys: "Back", "Print", "Pdf", "Exit".
class SbtScreen : public ResultScreen {
    Q_OBJECT

  public:
    explicit SbtScreen(AppContext& context);

  protected:
    std::optional<MethodChoices> methodChoices() override;
};

}  // namespace strativa
