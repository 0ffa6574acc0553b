// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/info/InfoScreen.h"
#include "app/shell/AppContext.h"

namespace strativa {

// The about screen (modal): the disclaimer, the references and the acknowledgements. "OK"
// closes it for good, so the next display starts again from the stored document.
class AboutDialog : public InfoScreen {
    Q_OBJECT

  public:
    explicit AboutDialog(AppContext& context);
};

}  // namespace strativa
