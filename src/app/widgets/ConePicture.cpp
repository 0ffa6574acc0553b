// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/ConePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace strativa {

ConePicture::ConePicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ConePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The drawing is made on a 100 x 250 design grid and scaled to fit, keeping its shape.
    constexpr double designWidth = 100.0;
    constexpr double designHeight = 250.0;
    const double scale = std::min(width() / designWidth, height() / designHeight);
    painter.translate((width() - designWidth * scale) / 2.0,
                      (height() - designHeight * scale) / 2.0);
    painter.scale(scale, scale);

    const auto steel = [](double left, double right) {
        QLinearGradient gradient(left, 0.0, right, 0.0);
        gradient.setColorAt(0.0, QColor(95, 100, 110));
        gradient.setColorAt(0.35, QColor(225, 230, 236));
        gradient.setColorAt(1.0, QColor(80, 85, 95));
        return gradient;
    };
    // Ground line the cone is pushed through, drawn first so the rod passes in front of it.
    painter.setPen(QPen(QColor(120, 90, 50), 2.0));
    painter.drawLine(QPointF(6.0, 40.0), QPointF(94.0, 40.0));
    painter.setPen(QPen(QColor(120, 90, 50), 1.0));
    for (double x = 10.0; x < 94.0; x += 10.0) {
        painter.drawLine(QPointF(x, 40.0), QPointF(x - 6.0, 47.0));
    }

    painter.setPen(QPen(QColor(40, 40, 48), 1.2));

    // Push rod, narrower than the cone body.
    painter.setBrush(steel(38.0, 62.0));
    painter.drawRect(QRectF(38.0, 4.0, 24.0, 70.0));

    // Friction sleeve, with the seams at both of its ends.
    painter.setBrush(steel(32.0, 68.0));
    painter.drawRect(QRectF(32.0, 74.0, 36.0, 96.0));
    painter.setBrush(QColor(55, 55, 62));
    painter.drawRect(QRectF(32.0, 74.0, 36.0, 5.0));
    painter.drawRect(QRectF(32.0, 165.0, 36.0, 5.0));

    // Cone: apex angle 60 degrees, so its height is base / 2 / tan(30 degrees).
    const double halfBase = 18.0;
    const double coneTop = 176.0;
    const double coneHeight = halfBase / std::tan(30.0 * 3.14159265358979 / 180.0);
    painter.setBrush(steel(32.0, 68.0));
    painter.drawRect(QRectF(32.0, 170.0, 36.0, 6.0));
    QPainterPath cone;
    cone.moveTo(50.0 - halfBase, coneTop);
    cone.lineTo(50.0 + halfBase, coneTop);
    cone.lineTo(50.0, coneTop + coneHeight);
    cone.closeSubpath();
    painter.drawPath(cone);
}

}  // namespace strativa
