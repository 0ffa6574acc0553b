// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <map>

#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace strativa {

// The project information screen: six texts that head the chart screens and the print-out.
// Its OK stores them and turns the loaded readings into chart units.
class ProjectInfoScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ProjectInfoScreen(AppContext& context);

  signals:
    // Confirmed (texts stored, readings in chart units), NeedsConeFactors (texts stored,
    // millivolt readings), Cancelled.
    void intent(strativa::Intent what);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    static constexpr int kGWT = 4;
    static constexpr int kConeNo = 5;

    // Shows the chart units beside the GWT box: the unit a depth without one is read in.
    void showChartUnit();

    void prefillFromFileHeader();
    void onOK();
    void onCancel();

    AppContext& context_;
    // The text box array, by its indices 8, 0, 2, 3, 4, 5 (top to bottom).
    std::map<int, QLineEdit*> boxes_;
    QLabel* waterUnit_ = nullptr;
    QLabel* prefillNotes_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace strativa
