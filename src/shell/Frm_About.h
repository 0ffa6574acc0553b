#pragma once

#include <QDialog>

#include "shell/AppContext.h"

namespace strativa {

// The about screen (modal).
// PLACEHOLDER: replaced by the real screen.
class Frm_About : public QDialog {
    Q_OBJECT

public:
    explicit Frm_About(AppContext& context) : context_(context) { setObjectName("Frm_About"); }

private:
    AppContext& context_;
};

}  // namespace strativa
