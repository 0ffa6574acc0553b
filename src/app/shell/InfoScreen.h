#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/shell/Intent.h"

class QPushButton;
class QTextBrowser;

namespace strativa {

// The make-up the about and help screens share: a modal window without a caption showing one
// stored rich-text document read-only (`RichTextBox1`), the maker's lines and cone pictures
// above it and the "OK" button (`CmdOK`) below it. Every control keeps its design geometry
// (twips at 15 per pixel) whatever the window's size; the window itself is 0.72 of the
// display's width and 0.6 of its height, but never smaller than its design client area.
class InfoScreen : public QDialog {
    Q_OBJECT

  public:
    struct Design {
        QSize client;       // design client area, twips
        QRect documentBox;  // RichTextBox1, twips
        QRect okButton;     // CmdOK, twips
        int pictures;       // Image1 (and Image2 at the right) beside the maker's lines
        QString document;   // resource path of the document
    };

    explicit InfoScreen(const Design& design);

  signals:
    // Closed when "OK" is pressed.
    void intent(strativa::Intent what);

  protected:
    QPushButton* cmdOK() const { return cmdOK_; }

  private:
    QPushButton* cmdOK_;
};

}  // namespace strativa
