#include "app/results/UVScreen.h"

#include <QFont>

#include "app/charts/ChartControl.h"
#include "app/pages/UVPage.h"
#include "app/results/ProjectStrip.h"
#include "app/results/ResultScreen.h"
#include "app/results/ResultTools.h"
#include "app/results/ToolbarButtons.h"
#include "app/shell/ConePicture.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/classification/methods/ZhangTumayMethod.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 13980;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
constexpr int kChartHeight = 6825;
constexpr int kStripTop = kChartTop + kChartHeight + 45;
constexpr int kImageWidth = 540;

ChartControl* indexChart(QWidget* parent, const char* name, int left, int width) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setDepthAxis(0);
    chart->setShowLegend(true);
    placeTwips(chart, left, kChartTop, width, kChartHeight);
    return chart;
}

}  // namespace

UVScreen::UVScreen(AppContext& context)
    : QWidget(nullptr),
      charts{indexChart(this, "ChartFX1", 120, 4530), indexChart(this, "ChartFX2", 4680, 4560),
             indexChart(this, "ChartFX3", 9270, 4530)},
      toolbar(new Toolbar(this, {BackButton(), PrintButton(), PdfButton(), ExitButton()})),
      resizer(nullptr),
      projectStrip(new ProjectStrip(this)),
      conePicture(new ConePicture(this)),
      context_(context) {
    setObjectName(QStringLiteral("Frm_UandV"));
    resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    placeTwips(toolbar, 0, 0, kClientWidth, kChartTop - 45);
    placeTwips(projectStrip, 120, kStripTop, kClientWidth - 240 - kImageWidth - 60,
               kClientHeight - kStripTop - 45);
    conePicture->setObjectName(QStringLiteral("Image1"));
    placeTwips(conePicture, kClientWidth - 120 - kImageWidth, kStripTop, kImageWidth,
               kClientHeight - kStripTop - 45);

    const Workspace& ws = context_.ws;
    resizer = BeginResultLoad(*this, *projectStrip, ws, QStringLiteral(" U and V Plot - File: "));
    context_.desktop.setWaitCursor();
    if ((failure_ = ClassifyForScreen(context_))) {
        return;
    }
    const MethodResults results = ZhangTumayResults(context_.grid, ws.GraphUnits);
    const PageSpec page = UVPage(ws, results);
    for (std::size_t k = 0; k < charts.size(); ++k) {
        ShowChart(*charts[k], page.charts[k], context_.counters);
    }
    context_.desktop.restoreCursor();
    loaded_ = true;
    tools = AttachResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                              ResultTools::Table::None, nullptr, context_.grid.NumLayers);
}

ChartLook UVScreen::look() const {
    return tools != nullptr ? tools->look() : ChartLook{};
}

}  // namespace strativa
