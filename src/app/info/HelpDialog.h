// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/info/InfoScreen.h"
#include "app/shell/AppContext.h"

namespace strativa {

// The help screen (modal): how to view, plot and classify a sounding. "OK" closes it for
// good, so the next display starts again from the stored document.
class HelpDialog : public InfoScreen {
    Q_OBJECT

  public:
    explicit HelpDialog(AppContext& context);
};

}  // namespace strativa
