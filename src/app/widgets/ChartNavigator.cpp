// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/ChartNavigator.h"

#include <QLabel>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace strativa {

namespace {

// The deepest zoom shows a thousandth of the full depth range.
constexpr double kSmallestShare = 0.001;

// Fixed notation with two decimals, so depths keep one form as the pointer moves: 3.14159 gives
// 3.14 and 12 gives 12.00.
QString depthNumber(double depth) {
    return QString::number(depth, 'f', 2);
}

// Four significant digits rather than fixed decimals, because readings differ widely in size:
// 0.0123456 gives 0.01235, and 123456 turns to exponent form, 1.235e+05.
QString valueNumber(double value) {
    return QString::number(value, 'g', 4);
}

}  // namespace

QLabel* NewReadout(QWidget* parent, const QString& name) {
    auto* readout = new QLabel(parent);
    readout->setObjectName(name);
    readout->setTextFormat(Qt::PlainText);
    readout->setAutoFillBackground(true);
    readout->setStyleSheet(QStringLiteral(
        "QLabel { background: #fffff0; color: black; border: 1px solid #808080; padding: 2px; }"));
    // The pointer's input goes on to the chart below.
    readout->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout->hide();
    return readout;
}

// The navigator and its readout are children of the screen and are deleted with it. The charts are
// only pointed to: none may be null, and each must stay alive as long as the navigator uses it.
ChartNavigator::ChartNavigator(QWidget& screen, std::vector<ChartControl*> charts)
    : QObject(&screen),
      screen_(screen),
      charts_(std::move(charts)),
      readout_(NewReadout(&screen, QStringLiteral("Readout"))) {
    setObjectName(QStringLiteral("ChartNavigator"));
    for (ChartControl* chart : charts_) {
        connect(chart, &ChartControl::wheelTurned, this, &ChartNavigator::zoom);
        connect(chart, &ChartControl::panRequested, this, &ChartNavigator::pan);
        connect(chart, &ChartControl::resetRequested, this, &ChartNavigator::reset);
        // The signal carries only a depth and an x in the sender's own coordinates, so the lambda
        // adds which chart sent it.
        connect(chart, &ChartControl::pointerMoved, this,
                [this, chart](double depth, int x) { pointerAt(chart, depth, x); });
        connect(chart, &ChartControl::pointerLeft, this, &ChartNavigator::pointerGone);
    }
    auto* home = new QShortcut(QKeySequence(Qt::Key_Home), &screen);
    home->setObjectName(QStringLiteral("HomeShortcut"));
    connect(home, &QShortcut::activated, this, &ChartNavigator::reset);
}

// Joins the charts' ranges: 0 to 12 and 1 to 20 give 0 to 20. Without charts the result is 0 to 1,
// which keeps the span above zero.
ChartNavigator::DepthRange ChartNavigator::fullRange() const {
    DepthRange full{0.0, 1.0};
    bool first = true;
    for (const ChartControl* chart : charts_) {
        const DepthRange range = chart->fullDepthRange();
        // The first chart replaces the starting 0 to 1 instead of being joined to it; otherwise
        // charts running from 5 to 20 would give 0 to 20.
        full = first ? range
                     : DepthRange{std::min(full.first, range.first),
                                  std::max(full.second, range.second)};
        first = false;
    }
    return full;
}

// Positive steps narrow the range and negative ones widen it. With 0 to 20 shown, one step at
// depth 5 gives a span of 16; the pointer sits a quarter of the way down, so the new range is 1 to
// 17.
void ChartNavigator::zoom(double depth, double steps) {
    const DepthRange full = fullRange();
    const DepthRange now = view_.value_or(full);
    const double fullSpan = full.second - full.first;
    const double span = std::max(fullSpan * kSmallestShare,
                                 (now.second - now.first) * std::pow(kZoomPerStep, steps));
    // Zooming out to the full span drops the range altogether, so pan() sees the full view again.
    // Past this point span is smaller than fullSpan, which keeps the bounds of the clamp below in
    // order.
    if (span >= fullSpan) {
        show(std::nullopt);
        return;
    }
    // The depth under the pointer keeps its place on the screen.
    const double share = now.second > now.first
                             ? std::clamp((depth - now.first) / (now.second - now.first), 0.0, 1.0)
                             : 0.5;
    double lower = depth - share * span;
    // Near an end the range slides back inside, and the pointer's depth then gives up its place.
    // In a full range of 0 to 20, a span of 12.5 starting at 9.5 would end at 22, so it starts at
    // 7.5.
    lower = std::clamp(lower, full.first, full.second - span);
    show(DepthRange{lower, lower + span});
}

