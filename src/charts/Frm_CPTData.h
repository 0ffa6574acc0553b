#pragma once

#include <QWidget>

#include "shell/AppContext.h"

namespace strativa {

// The CPT data profile screen.
// PLACEHOLDER: replaced by the real screen.
class Frm_CPTData : public QWidget {
    Q_OBJECT

public:
    explicit Frm_CPTData(AppContext& context) : context_(context) { setObjectName("Frm_CPTData"); }

private:
    AppContext& context_;
};

}  // namespace strativa
