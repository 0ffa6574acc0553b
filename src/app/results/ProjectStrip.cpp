// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/ProjectStrip.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace strativa {

namespace {

// Builds a framed strip of captions and read-only boxes on a grid and fills the boxes with text.
// The constructor makes the widgets through caption() and box(), whose object names serve later
// lookups. show() fills the boxes from the workspace, and showUsed() can afterwards take over the
// GWT box with its caption and move both to a third row. Both hand their text to setBox, which
// keeps the start of a long text in view.
QLabel* caption(QWidget* parent, int index, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label_%1").arg(index));
    label->setFont(QFont(QStringLiteral("Arial"), 9));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* box(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    edit->setFont(font);
    return edit;
}

}  // namespace

// The boxes and captions are children of the strip, so Qt deletes them together with it.
ProjectStrip::ProjectStrip(QWidget* parent)
    : QFrame(parent),
      TxtProjNum(box(this, "TxtProjNum")),
      TxtTitle(box(this, "TxtTitle")),
      TxtDate(box(this, "TxtDate")),
      TxtConeNo(box(this, "TxtConeNo")),
      TxtLocationNo(box(this, "TxtLocationNo")),
      TxtGWT(box(this, "TxtGWT")) {
    setObjectName(QStringLiteral("ProjectStrip"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(caption(this, 0, QStringLiteral("Project/Number:")), 0, 0);
    grid->addWidget(TxtProjNum, 0, 1);
    grid->addWidget(caption(this, 1, QStringLiteral("Project Title:")), 0, 2);
    grid->addWidget(TxtTitle, 0, 3);
    grid->addWidget(caption(this, 2, QStringLiteral("Date/Time:")), 0, 4);
    grid->addWidget(TxtDate, 0, 5);
    grid->addWidget(caption(this, 3, QStringLiteral("Cone No:")), 1, 0);
    grid->addWidget(TxtConeNo, 1, 1);
    grid->addWidget(caption(this, 4, QStringLiteral("Location/No:")), 1, 2);
    grid->addWidget(TxtLocationNo, 1, 3);
    grid->addWidget(caption(this, 5, QStringLiteral("GWT:")), 1, 4);
    grid->addWidget(TxtGWT, 1, 5);
    // The caption columns keep stretch 0, so the box columns share the width 2 : 4 : 2, with title
    // and location the widest.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 4);
    grid->setColumnStretch(5, 2);
}

// Call this before showUsed: afterwards it would put the GWT text back into a box still captioned
// "Used:".
void ProjectStrip::show(const Workspace& ws) {
    setBox(TxtProjNum, ws.ProjNum);
    setBox(TxtTitle, ws.ProjTitle);
    setBox(TxtGWT, ws.ProjGWT);
    setBox(TxtLocationNo, ws.ProjLocationNo);
    setBox(TxtConeNo, ws.ProjConeNo);
    setBox(TxtDate, ws.ProjDate);
}

void ProjectStrip::showUsed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The separator depends on the text so far, so none leads: "GWT 1.2 m (from file)" and "a
        // = 0.8 (assumed)" become "GWT 1.2 m (from file); a = 0.8 (assumed)".
        text += (text.empty() ? "" : "; ") + line;
    }
    // The name was made by caption() from index 5 in the constructor, so that index and this
    // string must change together.
    auto* used = findChild<QLabel*>(QStringLiteral("Label_5"));
    used->setText(QStringLiteral("Used:"));
    setBox(TxtGWT, text);
    TxtGWT->setToolTip(QString::fromStdString(text));
    // The box has a row of its own under the project's texts, so that its text takes no room
    // from their boxes, and it is never narrower than its text.
    auto* grid = static_cast<QGridLayout*>(layout());
    // Removing takes a widget out of the grid but leaves it a child of the strip. A repeated call
    // finds both in row 2 and places them there again.
    grid->removeWidget(used);
    grid->removeWidget(TxtGWT);
    grid->addWidget(used, 2, 0);
    grid->addWidget(TxtGWT, 2, 1, 1, 5);
    const QString shown = QString::fromStdString(text);
    TxtGWT->setMinimumWidth(TxtGWT->fontMetrics().horizontalAdvance(shown) +
                            TxtGWT->fontMetrics().averageCharWidth() * 2 +
                            TxtGWT->contentsMargins().left() + TxtGWT->contentsMargins().right() +
                            TxtGWT->textMargins().left() + TxtGWT->textMargins().right() + 8);
}

void ProjectStrip::setBox(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
    // Show the start of a long text rather than its end.
    box->setCursorPosition(0);
}

}  // namespace strativa
