// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <functional>

class QCustomPlot;
class QPainter;

namespace strativa {

// Something a page draws into a box of its own (a chart), on screen, paper or PDF alike.
class PageDrawing {
  public:
    virtual void drawInto(QPainter& painter, const QRect& target) const = 0;

  protected:
    ~PageDrawing() = default;
};

// The charts' font: Arial at `points`, sized in pixels of the logical layout rather than in
// points, since a point size would be resolved again against the resolution of whatever
// device the plot is painted on and the text would grow or shrink with the printer's dpi.
// Hinting is off so that the text measures the same at every scale.
QFont ChartFont(double points, bool bold = false);

// Paints a plot into `target` of any painter (screen, printer, PDF, image): a fresh plot laid
// out by `build` in logical pixels at the size that becomes the target on the device, drawn
// scaled from the logical resolution to the device's, so that every length, text included,
// keeps its physical size. Raises the run-time error for an empty target.
void DrawPlotInto(QPainter& painter, const QRect& target,
                  const std::function<void(QCustomPlot&)>& build);

}  // namespace strativa
