/*
 * Supplies the help screen's sizes, picture count and document path to the InfoScreen constructor,
 * which creates the controls.
 */
#include "app/shell/HelpDialog.h"

namespace strativa {

HelpDialog::HelpDialog(AppContext&)
    : InfoScreen({.client = QSize(8580, 5700),
                  .okButton = QRect(3210, 5280, 1095, 375),
                  .pictures = 2,
                  .document = QStringLiteral(":/documents/help.html")}) {
    setObjectName(QStringLiteral("Frm_HelpInfo"));
}

}  // namespace strativa
