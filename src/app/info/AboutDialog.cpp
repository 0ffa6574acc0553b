// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/info/AboutDialog.h"

namespace strativa {

// With no fill given, the document is shown as stored; with one picture, only the cone on the left
// appears.
AboutDialog::AboutDialog(AppContext&)
    : InfoScreen({.client = QSize(7530, 5700),
                  .okButton = QRect(3240, 5280, 1095, 375),
                  .pictures = 1,
                  .document = QStringLiteral(":/documents/about.html")}) {
    setObjectName(QStringLiteral("Frm_About"));
}

}  // namespace strativa
