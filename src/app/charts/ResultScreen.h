#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "app/charts/ReportCharts.h"
#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "app/shell/Resizer.h"

namespace strativa {

// What the three result screens share: design geometry in twips, the resizer sizes they
// give when they load, the classification of the two classification screens and the
// meaning of their toolbar keys.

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
// When it cannot be done the pointer goes back to the default and the message for the user
// is returned; the screen flow shows it over the profile screen, which stays, and does not
// keep the screen that was loading.
std::optional<QString> ClassifyForScreen(AppContext& context);

// What a result screen's toolbar key asks for: Back, Next (Classify Soil), NextUV (Plot U
// & V), Print, Pdf, SaveReport or Exit; nothing for a key of a drop-down entry or one the
// screen handles itself.
std::optional<Intent> ResultToolbarIntent(const QString& key);

}  // namespace strativa
