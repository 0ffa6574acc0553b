// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "app/shell/Twips.h"

class QWidget;

namespace strativa {

// Proportional resizing of a form's controls (objectName "ReSize1"). Call capture() once all
// children are placed at their design geometry; from then on every resize of the form
// scales each direct child's geometry in proportion to the form's design client size.
// The minimum width and height are the two sizes a screen gives the resizer when it loads:
// the smallest client size (in twips) that the form is scaled to.
class Resizer : public QObject {
    Q_OBJECT

  public:
    Resizer(QWidget* form, QSize designClientPixels);

    void capture();
    void setMinimumWidthTwips(double value) { minimumWidthTwips_ = value; }
    void setMinimumHeightTwips(double value) { minimumHeightTwips_ = value; }
    double minimumWidthTwips() const { return minimumWidthTwips_; }
    double minimumHeightTwips() const { return minimumHeightTwips_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rescale();

    QWidget* form_;
    QSize design_;
    QHash<QWidget*, QRect> geometry_;
    double minimumWidthTwips_ = 0.0;
    double minimumHeightTwips_ = 0.0;
};

}  // namespace strativa
