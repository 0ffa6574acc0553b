#pragma once

#include <QWidget>

#include "app/shell/AppContext.h"

class QTimer;

namespace strativa {

// The start-up screen. Its load step sizes it to the display, shows the wait pointer and
// creates the open-file screen hidden; the first of `Timer1` (4800 ms, once), a character key
// or a click destroys the splash, shows the open-file screen and restores the pointer.
class Frm_Splash : public QWidget {
    Q_OBJECT

  public:
    explicit Frm_Splash(AppContext& context);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void dismiss();

    AppContext& context_;
    QTimer* Timer1;
    bool dismissed_ = false;
};

}  // namespace strativa
