#pragma once

#include <QSize>

class QWidget;

namespace strativa {

// Sizes a window for the screen it opens on: never smaller than `minimum` (the size at which
// every control stays reachable), opening at the size the user last gave a window of its
// objectName, or else at `share` of the available screen in the proportion of its current
// (design) size, centred on the available screen. The size the user gives it is remembered
// when it is hidden or closed.
void FitWindow(QWidget& window, QSize minimum, double share);

}  // namespace strativa