// Moves the range without changing its span, stopping at the ends. In 0 to 20, shifting 4 to 8 by
// 15 gives 16 to 20.
void ChartNavigator::pan(double shift) {
    if (!view_) {
        return;  // the full view has nowhere to go
    }
    const DepthRange full = fullRange();
    const double span = view_->second - view_->first;
    const double lower = std::clamp(view_->first + shift, full.first, full.second - span);
    show(DepthRange{lower, lower + span});
}

void ChartNavigator::reset() {
    show(std::nullopt);
}

// Zoom, pan and reset all end here, the one place that writes view_, so the stored range and the
// charts stay in step. The signal goes out last, even when the range is the same as before.
void ChartNavigator::show(std::optional<DepthRange> range) {
    view_ = range;
    for (ChartControl* chart : charts_) {
        chart->setView(range);
    }
    emit viewChanged(range);
}

// The heading comes from the first chart whose depth axis has a title that is not blank, or else
// is "Depth". A reading with a label shows that label in place of its number.
QString ChartNavigator::readoutText(double depth) const {
    QString depthTitle = QStringLiteral("Depth");
    for (const ChartControl* chart : charts_) {
        const auto axis = chart->state().axes.find(chart->depthAxis());
        if (axis != chart->state().axes.end() && !axis->second.title.trimmed().isEmpty()) {
            depthTitle = axis->second.title.trimmed();
            break;
        }
    }
    QStringList lines{depthTitle + QStringLiteral(": ") + depthNumber(depth)};
    for (const ChartControl* chart : charts_) {
        for (const ChartControl::Reading& reading : chart->readingsAt(depth)) {
            lines << reading.name + QStringLiteral(": ") +
                         (reading.label.isEmpty() ? valueNumber(reading.value) : reading.label);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void ChartNavigator::pointerAt(ChartControl* chart, double depth, int x) {
    for (ChartControl* each : charts_) {
        // Every chart gets the depth line, but only the one under the pointer gets an x.
        each->setCrosshair(depth, each == chart ? std::optional<int>(x) : std::nullopt);
    }
    readout_->setText(readoutText(depth));
    // The new text must be measured before placing, since the checks below use the readout's width
    // and height.
    readout_->adjustSize();
    // Beside the pointer, kept inside the screen; on the left of it near the right edge.
    const QPoint pointer =
        chart->mapTo(&screen_, QPoint(x, static_cast<int>(chart->yOfDepth(depth))));
    QPoint place = pointer + QPoint(16, 16);
    // On a screen 800 wide, a readout 120 wide with the pointer at 750 would reach 886, so it goes
    // to 750 - 16 - 120 = 614.
    if (place.x() + readout_->width() > screen_.width()) {
        place.setX(pointer.x() - 16 - readout_->width());
    }
    if (place.y() + readout_->height() > screen_.height()) {
        place.setY(pointer.y() - 16 - readout_->height());
    }
    // A readout too large for either side is held at the left or top edge, so its start stays
    // visible.
    place.setX(std::max(0, place.x()));
    place.setY(std::max(0, place.y()));
    readout_->move(place);
    readout_->show();
    readout_->raise();
    emit pointerDepth(depth);
}

void ChartNavigator::pointerGone() {
    for (ChartControl* chart : charts_) {
        chart->setCrosshair(std::nullopt, std::nullopt);
    }
    readout_->hide();
    emit pointerDepth(std::nullopt);
}

}  // namespace strativa
