#pragma once

#include <QStringList>

#include "app/shell/AppContext.h"

namespace strativa {

// Starts the desktop program. `arguments` are those after the program's name (Qt's own taken
// out). With a data file named there ("strativa FILE", or "strativa -- FILE" for a name that
// starts with "-") the open-file screen comes up at once and loads that file as its file
// dialog would; otherwise the splash screen opens. Returns the screen shown first.
QWidget& StartProgram(AppContext& context, QStringList arguments);

}  // namespace strativa
