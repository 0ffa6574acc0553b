// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/SbtScreen.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/results/ProjectStrip.h"
#include "app/results/ToolbarButtons.h"
#include "app/shell/Desktop.h"
#include "app/shell/Twips.h"
#include "app/widgets/ChartNavigator.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/conversion/WaterTableDepth.h"
#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

// Widths, heights and positions here count in the form's own unit, the one placeTwips takes. The
// constants build on each other from the client size inwards, so a changed chart width or height
// moves everything right of it or below it.
constexpr int kClientWidth = 15360;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
// The strip holds three rows here (the project texts and what the method used).
constexpr int kChartHeight = 6345;
// The strip starts 45 below the charts, at 600 + 6345 + 45 = 6990, and keeps 45 free under it,
// which leaves a height of 8235 - 6990 - 45 = 1200.
constexpr int kStripTop = kChartTop + kChartHeight + 45;
constexpr int kStripHeight = kClientHeight - kStripTop - 45;
// Four depth charts, the narrow zone bands, then the Qtn-Fr chart in the rest.
constexpr int kChartWidth = 1900;
constexpr int kZoneWidth = 1100;
// 120 + 4 * 1900 + 1100 = 8820 is the right edge of ChartFX5. Up to the right margin of 120 this
// leaves the Qtn-Fr chart 15360 - 120 - 8820 = 6420.
constexpr int kQtnFrLeft = 120 + 4 * kChartWidth + kZoneWidth;
constexpr int kQtnFrWidth = kClientWidth - 120 - kQtnFrLeft;
// The entries of the area ratio and the unit weight, right of the project strip.
constexpr int kChoicesWidth = 2700;
// 15360 - 120 - 2700 = 12540. The project strip in design() ends 60 before this, so that the two
// boxes do not touch.
constexpr int kChoicesLeft = kClientWidth - 120 - kChoicesWidth;

// Built on the first call and kept for the rest of the program, so the reference handed to the
// ResultScreen constructor stays valid. The Qtn-Fr chart and the entries are not part of it; the
// constructor places them itself.
const ResultScreen::Design& design() {
    static const ResultScreen::Design kDesign{
        .objectName = "Frm_Robertson",
        .pageKey = "sbt",
        .caption = QStringLiteral(" Soil Behaviour Type - File: "),
        .clientWidth = kClientWidth,
        .clientHeight = kClientHeight,
        .chartTop = kChartTop,
        .chartHeight = kChartHeight,
        .charts = {{"ChartFX1", 120, kChartWidth},
                   {"ChartFX2", 120 + kChartWidth, kChartWidth},
                   {"ChartFX3", 120 + 2 * kChartWidth, kChartWidth},
                   {"ChartFX4", 120 + 3 * kChartWidth, kChartWidth},
                   {"ChartFX5", 120 + 4 * kChartWidth, kZoneWidth}},
        .strip = QRect(120, kStripTop, kChoicesLeft - 60 - 120, kStripHeight),
        .buttons = {BackButton(), PrintButton(), PdfButton(), ExitButton()},
        .table = ResultTools::Table::Method};
    return kDesign;
}

// Fifteen significant digits bring a typed decimal such as 0.8 back as "0.8", without the binary
// remainder that 17 digits would show. No value gives an empty text, which takeEntries reads as
// "left to the method".
QString numberText(std::optional<double> value) {
    return value ? QString::number(*value, 'g', 15) : QString();
}

QLineEdit* choiceEntry(QWidget* parent, const char* name) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setFont(QFont(QStringLiteral("Arial"), 9));
    return entry;
}

