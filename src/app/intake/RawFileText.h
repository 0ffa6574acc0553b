// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace strativa {

// What the raw data file viewer shows of a file: its first kRawFileShown bytes exactly, and
// the marker only when the file goes on beyond them.
inline constexpr qsizetype kRawFileShown = 56000;
inline const QString kRawFileMoreMarker = QStringLiteral(" [ + more data in file ] ");

// `head` is the start of the file, at least kRawFileShown + 1 bytes when the file is that
// long (one byte more than is shown tells whether the file goes on). The bytes are shown as
// UTF-8 when they are valid UTF-8, otherwise one Latin-1 character per byte, so that no byte
// ever stops a file from being shown.
QString RawFileText(QByteArray head);

}  // namespace strativa
