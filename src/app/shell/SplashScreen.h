#pragma once

#include <QWidget>

#include "app/shell/AppContext.h"

class QTimer;

namespace strativa {

// The start-up screen. Its load step sizes it to the display, shows the wait pointer and
// creates the open-file screen hidden; the first of `timer_` (4800 ms, once), a character key
// or a click destroys the splash, shows the open-file screen and restores the pointer.
class SplashScreen : public QWidget {
    Q_OBJECT

  public:
    explicit SplashScreen(AppContext& context);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void dismiss();

    AppContext& context_;
    QTimer* timer_;
    bool dismissed_ = false;
};

}  // namespace strativa
