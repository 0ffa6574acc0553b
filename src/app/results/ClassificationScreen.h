// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/results/ResultScreen.h"

class QLabel;

namespace strativa {

// The soil classification screen: the cone profile panels of the layer values (charts
// 0 tip, 1 sleeve, 2 ratio: ChartFX_0 to _2) beside the soil-type probability chart (3), the
// heading (Label1) and the strip of project information; its page builder is the
// classification page, drawn from one run of the classification method. Toolbar keys:
// "Back", "Print", "Pdf", "Exit".
class ClassificationScreen : public ResultScreen {
    Q_OBJECT

  public:
    explicit ClassificationScreen(AppContext& context);

    QLabel* heading;
};

}  // namespace strativa
