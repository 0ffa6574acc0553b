#pragma once

#include <QWidget>

#include "shell/AppContext.h"

namespace strativa {

// The splash screen.
// PLACEHOLDER: replaced by the real screen.
class Frm_Splash : public QWidget {
    Q_OBJECT

public:
    explicit Frm_Splash(AppContext& context) : context_(context) { setObjectName("Frm_Splash"); }

private:
    AppContext& context_;
};

}  // namespace strativa
