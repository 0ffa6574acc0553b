#include "app/results/ClassificationScreen.h"

#include <QFont>
#include <QLabel>

#include "app/charts/ChartControl.h"
#include "app/pages/ClassificationPage.h"
#include "app/results/ProjectStrip.h"
#include "app/results/ResultScreen.h"
#include "app/results/ResultTools.h"
#include "app/results/ToolbarButtons.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/classification/methods/ZhangTumayMethod.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 14400;
constexpr int kClientHeight = 8280;
constexpr int kMargin = 120;
constexpr int kHeadingTop = 600;
constexpr int kChartTop = 960;
constexpr int kChartHeight = 6300;
constexpr int kPanelWidth = 3240;
constexpr int kProbabilityWidth = kClientWidth - 2 * kMargin - 3 * kPanelWidth;
constexpr int kStripTop = kChartTop + kChartHeight + 60;

ChartControl* chart(QWidget* parent, int index) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QStringLiteral("ChartFX_%1").arg(index));
    const bool probability = index == 3;
    chart->setDepthAxis(probability ? 2 : 0);
    chart->setShowLegend(true);
    const int left = kMargin + index * kPanelWidth;
    placeTwips(chart, left, kChartTop, probability ? kProbabilityWidth : kPanelWidth, kChartHeight);
    return chart;
}

}  // namespace

ClassificationScreen::ClassificationScreen(AppContext& context)
    : QWidget(nullptr),
      charts{chart(this, 0), chart(this, 1), chart(this, 2), chart(this, 3)},
      heading(new QLabel(QStringLiteral("Classification using: Zhang & Tumay (1999)"), this)),
      toolbar(new Toolbar(this, {BackButton(), PrintButton(), PdfButton(), ExitButton()})),
      resizer(nullptr),
      projectStrip(new ProjectStrip(this)),
      context_(context) {
    setObjectName(QStringLiteral("Frm_Tumay01"));
    resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    placeTwips(toolbar, 0, 0, kClientWidth, kHeadingTop - 45);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont headingFont(QStringLiteral("Arial"), 11);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    placeTwips(heading, kMargin, kHeadingTop, kClientWidth - 2 * kMargin, kChartTop - kHeadingTop);
    placeTwips(projectStrip, kMargin, kStripTop, kClientWidth - 2 * kMargin,
               kClientHeight - kStripTop - 60);

    const Workspace& ws = context_.ws;
    resizer =
        BeginResultLoad(*this, *projectStrip, ws,
                        QStringLiteral(" Classification using: Zhang & Tumay (1999) - File: "));
    context_.desktop.setWaitCursor();
    if ((failure_ = ClassifyForScreen(context_))) {
        return;
    }
    const MethodResults results = ZhangTumayResults(context_.grid, ws.GraphUnits);
    const PageSpec page = ClassificationPage(ws, results);
    for (std::size_t k = 0; k < charts.size(); ++k) {
        ShowChart(*charts[k], page.charts[k], context_.counters);
    }
    context_.desktop.restoreCursor();
    loaded_ = true;
    tools = AttachResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                              ResultTools::Table::Layers, charts[3], context_.grid.NumLayers);
}

ChartLook ClassificationScreen::look() const {
    return tools != nullptr ? tools->look() : ChartLook{};
}

}  // namespace strativa
