/*
 * Builds a complete document screen in one constructor from the measurements in a Design. The
 * window is sized from the display first, then pictures, labels, lines, text box and button are
 * placed at fixed positions, each converted from twips by fromTwips. No layout manages them, so a
 * later resize moves nothing. Each control has the dialog as its Qt parent and is deleted with it.
 * Afterwards the only link back to the program is the OK button's signal.
 */
#include "app/shell/InfoScreen.h"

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

#include "app/shell/ConePicture.h"
#include "app/shell/Resizer.h"

// The documents live in a resource of the static UI library, which the linker keeps only when
// something refers to it.
static void initDocuments() {
    // The macro declares a function at the scope where it is used, so this wrapper must stay
    // outside any namespace for the linker to find it.
    Q_INIT_RESOURCE(documents);
}

namespace strativa {
namespace {

QRect fromTwips(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QRect fromTwips(const QRect& twips) {
    return fromTwips(twips.x(), twips.y(), twips.width(), twips.height());
}

QString readDocument(const QString& path) {
    QFile file(path);
    // A document that cannot be opened gives an empty string, so the screen still appears, with an
    // empty text box and no message.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace

InfoScreen::InfoScreen(const Design& design) {
    // Must run before readDocument below, which opens a path inside this resource.
    initDocuments();
    setModal(true);
    setWindowTitle(QString());

    const QRect display = QGuiApplication::primaryScreen()->geometry();
    // For a client of 8580 by 5700 twips the minimum is 572 by 380 pixels: a 1920 by 1080 display
    // gives 1382 by 648, a 640 by 480 one falls back to 572 by 380.
    const QSize client(twipsToPixels(design.client.width()), twipsToPixels(design.client.height()));
    resize(std::max(qRound(0.72 * display.width()), client.width()),
           std::max(qRound(0.6 * display.height()), client.height()));

    // Pictures at the left (and right) edge, the maker's lines between them.
    const int designWidth = design.client.width();
    auto* image1 = new ConePicture(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(fromTwips(240, 120, 600, 1380));
    int textRight = designWidth - 240;
    if (design.pictures > 1) {
        auto* image2 = new ConePicture(this);
        image2->setObjectName(QStringLiteral("Image2"));
        image2->setGeometry(fromTwips(designWidth - 840, 120, 600, 1380));
        // Leaves 180 twips between text and picture, as on the left: at width 8580 the picture
        // starts at 7740 and the text ends at 7560.
        textRight = designWidth - 1020;
    }
    const int textLeft = 1020;
    const int textWidth = textRight - textLeft;

    auto addLabel = [&](const char* name, const QString& text, int top, int height, int pointSize,
                        bool bold) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
        label->setGeometry(fromTwips(textLeft, top, textWidth, height));
        return label;
    };
    addLabel("Label1", QStringLiteral("Quorvia - CPT"), 150, 450, 15, true);
    addLabel("Label2", QStringLiteral("\u00A9 the Strativa project"), 660, 330, 10, false);
    addLabel("Label3", QStringLiteral("Soil classification from cone penetration tests"), 1020, 330,
             10, false);

    auto addLine = [&](const char* name, const QRect& twips, QFrame::Shape shape) {
        auto* line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(shape);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(fromTwips(twips));
    };
    addLine("Line1", QRect(240, 1530, designWidth - 480, 45), QFrame::HLine);
    addLine("Line2", QRect(textLeft, 600, textWidth, 30), QFrame::HLine);

    auto* box = new QTextBrowser(this);
    box->setObjectName(QStringLiteral("RichTextBox1"));
    box->setReadOnly(true);
    // A clicked link must not replace the document shown.
    box->setOpenLinks(false);
    box->setGeometry(fromTwips(design.documentBox));
    // The documents are black on white whatever the desktop's colour scheme.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->setHtml(readDocument(design.document));

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("CmdOK"));
    cmdOK_->setGeometry(fromTwips(design.okButton));
    cmdOK_->setDefault(true);
    cmdOK_->setFocus();
    // Only reports the click; whoever receives the signal has to close the dialog.
    connect(cmdOK_, &QPushButton::clicked, this, [this] { emit intent(Intent::Closed); });
}

}  // namespace strativa