QLabel* choiceCaption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Arial"), 9));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// The initialisers depend on the order of the members in the class: choicesFrame has to be
// declared before the two entries, because it is passed to them as their parent.
SbtScreen::SbtScreen(AppContext& context)
    : ResultScreen(context, design()),
      qtnFr(new QtnFrChart(this)),
      choicesFrame(new QFrame(this)),
      TxtAreaRatio(choiceEntry(choicesFrame, "TxtAreaRatio")),
      TxtUnitWeight(choiceEntry(choicesFrame, "TxtUnitWeight")) {
    qtnFr->setObjectName(QStringLiteral("ChartQtnFr"));
    placeTwips(qtnFr, kQtnFrLeft, kChartTop, kQtnFrWidth, kChartHeight);
    choicesFrame->setObjectName(QStringLiteral("FraMethodChoices"));
    choicesFrame->setFrameShape(QFrame::Box);
    choicesFrame->setFrameShadow(QFrame::Plain);
    placeTwips(choicesFrame, kChoicesLeft, kStripTop, kChoicesWidth, kStripHeight);
    auto* grid = new QGridLayout(choicesFrame);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(choiceCaption(choicesFrame, QStringLiteral("a:")), 0, 0);
    grid->addWidget(TxtAreaRatio, 0, 1);
    grid->addWidget(choiceCaption(choicesFrame, QStringLiteral("\u03B3 (kN/m\u00B3):")), 1, 0);
    grid->addWidget(TxtUnitWeight, 1, 1);
    grid->setColumnStretch(1, 1);
    TxtAreaRatio->setToolTip(QStringLiteral(
        "Area ratio a: the cone's net area ratio, above 0 and at most 1; empty: the file's, "
        "else 0.8"));
    TxtUnitWeight->setToolTip(
        QStringLiteral("Unit weight \u03B3: one soil unit weight in kN/m\u00B3 for every reading; "
                       "empty: estimated "
                       "from qt and Rf at each reading"));
    TxtUnitWeight->setPlaceholderText(QStringLiteral("estimated"));
    // editingFinished comes with Enter and when the entry loses the focus, not with each
    // character. setText does not send it, so pageShown can refill the entries without starting a
    // classification.
    connect(TxtAreaRatio, &QLineEdit::editingFinished, this, &SbtScreen::takeEntries);
    connect(TxtUnitWeight, &QLineEdit::editingFinished, this, &SbtScreen::takeEntries);
}

// Has to stand being run repeatedly: takeEntries calls it again after a failed classification to
// put the entries back.
void SbtScreen::pageShown() {
    if (const std::optional<QtnFrPlot>& plot = page().qtnFr) {
        qtnFr->setPlot(*plot);
    }
    // Connected once only; a second connection would deliver each view change and pointer move
    // twice.
    if (!linked_) {
        // The Qtn-Fr chart follows the depth charts' view and pointer.
        linked_ = true;
        ChartNavigator& navigator = tools->navigator();
        connect(&navigator, &ChartNavigator::viewChanged, qtnFr, &QtnFrChart::setDepthView);
        connect(&navigator, &ChartNavigator::pointerDepth, qtnFr, &QtnFrChart::setMarkedDepth);
    }
    // The signal tells only of later changes, so the view the navigator has now is handed over
    // directly.
    qtnFr->setDepthView(tools->navigator().view());
    // The empty entries say what the method takes without them.
    QString area = QStringLiteral("0.8 (assumed)");
    // The lines are matched by how they begin: "a = 0.75" gives the placeholder "0.75", the text
    // after the first four characters. Where several lines match, the last one decides.
    for (const std::string& line : results().used) {
        if (line.rfind("a = ", 0) == 0 && !choices().areaRatio) {
            area = QString::fromStdString(line.substr(4));
        } else if (line.rfind("qt = qc", 0) == 0) {
            area = QStringLiteral("not used: no u2");
        }
    }
    TxtAreaRatio->setPlaceholderText(area);
    // Wide enough for what the empty entries say.
    for (QLineEdit* entry : {TxtAreaRatio, TxtUnitWeight}) {
        // Measured from the placeholders, so this has to follow the lines that set them; three
        // average characters are added as room around the text.
        entry->setMinimumWidth(entry->fontMetrics().horizontalAdvance(entry->placeholderText()) +
                               entry->fontMetrics().averageCharWidth() * 3);
    }
    TxtAreaRatio->setText(numberText(choices().areaRatio));
    TxtUnitWeight->setText(numberText(choices().unitWeight));
}

