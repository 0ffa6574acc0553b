/*
 * Lets the user enter a tip and a sleeve factor and turns the workspace's millivolt readings into
 * chart units with them. Edits run through a filter that clears text which is not a number, so
 * Continue is left to test for empty boxes and for values out of range. When the conversion
 * succeeds, this screen and the file screen are destroyed, the titles screen is hidden and the
 * charts are shown; after an entry error the screen stays open for another try.
 */
#include "app/intake/Frm_ConeFactors.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/charts/Frm_CPTData.h"
#include "app/intake/Frm_OpenFile.h"
#include "app/intake/Frm_Titles.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// Sign, point and exponent use up places too: 0.125 just fits, while a pasted 12.345 is cut to
// 12.34.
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

const QString Frm_ConeFactors::kMissingEntryText =
    QStringLiteral(" Missing Data Entry .. Please Enter ");

// Takes digits with an optional sign, point and exponent: 50, 5., .5 and 1e3 match, while a lone
// point, a bare sign and 1e do not. Empty text does not match either, so callers test for it
// first.
bool Frm_ConeFactors::readsAsNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

Frm_ConeFactors::Frm_ConeFactors(AppContext& context) : context_(context) {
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
        // Room for eight average characters plus 12 pixels: at an average width of 7 that is 7 * 8
        // + 12 = 68.
        box->setFixedWidth(box->fontMetrics().averageCharWidth() * (kFactorLength + 3) + 12);
        grid->addWidget(box, i + 1, 1);
        TxtFactor[i] = box;
        // Connected once the starting text is in place, so filling the boxes does not run the
        // filter while TxtFactor is still incomplete.
        connect(box, &QLineEdit::textChanged, this, &Frm_ConeFactors::filterNumbers);
    }

    CmdCancel = new QPushButton("Cancel", this);
    CmdCancel->setObjectName("CmdCancel");
    CmdNext = new QPushButton("Continue", this);
    CmdNext->setObjectName("CmdNext");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {CmdCancel, CmdNext}) {
        // Both buttons are measured against the longer caption, which gives them the same minimum
        // width.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance("Continue") + 40);
    }
    buttons->addWidget(CmdCancel);
    buttons->addStretch();
    buttons->addWidget(CmdNext);
    grid->setRowMinimumHeight(3, 6);
    grid->addLayout(buttons, 4, 0, 1, 3);

    connect(CmdNext, &QPushButton::clicked, this, &Frm_ConeFactors::onContinue);
    connect(CmdCancel, &QPushButton::clicked, this, &Frm_ConeFactors::onCancel);

    // Continue comes first, so it has the focus when the screen opens.
    setTabOrder(CmdNext, CmdCancel);
    setTabOrder(CmdCancel, TxtFactor[0]);
    setTabOrder(TxtFactor[0], TxtFactor[1]);
    CmdNext->setDefault(true);
    CmdNext->setFocus();
}

// Both boxes are examined whichever one changed; a text that is not (yet) a number goes.
void Frm_ConeFactors::filterNumbers() {
    for (QLineEdit* box : TxtFactor) {
        // clear() emits textChanged and so enters this method again; skipping empty text is what
        // ends that second pass.
        if (!box->text().isEmpty() && !readsAsNumber(box->text())) {
            box->clear();
        }
    }
}

void Frm_ConeFactors::onContinue() {
    Desktop& desktop = context_.desktop;
    for (QLineEdit* box : TxtFactor) {
        // The first empty box, tip before sleeve, is reported and gets the focus; nothing has been
        // converted at this point.
        if (box->text().isEmpty()) {
            desktop.showMessage(this, Message::Icon::Critical, Desktop::applicationTitle(),
                                kMissingEntryText);
            box->setFocus();
            return;
        }
    }
    // A factor or a converted reading out of single-precision range is an entry error like
    // those of the project information; the conversion is all or nothing, so the readings
    // stay as they were and the user may enter other factors.
    try {
        // The text 1e99 fits the box and passes the filter but lies above the float limit of about
        // 3.4e38, so it ends in the handler below.
        TipFactor = toSingle(TxtFactor[0]->text().toDouble());
        SleeveFactor = toSingle(TxtFactor[1]->text().toDouble());
        ConvertMillivolts(context_.ws, TipFactor, SleeveFactor);
    } catch (const RuntimeError&) {
        desktop.showMessage(this, Message::Icon::Critical, Frm_Titles::kEntryErrorTitle,
                            Frm_Titles::kEntryErrorText);
        return;
    }
    // Taken before this screen is destroyed, so that the remaining steps need no member of it.
    Screens& screens = context_.screens;
    screens.destroy<Frm_ConeFactors>();
    if (Frm_Titles* titles = screens.find<Frm_Titles>()) {
        titles->hide();
    }
    screens.destroy<Frm_OpenFile>();
    screens.show<Frm_CPTData>();
}

void Frm_ConeFactors::onCancel() {
    context_.screens.destroy<Frm_ConeFactors>();
}

void Frm_ConeFactors::reject() {
    onCancel();
}

}  // namespace strativa
