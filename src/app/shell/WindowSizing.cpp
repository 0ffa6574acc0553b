// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/WindowSizing.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "app/shell/AppSettings.h"

namespace strativa {

namespace {

// Writes the window's size to the settings whenever the window goes out of sight.
class SizeKeeper : public QObject {
  public:
    explicit SizeKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            shown_ = true;
        }
        // Only a window the user has seen has a size of the user's.
        if (watched == &window_ && shown_ &&
            (event->type() == QEvent::Hide || event->type() == QEvent::Close) &&
            window_.isWindow() && !window_.objectName().isEmpty()) {
            const QSize size = window_.isMaximized() || window_.isFullScreen()
                                   ? window_.normalGeometry().size()
                                   : window_.size();
            if (size.isValid() && !size.isEmpty()) {
                AppSettings::setWindowSize(window_.objectName(), size);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& window_;
    bool shown_ = false;
};

const char* const kPlaced = "strativaPlaced";

QRect availableArea(const QWidget& window) {
    if (const QScreen* display =
            window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        return display->availableGeometry();
    }
    return QRect(0, 0, 1024, 768);
}

// Moves `frame` (the window with its decoration) inside `area`, shrinking it where it is larger.
QRect inside(QRect frame, const QRect& area) {
    frame.setWidth(std::min(frame.width(), area.width()));
    frame.setHeight(std::min(frame.height(), area.height()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    return frame;
}

// Once shown and framed, keeps the frame inside the available area: a title bar adds to the
// height that the window was sized for.
class FrameKeeper : public QObject {
  public:
    explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            // The frame is known only after the window manager has drawn it.
            QTimer::singleShot(150, this, [this] { fit(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void fit() {
        if (!window_.isVisible() || window_.isMaximized() || window_.isFullScreen()) {
            return;
        }
        const QRect frame = window_.frameGeometry();
        const QRect area = availableArea(window_);
        const QRect fitted = inside(frame, area);
        if (fitted == frame) {
            return;
        }
        const QSize border = frame.size() - window_.size();
        window_.resize((fitted.size() - border).expandedTo(window_.minimumSize()));
        window_.move(fitted.topLeft());
    }

    QWidget& window_;
};

}  // namespace

void PlaceWindow(QWidget& window, const QWidget* anchor) {
    if (window.property(kPlaced).toBool()) {
        return;
    }
    window.setProperty(kPlaced, true);
    const QRect area = availableArea(window);
    QSize size = window.size();
    if (!window.testAttribute(Qt::WA_Resized)) {
        size = window.sizeHint().expandedTo(window.minimumSizeHint());
    }
    size = size.boundedTo(area.size()).expandedTo(window.minimumSize());
    window.resize(size);
    const QPoint centre = anchor != nullptr && anchor->isVisible() && anchor != &window
                              ? anchor->frameGeometry().center()
                              : area.center();
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(centre);
    window.move(inside(placed, area).topLeft());
    new FrameKeeper(window);
}

void FitWindow(QWidget& window, QSize minimum, double share) {
    // The design size is read first: a minimum beyond it would already enlarge the window.
    const QSize design = window.size();
    window.setMinimumSize(minimum);
    QSize size = design;
    QRect available(0, 0, 1024, 768);
    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        available = display->availableGeometry();
    }
    if (const std::optional<QSize> stored = AppSettings::windowSize(window.objectName())) {
        size = *stored;
    } else if (design.width() > 0 && design.height() > 0) {
        const double scale = std::min(share * available.width() / design.width(),
                                      share * available.height() / design.height());
        size = QSize(qRound(design.width() * scale), qRound(design.height() * scale));
    }
    // Never beyond the screen, never below the minimum.
    size = size.boundedTo(available.size()).expandedTo(minimum);
    window.resize(size);
    // Centred on the screen: a window manager that places a large window beside the others
    // may push its bottom rows, the project strip, off the screen.
    window.move(available.x() + std::max(0, (available.width() - size.width()) / 2),
                available.y() + std::max(0, (available.height() - size.height()) / 2));
    window.setProperty(kPlaced, true);
    new SizeKeeper(window);
    new FrameKeeper(window);
}

}  // namespace strativa
