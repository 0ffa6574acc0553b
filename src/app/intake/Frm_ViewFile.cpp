/*
 * Shows the start of the workspace's current data file as read-only text. The file is read during
 * construction, so DataFileName must be set before the screen is created, and the creator asks
 * hasFile() afterwards whether there is anything to show.
 */
#include "app/intake/Frm_ViewFile.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/reading/DataFileReader.h"
#include "app/intake/RawFileText.h"

namespace strativa {

Frm_ViewFile::Frm_ViewFile(AppContext& context) : context_(context) {
    setObjectName("Frm_ViewFile");
    const QString path = QString::fromStdString(context_.ws.DataFileName);
    setWindowTitle(path);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns of figures line up only in a fixed-width font.
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);

    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        const QSize size = display->availableGeometry().size();
        resize(size.width() * 3 / 5, size.height() * 3 / 5);
    }

    // A constructor has no result to return, so the outcome is kept in hasFile_. The message has
    // no parent because this window is not on display yet.
    hasFile_ = readFile(path);
    if (!hasFile_) {
        context_.desktop.showMessage(nullptr, Message::Icon::Critical, kReadFailureTitle,
                                     kReadFailureText);
    }
}

// One byte more than is shown is read, to know whether the file goes on.
bool Frm_ViewFile::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(kRawFileShown + 1);
    // read() gives an empty array both for an empty file and for a failure; the error state tells
    // them apart, so an empty file still counts as read.
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    Text1->setPlainText(RawFileText(head));
    return true;
}

}  // namespace strativa
