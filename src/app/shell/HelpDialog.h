#pragma once

#include "app/shell/AppContext.h"
#include "app/shell/InfoScreen.h"

namespace strativa {

// The help screen (modal): how to view, plot and classify a sounding. "OK" destroys it, so
// the next display starts again from the stored document.
class HelpDialog : public InfoScreen {
    Q_OBJECT

  public:
    explicit HelpDialog(AppContext& context);

  private:
    AppContext& context_;
};

}  // namespace strativa
