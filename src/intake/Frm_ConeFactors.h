#pragma once

#include <QDialog>

#include "shell/AppContext.h"

namespace strativa {

// The cone conversion factors screen (modal).
// PLACEHOLDER: replaced by the real screen.
class Frm_ConeFactors : public QDialog {
    Q_OBJECT

public:
    explicit Frm_ConeFactors(AppContext& context) : context_(context) { setObjectName("Frm_ConeFactors"); }

private:
    AppContext& context_;
};

}  // namespace strativa
