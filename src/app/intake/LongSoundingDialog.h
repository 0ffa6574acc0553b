// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>

#include "engine/reading/LoadSounding.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace strativa {

// Offered when a sounding holds more readings than can be loaded: take every n-th reading, a
// depth window (from/to, prefilled with the sounding's range), or both, as the command line's
// --every, --depth-from and --depth-to do. "Load" accepts only a choice that reads whole.
class LongSoundingDialog : public QDialog {
    Q_OBJECT

  public:
    // `refused` is the outcome of the load that found the sounding too long; `previous` a
    // choice made before, to start from (nullopt: every n-th with the smallest step).
    LongSoundingDialog(QWidget* parent, const LoadOutcome& refused,
                       const std::optional<LongSoundingChoice>& previous);

    // The choice made, once the dialog was accepted.
    const LongSoundingChoice& choice() const { return choice_; }

  private:
    void onLoad();
    void showKept();

    int readings_;
    QCheckBox* everyBox_ = nullptr;
    QSpinBox* stepBox_ = nullptr;
    QLabel* keptLabel_ = nullptr;
    QCheckBox* windowBox_ = nullptr;
    QLineEdit* fromBox_ = nullptr;
    QLineEdit* toBox_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    LongSoundingChoice choice_;
};

}  // namespace strativa
