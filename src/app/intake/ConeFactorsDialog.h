// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>

#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace strativa {

// The cone conversion factors screen, shown modal for millivolt readings: the tip and sleeve
// factors in MPa per millivolt. Continue converts the readings into the chart units with
// them; Cancel converts nothing.
class ConeFactorsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ConeFactorsDialog(AppContext& context);

    static const QString kMissingEntryText;

  signals:
    // Confirmed (the readings converted with the factors), Cancelled.
    void intent(strativa::Intent what);

  public slots:
    // Escape closes the screen as Cancel does.
    void reject() override;

  private:
    void onContinue();
    void onCancel();
    // The entry error: its documented text, then which box and why.
    void entryError(const QString& why);

    AppContext& context_;
    std::array<QLineEdit*, 2> factorBoxes_{};
    QPushButton* continueButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace strativa
