// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/info/InfoScreen.h"

#include <QBoxLayout>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>

#include "app/shell/Twips.h"
#include "app/widgets/ConePicture.h"

// The documents live in a resource of the static UI library, which the linker keeps only when
// something refers to it.
static void initDocuments() {
    // The macro declares a function, so it must be used outside any namespace; that is why this
    // helper stands at global scope.
    Q_INIT_RESOURCE(documents);
}

namespace strativa {
namespace {

// A document that cannot be opened gives an empty string rather than an error, and the constructor
// carries on with that.
QString readDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace

InfoScreen::InfoScreen(const Design& design) {
    // Must come before readDocument() below, which can find the document only once the resource is
    // registered.
    initDocuments();
    setModal(true);
    setWindowTitle(QString());

    const QRect display = QGuiApplication::primaryScreen()->geometry();
    const QSize client(twipsToPixels(design.client.width()), twipsToPixels(design.client.height()));
    // Each direction is decided by itself: a 1920 x 1080 display asks for 1382 x 648 pixels, and
    // the design size replaces whichever of the two is smaller than it.
    resize(std::max(qRound(0.72 * display.width()), client.width()),
           std::max(qRound(0.6 * display.height()), client.height()));

    // Laid out, not placed: the pictures and the maker's lines across the top, a line under
    // them, the document filling all the room left, and OK centred at the bottom, at any size.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(twipsToPixels(240), twipsToPixels(120), twipsToPixels(240),
                             twipsToPixels(120));
    page->setSpacing(twipsToPixels(120));
    auto* head = new QHBoxLayout;
    head->setSpacing(twipsToPixels(180));
    page->addLayout(head);

    const auto picture = [&](const char* name) {
        auto* image = new ConePicture(this);
        image->setObjectName(QString::fromLatin1(name));
        image->setFixedSize(twipsRect(0, 0, 600, 1380).size());
        return image;
    };
    head->addWidget(picture("Image1"));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // The pictures have a fixed size, so the stretch of 1 gives the maker's lines all the
    // remaining width.
    head->addLayout(lines, 1);
    if (design.pictures > 1) {
        head->addWidget(picture("Image2"));
    }

    auto addLabel = [&](const char* name, const QString& text, int pointSize, bool bold) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
        label->setWordWrap(true);
        lines->addWidget(label);
        return label;
    };
    // The layout is a parameter because Line2 goes among the maker's lines while Line1 spans the
    // whole page.
    auto addLine = [&](const char* name, QBoxLayout* into) {
        auto* line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        into->addWidget(line);
    };
    // This stretch and the one after Label3 share the spare height, which keeps the lines centred
    // vertically beside the pictures.
    lines->addStretch();
    addLabel("Label1", QStringLiteral("Quorvia - CPT"), 15, true);
    addLine("Line2", lines);
    addLabel("Label2", QStringLiteral("\u00A9 the Strativa project"), 10, false);
    addLabel("Label3", QStringLiteral("Soil classification from cone penetration tests"), 10,
             false);
    lines->addStretch();
    addLine("Line1", page);

    auto* box = new QTextBrowser(this);
    box->setObjectName(QStringLiteral("RichTextBox1"));
    box->setReadOnly(true);
    // A click on a link neither replaces the document in the box nor opens anything outside it.
    box->setOpenLinks(false);
    box->setMinimumSize(twipsRect(0, 0, 3000, 1500).size());
    // The documents are black on white whatever the desktop's colour scheme.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    const QString document = readDocument(design.document);
    // The fill works on the HTML source, before it is parsed: a mark written as an HTML comment
    // can no longer be found in the parsed document.
    box->setHtml(design.fill != nullptr ? design.fill(document) : document);
    page->addWidget(box, 1);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("CmdOK"));
    // Only the size of the design rectangle is used; the layout decides the position.
    cmdOK_->setMinimumSize(twipsRect(design.okButton).size());
    cmdOK_->setDefault(true);
    // The document box was created earlier and so precedes the button in the tab order; the focus
    // is therefore set explicitly.
    cmdOK_->setFocus();
    page->addWidget(cmdOK_, 0, Qt::AlignHCenter);
    // The click only reports the intent. Nothing here hides or deletes the window, so the receiver
    // has to do that.
    connect(cmdOK_, &QPushButton::clicked, this, [this] { emit intent(Intent::Closed); });
}

}  // namespace strativa
