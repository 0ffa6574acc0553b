// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/intake/ProjectInfoScreen.h"

#include <algorithm>

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/intake/EntryError.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/conversion/WaterTableDepth.h"
#include "engine/workspace/ProjectTexts.h"

namespace strativa {

namespace {

// The characters the Cone No box takes: those the project texts' table allows it.
const QString kConeNoCharacters = QString::fromLatin1([] {
    for (const ProjectTextField& field : kProjectTextFields) {
        if (field.text == &Workspace::ProjConeNo) {
            return field.allowed;
        }
    }
    return "";
}());

}  // namespace

ProjectInfoScreen::ProjectInfoScreen(AppContext& context) : context_(context) {
    setObjectName("Frm_Titles");
    setWindowTitle(QString());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);

    auto* heading = new QLabel("Enter Project Information", this);
    heading->setObjectName("LblHeading");
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, 0, 0, 1, 2);

    QWidget* previous = nullptr;
    int row = 1;
    for (const ProjectTextField& info : kProjectTextFields) {
        auto* label = new QLabel(info.label, this);
        label->setObjectName(QString("LblInfo_%1").arg(info.box));
        grid->addWidget(label, row, 0);

        auto* box = new QLineEdit(this);
        box->setObjectName(QString("TxtInfo_%1").arg(info.box));
        box->setMaxLength(info.maxLength);
        // Wide enough for the longest entry of figures and ordinary text.
        const int chars = std::max(info.maxLength, 8);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(chars, '0')) + 16);
        box->installEventFilter(this);
        label->setBuddy(box);
        boxes_[info.box] = box;

        auto* field = new QHBoxLayout;
        field->setSpacing(8);
        field->addWidget(box);
        if (info.text == &Workspace::ProjGWT) {
            // The label keeps its documented "(ft)"; the unit the depth is read in is the
            // charts' own, shown right beside the box so that metres are never taken for feet.
            waterUnit_ = new QLabel(this);
            waterUnit_->setObjectName("LblGWTUnit");
            field->addWidget(waterUnit_);
        }
        if (info.note) {
            auto* note = new QLabel(info.note, this);
            note->setObjectName("LblGWTNote");
            field->addWidget(note);
        }
        field->addStretch();
        grid->addLayout(field, row, 1);
        if (previous) {
            setTabOrder(previous, box);
        }
        previous = box;
        ++row;
    }
    // Pasted or dropped text bypasses the key filter; the validator holds it to the same
    // characters.
    boxes_[kConeNo]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.\\-]*")), boxes_[kConeNo]));

    // What the file's header could not give the boxes as it stands.
    prefillNotes_ = new QLabel(this);
    prefillNotes_->setObjectName("LblPrefillNotes");
    prefillNotes_->setWordWrap(true);
    prefillNotes_->setTextFormat(Qt::PlainText);
    prefillNotes_->setStyleSheet(QStringLiteral("color: #9a4a00"));
    prefillNotes_->hide();
    grid->addWidget(prefillNotes_, row++, 0, 1, 2);

    okButton_ = new QPushButton("OK", this);
    okButton_->setObjectName("CmdOK");
    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName("CmdCancel");
    for (QPushButton* button : {okButton_, cancelButton_}) {
        button->setAutoDefault(true);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance("Cancel") + 40);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addSpacing(16);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    grid->addLayout(buttons, row, 1);
    grid->setRowMinimumHeight(row, okButton_->sizeHint().height() + 12);
    grid->setColumnStretch(1, 1);
    setTabOrder(previous, okButton_);
    setTabOrder(okButton_, cancelButton_);

    showChartUnit();
    connect(okButton_, &QPushButton::clicked, this, &ProjectInfoScreen::onOK);
    connect(cancelButton_, &QPushButton::clicked, this, &ProjectInfoScreen::onCancel);
    prefillFromFileHeader();
    boxes_[8]->setFocus();
}

