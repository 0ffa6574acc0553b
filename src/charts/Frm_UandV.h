#pragma once

#include <QWidget>

#include "shell/AppContext.h"

namespace strativa {

// The U and V screen.
// PLACEHOLDER: replaced by the real screen.
class Frm_UandV : public QWidget {
    Q_OBJECT

public:
    explicit Frm_UandV(AppContext& context) : context_(context) { setObjectName("Frm_UandV"); }

private:
    AppContext& context_;
};

}  // namespace strativa
