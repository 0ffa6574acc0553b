// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/intake/RawFileText.h"

#include <QStringDecoder>

namespace strativa {

QString RawFileText(QByteArray head) {
    const bool more = head.size() > kRawFileShown;
    head.truncate(kRawFileShown);
    // A byte order mark is kept too: it is one of the bytes of the file. Stateless, so that a
    // character cut off at the end (the file's, or the limit's) counts as invalid instead of
    // being held back waiting for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                  QStringConverter::Flag::Stateless);
    QString text = utf8.decode(head);
    if (utf8.hasError()) {
        text = QString::fromLatin1(head);
    }
    if (more) {
        text += kRawFileMoreMarker;
    }
    return text;
}

}  // namespace strativa
