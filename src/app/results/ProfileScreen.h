// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/results/ResultScreen.h"

namespace strativa {

// The CPT data profile screen: the cleaned sounding as three charts against depth (tip
// resistance ChartFX1, sleeve resistance ChartFX2, friction ratio ChartFX3) above the strip
// of project information; its page builder is the profile page. It cleans the readings as it
// loads. Toolbar keys: "Back", "Next" (classification), "Next2" (U and V), "Print", "Pdf",
// "Exit".
class ProfileScreen : public ResultScreen {
    Q_OBJECT

  public:
    explicit ProfileScreen(AppContext& context);
};

}  // namespace strativa
