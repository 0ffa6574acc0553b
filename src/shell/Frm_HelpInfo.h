#pragma once

#include <QDialog>

#include "shell/AppContext.h"

namespace strativa {

// The help screen (modal).
// PLACEHOLDER: replaced by the real screen.
class Frm_HelpInfo : public QDialog {
    Q_OBJECT

public:
    explicit Frm_HelpInfo(AppContext& context) : context_(context) { setObjectName("Frm_HelpInfo"); }

private:
    AppContext& context_;
};

}  // namespace strativa
