// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/intake/LongSoundingDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/output/FloatText.h"
#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

// The smallest step n that brings `count` readings within the capacity when every n-th is
// taken.
int smallestStep(int count) {
    // Integer division rounded up: with a capacity of 1000, for example, 2000 readings give 2 and
    // 2001 give 3. A count within the capacity gives 1.
    return (count + kMaxReadings - 1) / kMaxReadings;
}

QString depthText(float depth) {
    return QString::fromStdString(ShortestFloatText(depth));
}

}  // namespace

// OpenFileScreen::loadFile builds a new dialog for each offer, always from the first refusal, so
// the count and depth range shown stay those of the whole sounding while `previous` carries the
// last choice. Every widget gets a parent here, so Qt deletes it with the dialog.
LongSoundingDialog::LongSoundingDialog(QWidget* parent, const LoadOutcome& refused,
                                       const std::optional<LongSoundingChoice>& previous)
    : QDialog(parent), readings_(refused.readingsInFile) {
    setObjectName("Dlg_LongSounding");
    setWindowTitle(QStringLiteral("Long Sounding"));
    const QString unit =
        refused.fileUnits == Units::English ? QStringLiteral("ft") : QStringLiteral("m");

    auto* layout = new QVBoxLayout(this);
    // Each arg() fills the lowest-numbered markers left, so the calls must keep the order %1, then
    // %2 to %4 together, then %5.
    auto* note = new QLabel(
        QStringLiteral("The sounding holds %1 readings from %2 to %3 %4; at most %5 can be "
                       "loaded. Load a part of it:")
            .arg(readings_)
            .arg(depthText(refused.shallowest), depthText(refused.deepest), unit)
            .arg(kMaxReadings),
        this);
    note->setObjectName("LblHolds");
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* grid = new QGridLayout;
    everyBox_ = new QCheckBox(QStringLiteral("Every n-th reading, n ="), this);
    everyBox_->setObjectName("ChkEvery");
    stepBox_ = new QSpinBox(this);
    stepBox_->setObjectName("SpinEvery");
    // Taking every reading is expressed by the unticked box, so steps start at 2. The std::max
    // keeps the upper bound from falling below that.
    stepBox_->setRange(2, std::max(2, readings_));
    keptLabel_ = new QLabel(this);
    keptLabel_->setObjectName("LblKept");
    grid->addWidget(everyBox_, 0, 0);
    grid->addWidget(stepBox_, 0, 1);
    grid->addWidget(keptLabel_, 0, 2, 1, 3);

    windowBox_ = new QCheckBox(QStringLiteral("Depths from"), this);
    windowBox_->setObjectName("ChkWindow");
    fromBox_ = new QLineEdit(depthText(refused.shallowest), this);
    fromBox_->setObjectName("TxtDepthFrom");
    toBox_ = new QLineEdit(depthText(refused.deepest), this);
    toBox_->setObjectName("TxtDepthTo");
    grid->addWidget(windowBox_, 1, 0);
    grid->addWidget(fromBox_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), 1, 2);
    grid->addWidget(toBox_, 1, 3);
    grid->addWidget(new QLabel(unit, this), 1, 4);
    layout->addLayout(grid);

    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName("LblProblem");
    problemLabel_->setWordWrap(true);
    problemLabel_->setStyleSheet(QStringLiteral("color: #b00000"));
    problemLabel_->hide();
    layout->addWidget(problemLabel_);

    auto* buttons = new QDialogButtonBox(this);
    loadButton_ = buttons->addButton(QStringLiteral("Load"), QDialogButtonBox::AcceptRole);
    loadButton_->setObjectName("CmdLoad");
    cancelButton_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancelButton_->setObjectName("CmdCancel");
    layout->addWidget(buttons);
    // Load goes through onLoad rather than straight to accept(), so a choice that does not read
    // keeps the dialog open.
    connect(loadButton_, &QPushButton::clicked, this, &LongSoundingDialog::onLoad);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // At least 2, to fit the range of the step box even if the smallest step comes out as 1.
    const LongSoundingChoice start =
        previous.value_or(LongSoundingChoice{std::max(2, smallestStep(readings_)), {}, {}});
    // A previous choice of a depth window alone has no step above 1, so the box starts unticked.
    everyBox_->setChecked(start.everyNth > 1);
    stepBox_->setValue(std::max(2, start.everyNth));
    // This tests whether a depth is present, not its value, so a depth of 0 still ticks the box.
    windowBox_->setChecked(start.depthFrom || start.depthTo);
    if (start.depthFrom) {
        fromBox_->setText(depthText(*start.depthFrom));
    }
    if (start.depthTo) {
        toBox_->setText(depthText(*start.depthTo));
    }
    // Connected only after the starting values are set, hence the explicit showKept() call below
    // to fill the label and enable or disable the step box.
    connect(stepBox_, &QSpinBox::valueChanged, this, &LongSoundingDialog::showKept);
    connect(everyBox_, &QCheckBox::toggled, this, &LongSoundingDialog::showKept);
    showKept();
    loadButton_->setDefault(true);
}

// The first reading and every step-th after it count, rounded up: 10 readings at step 3 give (10 +
// 2) / 3 = 4. The depth window is not taken into account. The box's minimum of 2 rules out a
// division by zero.
void LongSoundingDialog::showKept() {
    const int step = stepBox_->value();
    keptLabel_->setText(everyBox_->isChecked() ? QStringLiteral("(%1 of %2 readings)")
                                                     .arg((readings_ + step - 1) / step)
                                                     .arg(readings_)
                                               : QString());
    stepBox_->setEnabled(everyBox_->isChecked());
}

// Takes the choice when it reads: a step, a window of two depths (the first not below the
// second), or both. Whether it brings the sounding within the capacity the load says.
void LongSoundingDialog::onLoad() {
    // Built locally, so choice_ stays unchanged until all checks have passed.
    LongSoundingChoice choice;
    QString problem;
    if (everyBox_->isChecked()) {
        choice.everyNth = stepBox_->value();
    }
    if (windowBox_->isChecked()) {
        std::string fault;
        choice.depthFrom = ParseSingle(fromBox_->text().trimmed().toStdString(), fault);
        choice.depthTo = ParseSingle(toBox_->text().trimmed().toStdString(), fault);
        // Both ends are required: a window open at one side is refused.
        if (!choice.depthFrom || !choice.depthTo) {
            problem = QStringLiteral("Depths from/to: enter two depths, e.g. 5 and 25.");
        } else if (*choice.depthFrom > *choice.depthTo) {
            problem = QStringLiteral("Depths from/to: the first depth is below the second.");
        }
    }
    // Checked only when no problem was found yet, so a message about the depths is not replaced by
    // this more general one.
    if (problem.isEmpty() && !choice.any()) {
        problem = QStringLiteral("Tick every n-th reading, a depth window or both.");
    }
    if (!problem.isEmpty()) {
        problemLabel_->setText(problem);
        problemLabel_->show();
        return;
    }
    // Stored before accept() ends the dialog, because the caller reads choice() as soon as the
    // result is Accepted.
    choice_ = choice;
    accept();
}

}  // namespace strativa