// Enter in any box moves on to the next control in tab order and is not inserted; the Cone
// No box drops every printable character but digits, "." and "-". Control keys (Backspace,
// Tab, arrows, shortcuts) pass.
// What the loaded file's header says starts the boxes off: date, project number, location and
// the ground water level, given in metres and shown in the chart units. The user may change
// every text before OK.
void ProjectInfoScreen::prefillFromFileHeader() {
    const Workspace& ws = context_.ws;
    // Header texts are UTF-8 or, in older GEF files, Latin-1.
    const auto utf8 = [](const std::string& bytes) {
        QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        if (text.contains(QChar::ReplacementCharacter)) {
            text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        return text.toStdString();
    };
    const ProjectInformation fromHeader = HeaderProjectTexts(ws, ShownUnits(ws));
    QStringList notes;
    for (const ProjectTextField& field : kProjectTextFields) {
        const std::string& text = fromHeader.*field.text;
        if (text.empty()) {
            continue;
        }
        if (field.text == &Workspace::ProjGWT) {
            boxes_[field.box]->setText(QString::fromStdString(text));
            continue;
        }
        // Set as a whole, past the typing filter: what does not fit is said below.
        const PrefilledText prefilled = PrefillProjectText(field, utf8(text));
        boxes_[field.box]->setText(QString::fromStdString(prefilled.text));
        if (!prefilled.note.empty()) {
            notes << QString::fromStdString(prefilled.note);
        }
    }
    prefillNotes_->setText(notes.join('\n'));
    prefillNotes_->setVisible(!notes.isEmpty());
}

void ProjectInfoScreen::showChartUnit() {
    const bool feet = ShownUnits(context_.ws) == Units::English;
    const QString unit = feet ? QStringLiteral("ft") : QStringLiteral("m");
    waterUnit_->setText(unit);
    QLineEdit* box = boxes_[kGWT];
    box->setPlaceholderText(QStringLiteral("depth in %1").arg(unit));
    box->setToolTip(QStringLiteral("Depth below ground in %1, the chart units; a depth followed "
                                   "by %2 is converted")
                        .arg(feet ? QStringLiteral("feet") : QStringLiteral("metres"),
                             feet ? QStringLiteral("m") : QStringLiteral("ft")));
}

void ProjectInfoScreen::showEvent(QShowEvent* event) {
    // The chart units may have been chosen again on the open-file screen since the last show.
    showChartUnit();
    QWidget::showEvent(event);
}

bool ProjectInfoScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* box = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        QWidget* next = box->nextInFocusChain();
        while (next != box && !(next->isEnabled() && next->isVisibleTo(this) &&
                                (next->focusPolicy() & Qt::TabFocus))) {
            next = next->nextInFocusChain();
        }
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Shortcuts such as Ctrl+V are no typed characters; what they paste meets the validator.
    if (box == boxes_[kConeNo] && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        const QString text = key->text();
        if (text.size() == 1 && text[0].isPrint() && !kConeNoCharacters.contains(text[0])) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProjectInfoScreen::onOK() {
    Workspace& ws = context_.ws;
    for (const ProjectTextField& field : kProjectTextFields) {
        ws.*field.text = boxes_[field.box]->text().toStdString();
    }
    showChartUnit();
    if (!IsBlankWaterTable(ws.ProjGWT) && !WaterTableDepth(ws.ProjGWT, ShownUnits(ws))) {
        // Kept and printed as typed ("dry", "not met"), but no line can be drawn for it.
        const QString unit = ShownUnits(ws) == Units::English ? "ft" : "m";
        context_.desktop.showMessage(
            this, Message::Icon::Information, Desktop::applicationTitle(),
            QStringLiteral("GWT (ft): \"%1\" is not a depth, so the charts draw no water table; "
                           "the text is printed as typed.\r\n\r\nA depth is a number of %2 "
                           "below ground, optionally followed by m or ft (2.5, 2.5 %2).")
                .arg(boxes_[kGWT]->text(), unit));
    }
    const ConvertOutcome outcome = ConvertToChartUnits(ws, std::nullopt);
    if (outcome.status == ConvertStatus::NeedsConeFactors) {
        emit intent(Intent::NeedsConeFactors);
    } else if (outcome.ok()) {
        emit intent(Intent::Confirmed);
    } else {
        // Readings beyond single-precision range in the chart units: an entry error, with
        // the readings as they were.
        context_.desktop.showMessage(this, Message::Icon::Critical, kEntryErrorTitle,
                                     kEntryErrorText);
        boxes_[kConeNo]->setFocus();
    }
}

void ProjectInfoScreen::onCancel() {
    emit intent(Intent::Cancelled);
}

}  // namespace strativa
