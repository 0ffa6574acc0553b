// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/PlotPainting.h"

#include <qcustomplot.h>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>

#include "app/widgets/GridSnappingDevice.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

QFont ChartFont(double points, bool bold) {
    // A recorded picture plays back scaled from the logical resolution to the device's.
    const double logicalDpi = QPicture().logicalDpiY();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * logicalDpi / 72.0))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void DrawPlotInto(QPainter& painter, const QRect& target,
                  const std::function<void(QCustomPlot&)>& build) {
    if (target.width() <= 0 || target.height() <= 0) {
        throw RuntimeError(RuntimeError::Kind::Chart,
                           "a chart cannot be drawn into an empty rectangle");
    }
    // A last small scale takes up the rounding of the logical size.
    const QPaintDevice* device = painter.device();
    const QPicture probe;
    const double playX =
        device != nullptr ? double(device->logicalDpiX()) / probe.logicalDpiX() : 1.0;
    const double playY =
        device != nullptr ? double(device->logicalDpiY()) / probe.logicalDpiY() : 1.0;
    const int width = std::max(1, static_cast<int>(std::lround(target.width() / playX)));
    const int height = std::max(1, static_cast<int>(std::lround(target.height() / playY)));

    QCustomPlot plot;
    plot.resize(width, height);
    build(plot);
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / double(width), target.height() / double(height));
    {
        // The plot paints straight onto the page, its lines and markers on a fine grid so that
        // a vector page stays short (GridSnappingDevice).
        GridSnappingDevice snapping(painter, QSize(width, height), QRectF(0, 0, width, height));
        QCPPainter recorder(&snapping);
        recorder.setMode(QCPPainter::pmNonCosmetic);
        plot.toPainter(&recorder, width, height);
    }
    painter.restore();
}

}  // namespace strativa
