// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/results/ResultScreen.h"
#include "app/widgets/QtnFrChart.h"

class QFrame;
class QLineEdit;

namespace strativa {

// The soil behaviour type screen, opened by the Classify Soil drop-down's entry "Robertson &
// Campanella (19**)", from one run of the method "robertson" on the readings as read: against
// depth qt with qc (ChartFX1), the friction ratio Rf (ChartFX2), u2 with u0 (ChartFX3), Ic with
// its zone boundaries (ChartFX4) and the normalised zone as coloured bands (ChartFX5); beside
// them the Qtn-Fr chart (ChartQtnFr) with the zone legend. The water table is the one the file
// or the project information states; where neither does, the screen asks for it before it
// loads (a refusal leaves it unloaded). Right of the project strip, the entries TxtAreaRatio
// (the cone's net area ratio a) and TxtUnitWeight (one unit weight in kN/m³) take the place of
// the file's or assumed a and of the estimated unit weight; empty, they leave them to the
// method. A changed entry classifies the sounding again when it is left or Enter is pressed; a
// value the method does not take is refused with a message and the entry goes back. Toolbar
// keys: "Back", "Print", "Pdf", "Exit".
class SbtScreen : public ResultScreen {
    Q_OBJECT

  public:
    explicit SbtScreen(AppContext& context);

    QtnFrChart* qtnFr;
    QFrame* choicesFrame;
    QLineEdit* TxtAreaRatio;
    QLineEdit* TxtUnitWeight;

  protected:
    std::optional<MethodChoices> methodChoices() override;
    void pageShown() override;

  private:
    void takeEntries();

    bool linked_ = false;
};

}  // namespace strativa
