// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <memory>

namespace strativa {

// A paint device that passes everything painted on it straight on to another painter, with
// the straight-line and curve geometry snapped to a fine grid of 1/kGridSteps of a logical
// pixel (1/768 inch). The drawing is the same to the eye: no point moves by more than 1/1536
// inch, far below what a printer or a 300-dpi image can show. What changes is the size of a
// vector page: every coordinate becomes a short whole number instead of a nine-digit
// fraction, so a PDF page of thousands of markers is less than half as long and Qt compresses
// it in less than half the time. Texts, images and anything drawn under a rotation or scale
// are passed on exactly.
//
// The device reports the resolution and size of a recorded picture, so a plot lays itself out
// on it exactly as it would for a QPicture.
class GridSnappingDevice : public QPaintDevice {
  public:
    static constexpr int kGridSteps = 8;

    // Paints onto `target`, whose current transformation maps this device's logical pixels
    // (0..size) onto the place they go; `clip` is the target's clip in those same pixels, kept
    // when the drawing sets or replaces a clip of its own.
    GridSnappingDevice(QPainter& target, QSize size, const QRectF& clip);
    ~GridSnappingDevice() override;

    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

}  // namespace strativa
