/*
 * Sets up an InfoScreen with the layout, picture count and document of the about box, and has its
 * OK button destroy the dialog through context_.screens.
 */
#include "app/shell/AboutDialog.h"

#include <QPushButton>

namespace strativa {

AboutDialog::AboutDialog(AppContext& context)
    : InfoScreen({.client = QSize(7530, 5700),
                  .documentBox = QRect(240, 1680, 6975, 3495),
                  .okButton = QRect(3240, 5280, 1095, 375),
                  .pictures = 1,
                  .document = QStringLiteral(":/documents/about.html")}),
      context_(context) {
    setObjectName(QStringLiteral("Frm_About"));
    connect(cmdOK(), &QPushButton::clicked, this,
            [this] { context_.screens.destroy<AboutDialog>(); });
}

}  // namespace strativa
