#include "intake/Frm_ViewFile.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "intake/DataFileReader.h"

namespace strativa {

namespace {

// Text of the file's bytes: UTF-8 when they are valid UTF-8, otherwise one Latin-1
// character per byte, so that no byte ever stops the file from being shown.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

}  // namespace

const QString Frm_ViewFile::kMoreDataMarker = QStringLiteral(" [ + more data in file ] ");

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

    hasFile_ = readFile(path);
    if (!hasFile_) {
        context_.desktop.showMessage(nullptr, Message::Icon::Critical, kReadFailureTitle,
                                     kReadFailureText);
    }
}

// Shows the first kMaxShown bytes exactly; the marker says that the file goes on beyond
// them. One byte more than the limit is read to know whether it does.
bool Frm_ViewFile::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QByteArray bytes = file.read(kMaxShown + 1);
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    const bool more = bytes.size() > kMaxShown;
    bytes.truncate(kMaxShown);
    QString text = decode(bytes);
    if (more) {
        text += kMoreDataMarker;
    }
    Text1->setPlainText(text);
    return true;
}

}  // namespace strativa
