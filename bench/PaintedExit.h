// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end of a whole-process benchmark of a window of QCustomPlot charts: the process ends at
// once when every chart has been painted since it was last replotted and nothing that was
// queued before (such as a queued replot) is still waiting. The check runs when the event loop
// is about to wait, and again from a call queued behind every event already posted.
#include <qcustomplot.h>
#include <unistd.h>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace strativa::bench {

class PaintedExit : public QObject {
  public:
    // `plots`: the charts to wait for, none while there is nothing to wait for yet; `atEnd`
    // runs just before the process ends.
    explicit PaintedExit(std::function<std::vector<QCustomPlot*>()> plots,
                         std::function<void()> atEnd = {})
        : plots_(std::move(plots)), atEnd_(std::move(atEnd)) {
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    if (!checkQueued_ && allPainted()) {
                        checkQueued_ = true;
                        QMetaObject::invokeMethod(
                            this, [this] { check(); }, Qt::QueuedConnection);
                    }
                });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (auto* plot = qobject_cast<QCustomPlot*>(watched)) {
                if (painted_.find(plot) == painted_.end()) {
                    connect(plot, &QCustomPlot::afterReplot, this,
                            [this, plot] { painted_[plot] = false; });
                }
                painted_[plot] = true;
            }
        }
        return false;
    }

  private:
    bool allPainted() const {
        const std::vector<QCustomPlot*> plots = plots_();
        for (QCustomPlot* plot : plots) {
            const auto found = painted_.find(plot);
            if (found == painted_.end() || !found->second) {
                return false;
            }
        }
        return !plots.empty();
    }

    void check() {
        checkQueued_ = false;
        if (allPainted()) {
            if (atEnd_) {
                atEnd_();
            }
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(0);
        }
    }

    std::function<std::vector<QCustomPlot*>()> plots_;
    std::function<void()> atEnd_;
    std::map<const QCustomPlot*, bool> painted_;
    bool checkQueued_ = false;
};

}  // namespace strativa::bench
