// SPDX-License-Identifier: GPL-3.0-or-later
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

// Places a window that opens: centred on `anchor` (the window it was opened from) when that is
// shown, else on the available screen, and inside the available screen area, shrunk to fit if
// need be. Once the window manager has framed it, the frame is kept inside that area too, so
// that no title bar or bottom row is cut off. Does nothing to a window placed before.
void PlaceWindow(QWidget& window, const QWidget* anchor);

}  // namespace strativa
