// SPDX-License-Identifier: GPL-3.0-or-later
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
// above it and the "OK" button (`CmdOK`) below it. The controls are laid out so that the
// document fills the window at any size, down to the smallest size that shows them all; the
// window opens at 0.72 of the display's width and 0.6 of its height, but never smaller than
// its design client area.
class InfoScreen : public QDialog {
    Q_OBJECT

  public:
    struct Design {
        QSize client;      // design client area, twips
        QRect okButton;    // CmdOK, twips (its size is the button's smallest)
        int pictures;      // Image1 (and Image2 at the right) beside the maker's lines
        QString document;  // resource path of the document
        // Fills in what the stored document leaves to the program; null shows it as stored.
        QString (*fill)(const QString& document) = nullptr;
    };

    explicit InfoScreen(const Design& design);

  signals:
    // Closed when "OK" is pressed.
    void intent(strativa::Intent what);

  private:
    QPushButton* cmdOK_;
};

}  // namespace strativa
