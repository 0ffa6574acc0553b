// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>

namespace strativa {

// Twips: 1440 per inch. The screens are designed in twips at 15 twips per pixel (96 DPI), and
// the printed page places its header in twips of the page.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDesignTwipsPerPixel = 15;

// Design twips to design pixels.
inline constexpr int twipsToPixels(int twips) {
    return twips / kDesignTwipsPerPixel;
}

// A design rectangle given in twips, in design pixels.
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
inline QRect twipsRect(const QRect& twips) {
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Places a control at its design geometry, given in twips.
inline void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsRect(left, top, width, height));
}

// A widget's twips per pixel in each direction (15 at 96 DPI).
inline double twipsPerPixelX(const QWidget& widget) {
    return double{kTwipsPerInch} / widget.logicalDpiX();
}
inline double twipsPerPixelY(const QWidget& widget) {
    return double{kTwipsPerInch} / widget.logicalDpiY();
}

}  // namespace strativa
