#pragma once

#include <QString>
#include <QWidget>

#include "app/print/ReportPage.h"
#include "app/shell/AppContext.h"
#include "app/shell/Resizer.h"

namespace strativa {

// What the three result screens share: design geometry in twips, the resizer sizes they
// give when they load, and the way the two classification screens are opened.

// Places a control at its design geometry, given in twips.
inline void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}

// The screen's twips per pixel in each direction (15 at 96 DPI).
inline double twipsPerPixelX(const QWidget& widget) {
    return 1440.0 / widget.logicalDpiX();
}
inline double twipsPerPixelY(const QWidget& widget) {
    return 1440.0 / widget.logicalDpiY();
}

// The resizer of a result screen whose controls stand at their design geometry: it scales
// them from there, and is given 0.8 × the screen's width and 0.8 × its height, in twips.
inline Resizer* AttachResizer(QWidget& form) {
    auto* resizer = new Resizer(&form, form.size());
    resizer->setObjectName(QStringLiteral("ReSize1"));
    resizer->capture();
    resizer->setMinimumWidthTwips(0.8 * (form.width() * twipsPerPixelX(form)));
    resizer->setMinimumHeightTwips(0.8 * (form.height() * twipsPerPixelY(form)));
    return resizer;
}

// Classifies the sounding for a classification screen that is loading with the hourglass up.
// When it cannot be done the pointer goes back to the default and the user is told, over the
// profile screen that stays; the screen loading is not to be kept. Returns whether it worked.
bool ClassifyForScreen(AppContext& context);

// Shows a classification screen T: an existing one is only brought forward; otherwise a new
// one is created, which loads (and classifies) in its constructor. A screen whose load could
// not classify the sounding is destroyed again and nullptr returned, so the user stays on
// the screen that opened it.
template <class T>
T* OpenResultScreen(AppContext& context) {
    if (T* existing = context.screens.find<T>(); existing != nullptr && existing->loaded()) {
        return &context.screens.show<T>();
    }
    context.screens.destroy<T>();
    T& screen = context.screens.get<T>();
    if (!screen.loaded()) {
        context.screens.destroy<T>();
        return nullptr;
    }
    return &context.screens.show<T>();
}

}  // namespace strativa
