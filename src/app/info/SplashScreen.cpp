// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/info/SplashScreen.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/widgets/ConePicture.h"

namespace strativa {
namespace {

constexpr int kSplashMilliseconds = 4800;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, double pointSize,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QFrame* makeLine(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

SplashScreen::SplashScreen(AppContext& context) : context_(context) {
    setObjectName(QStringLiteral("Frm_Splash"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    // Load step: the size and the pointer; the screen flow creates the open-file screen behind.
    const QRect display = QGuiApplication::primaryScreen()->geometry();
    resize(qRound(0.65 * display.width()), qRound(0.6 * display.height()));
    move(display.center() - rect().center());
    context_.desktop.setWaitCursor();

    // Texts and picture follow the size of the splash: larger on large displays, so it does
    // not look empty, and smaller on small ones, so that everything fits.
    const double scale = std::clamp(std::min(width() / 666.0, height() / 460.0), 0.7, 1.6);

    auto* ConeImage = new ConePicture(this);
    ConeImage->setObjectName(QStringLiteral("ConeImage"));
    ConeImage->setMinimumSize(qRound(110 * scale), qRound(220 * scale));

    auto* Label6 = makeLabel(this, "Label6", QStringLiteral("Quorvia - CPT*"), 30 * scale, true);
    Label6->setStyleSheet(QStringLiteral("color: #006400;"));
    auto* lblVersion =
        makeLabel(this, "lblVersion", QStringLiteral("Version 3.0"), 14 * scale, true);
    auto* Label1 = makeLabel(this, "Label1",
                             QStringLiteral("Soil classification from the cone penetration test"),
                             12 * scale, false);
    auto* Label2 = makeLabel(this, "Label2", QStringLiteral("Developed by the Strativa project"),
                             11 * scale, false);
    auto* Label3 =
        makeLabel(this, "Label3", QStringLiteral("\u00A9 the Strativa project"), 9 * scale, false);
    auto* Label7 = makeLabel(
        this, "Label7",
        QStringLiteral("* Zhang, Z. and Tumay, M.T. (1999). Statistical to fuzzy approach toward "
                       "CPT soil classification. Journal of Geotechnical and Geoenvironmental "
                       "Engineering, ASCE, 125(3), March 1999, 179-186."),
        9 * scale, false);
    for (QLabel* label : {Label1, Label2, Label3, Label7}) {
        label->setWordWrap(true);
    }

    // Six decorative lines: a double rule at the top, the rules framing the maker's lines,
    // the rule above the footnote and the upright beside the cone.
    auto* text = new QVBoxLayout;
    text->setSpacing(8);
    text->addWidget(makeLine(this, "Line1", QFrame::HLine));
    text->addWidget(makeLine(this, "Line2", QFrame::HLine));
    text->addStretch(1);
    text->addWidget(Label6);
    text->addWidget(lblVersion);
    text->addStretch(1);
    text->addWidget(makeLine(this, "Line3", QFrame::HLine));
    text->addWidget(Label1);
    text->addWidget(Label2);
    text->addWidget(Label3);
    text->addWidget(makeLine(this, "Line4", QFrame::HLine));
    text->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 20, 24, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    grid->addWidget(ConeImage, 0, 0);
    grid->addWidget(makeLine(this, "Line5", QFrame::VLine), 0, 1);
    grid->addLayout(text, 0, 2);
    grid->addWidget(makeLine(this, "Line6", QFrame::HLine), 1, 0, 1, 3);
    grid->addWidget(Label7, 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setInterval(kSplashMilliseconds);
    connect(timer_, &QTimer::timeout, this, &SplashScreen::dismiss);
    timer_->start();
}

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Keys reach the splash only while it has the focus; it is the one window at start.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void SplashScreen::keyPressEvent(QKeyEvent* event) {
    // A character key: one that types a character (letters, digits, Enter, Esc, Space...),
    // not a bare Shift, Ctrl or arrow key.
    if (!event->text().isEmpty()) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SplashScreen::mouseReleaseEvent(QMouseEvent*) {
    dismiss();
}

void SplashScreen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The window has no frame of its own; a thin border sets it off from the desktop.
    QPainter painter(this);
    painter.setPen(QPen(QColor(0, 100, 0), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void SplashScreen::dismiss() {
    // The three events may arrive together; only the first counts, and the splash is
    // deleted only once control is back in the event loop.
    if (dismissed_) {
        return;
    }
    dismissed_ = true;
    timer_->stop();
    emit intent(Intent::Dismissed);
}

}  // namespace strativa
