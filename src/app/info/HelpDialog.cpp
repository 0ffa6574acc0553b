// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/info/HelpDialog.h"

#include <QStringList>

#include "engine/reading/FileFormats.h"

namespace strativa {

namespace {

// The list of the formats read besides plain text, from the format table, in place of the
// document's <!--formats--> mark.
QString withFormats(const QString& document) {
    QString list = QStringLiteral(
        "Besides plain text, the program reads these formats, each recognised from the file "
        "itself:<ul>");
    for (const FormatRow* row : ListedFormats()) {
        if (row->recognise == nullptr) {
            continue;  // the plain format, described above
        }
        // A format may have several dialog entries with several patterns each; they are joined
        // into one flat list, so entries {*.a, *.b} and {*.c} read "(*.a *.b *.c)".
        QStringList patterns;
        for (const DialogEntry& entry : row->dialog) {
            for (const std::string& pattern : entry.patterns) {
                patterns << QString::fromStdString(pattern);
            }
        }
        // Name and patterns are escaped so that a character such as & or < shows as itself. The
        // key is converted by its length, so it needs no terminating null.
        list += "<li>" + QString::fromStdString(row->name).toHtmlEscaped() + " (" +
                patterns.join(' ').toHtmlEscaped() + "), <tt>--format " +
                QString::fromUtf8(row->format.key.data(),
                                  static_cast<qsizetype>(row->format.key.size())) +
                "</tt></li>";
    }
    list += "</ul>";
    // QString::replace changes the string in place, hence the copy of the const argument. A
    // document without the mark comes back unchanged.
    QString filled = document;
    return filled.replace(QStringLiteral("<!--formats-->"), list);
}

}  // namespace

HelpDialog::HelpDialog(AppContext&)
    : InfoScreen({.client = QSize(8580, 5700),
                  .okButton = QRect(3210, 5280, 1095, 375),
                  .pictures = 2,
                  .document = QStringLiteral(":/documents/help.html"),
                  .fill = withFormats}) {
    setObjectName(QStringLiteral("Frm_HelpInfo"));
}

}  // namespace strativa