// Both entries are checked whichever of them was left. The new values collect in a copy of the
// choices, and only when both have passed and something differs does the sounding get classified
// again.
void SbtScreen::takeEntries() {
    MethodChoices wanted = choices();
    // The value member is a reference into wanted: assigning to it in the loop changes wanted
    // itself, although the array is const.
    const struct {
        QLineEdit* entry;
        std::optional<double>& value;
        bool (*valid)(double);
        const char* what;
    } entries[] = {
        {TxtAreaRatio, wanted.areaRatio, IsAreaRatio,
         "The area ratio a needs a number above 0 and at most 1"},
        {TxtUnitWeight, wanted.unitWeight, IsUnitWeight,
         "The unit weight needs a number above 0 (kN/m\u00B3)"},
    };
    for (const auto& e : entries) {
        const QString text = e.entry->text().trimmed();
        const std::optional<double> value = ParseNumberText(text.toStdString());
        // An empty entry is allowed and means no choice. Any other text must read as a number and
        // then pass the check of its own entry.
        if (!text.isEmpty() && (!value || !e.valid(*value))) {
            // The entry goes back to what the results shown were made with.
            e.entry->setText(numberText(e.value));
            context_.desktop.showMessage(
                this, Message::Icon::Critical, Desktop::applicationTitle(),
                QString::fromUtf8(e.what) + QStringLiteral(", not '") + text + QLatin1Char('\''));
            return;
        }
        e.value = text.isEmpty() ? std::nullopt : value;
    }
    // Leaving an entry without changing it also ends up here, and must not cost another run. Two
    // empty values compare as equal.
    if (wanted.areaRatio == choices().areaRatio && wanted.unitWeight == choices().unitWeight) {
        return;
    }
    if (!classifyAgain(wanted)) {
        context_.desktop.showMessage(this, Message::Icon::Critical, Desktop::applicationTitle(),
                                     failure().value_or(QString()));
        pageShown();
    }
}

// The dialog opens only if TakeStatedWaterTable finds no depth. An empty result means that the
// user gave none.
std::optional<MethodChoices> SbtScreen::methodChoices() {
    MethodChoices choices;
    if (TakeStatedWaterTable(context_.ws, choices)) {
        return choices;
    }
    // Asked for, in the chart depth unit; OK stays refused until the entry reads as a depth.
    const QString unit =
        ShownUnits(context_.ws) == Units::English ? QStringLiteral("ft") : QStringLiteral("m");
    // The dialog lives on the stack and owns the widgets created below, so they go with it on
    // every return.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Dlg_WaterTable"));
    dialog.setWindowTitle(QStringLiteral("Water Table"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("The soil behaviour type needs the depth of the "
                                                "water table (") +
                                     unit + QStringLiteral("; negative above the ground):"),
                                 &dialog));
    auto* entry = new QLineEdit(QString::fromStdString(context_.ws.ProjGWT), &dialog);
    entry->setObjectName(QStringLiteral("TxtWaterDepth"));
    layout->addWidget(entry);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    std::optional<double> depth;
    // Runs at each change of the text and leaves its result in depth, which is read once the
    // dialog has closed. An unreadable text empties depth again, so an earlier good value cannot
    // linger.
    const auto read = [&] {
        // A depth below the surface reads as the project information's GWT does; a negative
        // number is water above the ground.
        QString text = entry->text().trimmed();
        // The sign is taken off before the text is read and put back on the result: "-1.5" is read
        // as "1.5" and the depth then negated.
        const bool above = text.startsWith(QLatin1Char('-'));
        if (above) {
            text.remove(0, 1);
        }
        depth = WaterTableDepth(text.toStdString(), ShownUnits(context_.ws));
        if (depth && above) {
            *depth = -*depth;
        }
        buttons->button(QDialogButtonBox::Ok)->setEnabled(depth.has_value());
    };
    // textChanged does not report the text the entry starts with, so one call here sets depth and
    // the OK button for the prefilled ProjGWT.
    read();
    QObject::connect(entry, &QLineEdit::textChanged, &dialog, read);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    context_.desktop.runModal(dialog);
    // Checking depth as well keeps an empty value from being passed on as "given".
    if (dialog.result() != QDialog::Accepted || !depth) {
        return std::nullopt;
    }
    choices.waterDepth = depth;
    choices.waterDepthSource = "given";
    return choices;
}

}  // namespace strativa
