// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"

class QTimer;

namespace strativa {

// The start-up screen. Its load step sizes it to the display and shows the wait pointer; the
// first of `timer_` (4800 ms, once), a character key or a click dismisses it (once).
class SplashScreen : public QWidget {
    Q_OBJECT

  public:
    explicit SplashScreen(AppContext& context);

  signals:
    void intent(strativa::Intent what);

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
