#pragma once

#include <QWidget>

#include "shell/AppContext.h"

namespace strativa {

// The soil classification screen.
// PLACEHOLDER: replaced by the real screen.
class Frm_Tumay01 : public QWidget {
    Q_OBJECT

public:
    explicit Frm_Tumay01(AppContext& context) : context_(context) { setObjectName("Frm_Tumay01"); }

private:
    AppContext& context_;
};

}  // namespace strativa
