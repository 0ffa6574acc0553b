// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/intake/RawFileViewer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "app/intake/RawFileText.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {

namespace {

bool HasFixedAdvance(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) ==
               metrics.horizontalAdvance(QLatin1Char('W')) &&
           metrics.horizontalAdvance(QLatin1Char('.')) ==
               metrics.horizontalAdvance(QLatin1Char('0'));
}

// Columns of figures line up only in a font whose glyphs all advance alike. The desktop's own
// fixed font is not always such a font as fontconfig resolves it, so the families the install
// script guarantees come first, each taken only where it resolves to itself and measures fixed.
QFont FixedPitchFont() {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono"}) {
        QFont candidate(QString::fromLatin1(family), system.pointSize());
        candidate.setStyleHint(QFont::Monospace);
        if (QFontInfo(candidate).family() == candidate.family() && HasFixedAdvance(candidate)) {
            return candidate;
        }
    }
    return system;
}

}  // namespace

RawFileViewer::RawFileViewer(AppContext& context) : context_(context) {
    setObjectName("Frm_ViewFile");
    const std::string& path = context_.ws.DataFileName;
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(path)));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(FixedPitchFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);

    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        const QSize size = display->availableGeometry().size();
        resize(size.width() * 3 / 5, size.height() * 3 / 5);
    }

    hasFile_ = readFile(path);
    if (!hasFile_) {
        context_.desktop.showMessage(nullptr, Message::Icon::Critical, kReadFailureTitle,
                                     kReadFailureText);
    }
}

// One byte more than is shown is read, to know whether the file goes on. Only a regular file
// is read, opened as the reader opens it: a FIFO or a device would block the program or never
// end. The name is used as the bytes it is, never re-encoded.
bool RawFileViewer::readFile(const std::string& path) {
    std::string start;
    std::string fault;
    if (!ReadFileStart(path, static_cast<std::size_t>(kRawFileShown) + 1, start, fault)) {
        return false;
    }
    const QByteArray head(start.data(), static_cast<qsizetype>(start.size()));
    text_->setPlainText(RawFileText(head));
    return true;
}

}  // namespace strativa
