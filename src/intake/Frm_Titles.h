#pragma once

#include <QWidget>

#include "shell/AppContext.h"

namespace strativa {

// The project information screen.
// PLACEHOLDER: replaced by the real screen.
class Frm_Titles : public QWidget {
    Q_OBJECT

public:
    explicit Frm_Titles(AppContext& context) : context_(context) { setObjectName("Frm_Titles"); }

private:
    AppContext& context_;
};

}  // namespace strativa
