#include "app/intake/RawFileViewer.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "app/intake/RawFileText.h"
#include "engine/reading/DataFileReader.h"

namespace strativa {

RawFileViewer::RawFileViewer(AppContext& context) : context_(context) {
    setObjectName("Frm_ViewFile");
    const QString path = QString::fromStdString(context_.ws.DataFileName);
    setWindowTitle(path);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns of figures line up only in a fixed-width font.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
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

// One byte more than is shown is read, to know whether the file goes on.
bool RawFileViewer::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(kRawFileShown + 1);
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    text_->setPlainText(RawFileText(head));
    return true;
}

}  // namespace strativa
