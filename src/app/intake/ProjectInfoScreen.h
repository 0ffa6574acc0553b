#pragma once

#include <QWidget>
#include <map>

#include "app/shell/AppContext.h"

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

    // The entry error of the confirmation, also shown by the cone factors screen when its
    // conversion fails.
    static const QString kEntryErrorTitle;
    static const QString kEntryErrorText;

    // The Cone No box, which takes the focus after an entry error.
    QLineEdit* coneNoBox() const { return boxes_.at(kConeNo); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static constexpr int kConeNo = 5;

    void prefillFromFileHeader();
    void onOK();
    void onCancel();

    AppContext& context_;
    // The text box array, by its indices 8, 0, 2, 3, 4, 5 (top to bottom).
    std::map<int, QLineEdit*> boxes_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace strativa
