#include "app/shell/WindowSizing.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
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

}  // namespace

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
    new SizeKeeper(window);
}

}  // namespace strativa
