// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/intake/ConeFactorsDialog.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/intake/EntryError.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

constexpr int kFactorLength = 5;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps the run of blanks in the sleeve label.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

const QString ConeFactorsDialog::kMissingEntryText =
    QStringLiteral(" Missing Data Entry .. Please Enter ");

ConeFactorsDialog::ConeFactorsDialog(AppContext& context) : context_(context) {
    setObjectName("Frm_ConeFactors");
    setWindowTitle(QString());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 14, 18, 14);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);

    QLabel* title = makeLabel(this, "LblTitle", "Cone Conversion Factors:");
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    grid->addWidget(title, 0, 0, 1, 3);

    grid->addWidget(makeLabel(this, "LblTip", "Cone Tip Resistance Factor  ( 1 mVolt = "), 1, 0);
    grid->addWidget(makeLabel(this, "LblSleeve", "Cone Sleeve Factor               ( 1 mVolt = "),
                    2, 0);
    grid->addWidget(makeLabel(this, "LblUnit", "MPa )"), 1, 2);
    grid->addWidget(makeLabel(this, "LblSleeveUnit", "MPa )"), 2, 2);

    const float defaults[] = {50.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(QString::number(defaults[i]), this);
        box->setObjectName(QString("TxtFactor_%1").arg(i));
        box->setMaxLength(kFactorLength);
        box->setFixedWidth(box->fontMetrics().averageCharWidth() * (kFactorLength + 3) + 12);
        grid->addWidget(box, i + 1, 1);
        factorBoxes_[i] = box;
    }

    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName("CmdCancel");
    continueButton_ = new QPushButton("Continue", this);
    continueButton_->setObjectName("CmdNext");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cancelButton_, continueButton_}) {
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance("Continue") + 40);
    }
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    buttons->addWidget(continueButton_);
    grid->setRowMinimumHeight(3, 6);
    grid->addLayout(buttons, 4, 0, 1, 3);

    connect(continueButton_, &QPushButton::clicked, this, &ConeFactorsDialog::onContinue);
    connect(cancelButton_, &QPushButton::clicked, this, &ConeFactorsDialog::onCancel);

    // Continue comes first, so it has the focus when the screen opens.
    setTabOrder(continueButton_, cancelButton_);
    setTabOrder(cancelButton_, factorBoxes_[0]);
    setTabOrder(factorBoxes_[0], factorBoxes_[1]);
    continueButton_->setDefault(true);
    continueButton_->setFocus();
}

void ConeFactorsDialog::onContinue() {
    Desktop& desktop = context_.desktop;
    for (QLineEdit* box : factorBoxes_) {
        if (box->text().isEmpty()) {
            desktop.showMessage(this, Message::Icon::Critical, Desktop::applicationTitle(),
                                kMissingEntryText);
            box->setFocus();
            return;
        }
    }
    // A factor that is no number, zero or below, or beyond single-precision range, and a
    // converted reading out of that range, are entry errors like those of the project
    // information: the documented text, then which box and why. The conversion is all or
    // nothing, so the readings stay as they were and the user may enter other factors.
    static const char* const kBoxNames[] = {"Cone Tip Resistance Factor", "Cone Sleeve Factor"};
    std::array<float, 2> factors{};
    for (std::size_t i = 0; i < factorBoxes_.size(); ++i) {
        const QString text = factorBoxes_[i]->text();
        std::string fault;
        const std::optional<float> factor = ParseSingle(text.toStdString(), fault);
        // The boxes take any text while it is typed (".", "-", "0." on the way to a number);
        // it is judged here. A factor of zero or below would turn every reading into nothing
        // or its opposite, so it is refused like a text that is no number.
        QString why;
        if (!factor) {
            why = QString::fromStdString(fault);
        } else if (*factor <= 0.0f) {
            why = QStringLiteral("a factor must be above zero");
        }
        if (!why.isEmpty()) {
            entryError(QStringLiteral("%1: \"%2\": %3").arg(kBoxNames[i], text, why));
            factorBoxes_[i]->setFocus();
            return;
        }
        factors[i] = *factor;
    }
    const ConvertOutcome outcome =
        ConvertToChartUnits(context_.ws, ConeFactors{factors[0], factors[1]});
    if (!outcome.ok()) {
        entryError(QStringLiteral("%1 and %2: %3")
                       .arg(kBoxNames[0], kBoxNames[1], QString::fromStdString(outcome.message)));
        return;
    }
    emit intent(Intent::Confirmed);
}

void ConeFactorsDialog::entryError(const QString& why) {
    context_.desktop.showMessage(this, Message::Icon::Critical, kEntryErrorTitle,
                                 kEntryErrorText + QStringLiteral("\r\n\r\n") + why);
}

void ConeFactorsDialog::onCancel() {
    emit intent(Intent::Cancelled);
}

void ConeFactorsDialog::reject() {
    onCancel();
}

}  // namespace strativa
