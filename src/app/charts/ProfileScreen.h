#pragma once

#include <QWidget>
#include <array>

#include "app/charts/ResultScreen.h"
#include "app/shell/AppContext.h"

namespace strativa {

class ChartControl;
struct ChartPlot;
class ProjectStrip;
class Resizer;
class Toolbar;

// The CPT data profile screen: the cleaned sounding as three charts against depth (tip
// resistance ChartFX1, sleeve resistance ChartFX2, friction ratio ChartFX3) above the strip
// of project information. Its load sequence runs in the constructor: resizer sizes, caption,
// header boxes, cleaning of the sounding, hourglass, the three plots, default pointer.
// Toolbar keys: "Back", "Next" (classification), "Next2" (U and V), "Print", "Pdf", "Exit".
class ProfileScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ProfileScreen(AppContext& context);

    // The page "Print All" prints: the count and the charts.
    ReportPage reportPage();

    std::array<ChartControl*, 3> charts;
    Toolbar* toolbar;
    Resizer* resizer;
    ProjectStrip* projectStrip;

  signals:
    // Back, Next (Classify Soil), NextUV (Plot U & V), Print, Pdf, Exit.
    void intent(strativa::Intent what);

  private:
    std::array<ChartPlot, 3> plots() const;

    AppContext& context_;
};

}  // namespace strativa
