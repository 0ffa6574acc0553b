// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/SbtScreen.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/results/ToolbarButtons.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/conversion/WaterTableDepth.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 15360;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
constexpr int kChartHeight = 6825;
constexpr int kStripTop = kChartTop + kChartHeight + 45;
constexpr int kChartWidth = 3780;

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
                   {"ChartFX4", 120 + 3 * kChartWidth, kChartWidth}},
        .strip = QRect(120, kStripTop, kClientWidth - 240, kClientHeight - kStripTop - 45),
        .buttons = {BackButton(), PrintButton(), PdfButton(), ExitButton()},
        .table = ResultTools::Table::Method};
    return kDesign;
}

}  // namespace

SbtScreen::SbtScreen(AppContext& context) : ResultScreen(context, design()) {}

std::optional<MethodChoices> SbtScreen::methodChoices() {
    MethodChoices choices;
    if (TakeStatedWaterTable(context_.ws, choices)) {
        return choices;
    }
    // Asked for, in the chart depth unit; OK stays refused until the entry reads as a depth.
    const QString unit =
        ShownUnits(context_.ws) == Units::English ? QStringLiteral("ft") : QStringLiteral("m");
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
    const auto read = [&] {
        // A depth below the surface reads as the project information's GWT does; a negative
        // number is water above the ground.
        QString text = entry->text().trimmed();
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
    read();
    QObject::connect(entry, &QLineEdit::textChanged, &dialog, read);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    context_.desktop.runModal(dialog);
    if (dialog.result() != QDialog::Accepted || !depth) {
        return std::nullopt;
    }
    choices.waterDepth = depth;
    choices.waterDepthSource = "given";
    return choices;
}

}  // namespace strativa
