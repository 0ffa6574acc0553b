#pragma once

#include <QWidget>

#include "app/charts/ResultScreen.h"
#include "app/shell/AppContext.h"

namespace strativa {

class ChartControl;
class ProjectStrip;
class Resizer;
class Toolbar;

// The CPT data profile screen: the cleaned sounding as three charts against depth (tip
// resistance ChartFX1, sleeve resistance ChartFX2, friction ratio ChartFX3) above the strip
// of project information. Its load sequence runs in the constructor: resizer sizes, caption,
// header boxes, cleaning of the sounding, hourglass, the three plots, default pointer.
// Toolbar keys: "Back", "Next" (classification), "Next2" (U and V), "Print", "Pdf", "Exit".
class Frm_CPTData : public QWidget {
    Q_OBJECT

  public:
    explicit Frm_CPTData(AppContext& context);

    // The three plot routines; each stops silently at its first run-time error.
    void TipPlot();
    void SleevePlot();
    void Ratioplot();

    // The page "Print All" prints: the count and the charts.
    ReportPage reportPage();

    ChartControl* ChartFX1;
    ChartControl* ChartFX2;
    ChartControl* ChartFX3;
    Toolbar* Toolbar1;
    Resizer* ReSize1;
    ProjectStrip* Strip;

  private:
    void onToolbar(const QString& key);
    void plotSounding(ChartControl& chart, const OneBasedArray<float>& quantity);

    AppContext& context_;
};

}  // namespace strativa
