// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "app/widgets/ChartControl.h"

class QLabel;
class QWidget;

namespace strativa {

// A hidden pointer readout in the look every chart's readout has, named `name`.
QLabel* NewReadout(QWidget* parent, const QString& name);

// Exploring the depth charts of one screen together: the mouse wheel zooms the depth range
// about the pointer, dragging pans it, a double-click or the Home key returns to the full
// view; all charts of the screen always show the same depth range. Under the pointer a thin
// crosshair runs across every chart and a readout (objectName "Readout") gives the depth and,
// for each chart, the value of the reading or layer nearest to it. Only the screen changes:
// the printed page always shows the full view.
class ChartNavigator : public QObject {
    Q_OBJECT

  public:
    ChartNavigator(QWidget& screen, std::vector<ChartControl*> charts);

    // Each wheel step shows this share of the depth range before it.
    static constexpr double kZoomPerStep = 0.8;

    using DepthRange = ChartControl::DepthRange;

    // The depth range shown; nullopt for the full view.
    std::optional<DepthRange> view() const { return view_; }
    // The full view: from the shallowest to the deepest end of the charts' depth axes.
    DepthRange fullRange() const;

    void zoom(double depth, double steps);
    void pan(double shift);
    void reset();

    // The readout for the pointer at `depth` (what the label shows).
    QString readoutText(double depth) const;
    QLabel* readout() const { return readout_; }

  signals:
    // The depth range shown changed (nullopt: the full view); the pointer is at a depth of
    // the charts, or left them (nullopt).
    void viewChanged(std::optional<strativa::ChartNavigator::DepthRange> range);
    void pointerDepth(std::optional<double> depth);

  private:
    void show(std::optional<DepthRange> range);
    void pointerAt(ChartControl* chart, double depth, int x);
    void pointerGone();

    QWidget& screen_;
    std::vector<ChartControl*> charts_;
    std::optional<DepthRange> view_;
    QLabel* readout_;
};

}  // namespace strativa
