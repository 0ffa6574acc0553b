#pragma once

#include <QWidget>

#include "shell/AppContext.h"

namespace strativa {

// The open-file screen ("Open Cone Data File").
// PLACEHOLDER: replaced by the real screen.
class Frm_OpenFile : public QWidget {
    Q_OBJECT

public:
    explicit Frm_OpenFile(AppContext& context) : context_(context) { setObjectName("Frm_OpenFile"); }

private:
    AppContext& context_;
};

}  // namespace strativa
