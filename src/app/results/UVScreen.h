// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/results/ResultScreen.h"

namespace strativa {

// The U and V screen: the soil classification index U (ChartFX1), the soil in-situ state
// index V (ChartFX2) and both together (ChartFX3) against depth, above the strip of project
// information and beside the cone picture (Image1); its page builder is the U and V page,
// drawn from one run of the classification method. Toolbar keys: "Back", "Print", "Pdf",
// "Exit".
class UVScreen : public ResultScreen {
    Q_OBJECT

  public:
    explicit UVScreen(AppContext& context);

    QWidget* conePicture;
};

}  // namespace strativa
