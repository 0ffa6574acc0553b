#include "app/results/ProfileScreen.h"

#include <QLineEdit>

#include "app/charts/ChartControl.h"
#include "app/pages/ProfilePage.h"
#include "app/results/ProjectStrip.h"
#include "app/results/ResultScreen.h"
#include "app/results/ResultTools.h"
#include "app/results/ToolbarButtons.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "engine/conversion/SoundingCleaning.h"

namespace strativa {

namespace {

constexpr int kClientWidth = 11880;
constexpr int kClientHeight = 8235;
constexpr int kChartTop = 600;
constexpr int kChartHeight = 6828;
constexpr int kStripTop = kChartTop + kChartHeight + 45;

ChartControl* profileChart(QWidget* parent, const char* name, int left, int width) {
    auto* chart = new ChartControl(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setDepthAxis(0);
    placeTwips(chart, left, kChartTop, width, kChartHeight);
    return chart;
}

}  // namespace

ProfileScreen::ProfileScreen(AppContext& context)
    : QWidget(nullptr),
      charts{profileChart(this, "ChartFX1", 96, 4056),
             profileChart(this, "ChartFX2", 96 + 4056, 3816),
             profileChart(this, "ChartFX3", 96 + 4056 + 3816, 3816)},
      toolbar(new Toolbar(this, {BackButton(), ClassifyButton(), UandVButton(), PrintButton(),
                                 PdfButton(), ExitButton()})),
      resizer(nullptr),
      projectStrip(new ProjectStrip(this)),
      context_(context) {
    setObjectName(QStringLiteral("Frm_CPTData"));
    resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    placeTwips(toolbar, 0, 0, kClientWidth, kChartTop - 45);
    placeTwips(projectStrip, 96, kStripTop, kClientWidth - 2 * 96, kClientHeight - kStripTop - 45);

    Workspace& ws = context_.ws;
    resizer = BeginResultLoad(*this, *projectStrip, ws, QStringLiteral("CPT Data -  File:  "));
    CleanSounding(ws);
    context_.desktop.setWaitCursor();
    const PageSpec page = ProfilePage(ws);
    for (std::size_t k = 0; k < charts.size(); ++k) {
        ShowChart(*charts[k], page.charts[k], context_.counters);
    }
    context_.desktop.restoreCursor();
    tools = AttachResultTools(*this, context_, *toolbar, {charts.begin(), charts.end()},
                              ResultTools::Table::Readings, nullptr, ws.NumPoints);
}

ChartLook ProfileScreen::look() const {
    return tools != nullptr ? tools->look() : ChartLook{};
}

}  // namespace strativa
