#pragma once

#include <QWidget>

#include "shell/AppContext.h"

namespace strativa {

// The raw data file viewer.
// PLACEHOLDER: replaced by the real screen.
class Frm_ViewFile : public QWidget {
    Q_OBJECT

public:
    explicit Frm_ViewFile(AppContext& context) : context_(context) { setObjectName("Frm_ViewFile"); }

private:
    AppContext& context_;
};

}  // namespace strativa
