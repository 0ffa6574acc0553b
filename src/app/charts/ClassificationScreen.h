#pragma once

#include <QWidget>
#include <array>

#include "app/charts/ResultScreen.h"
#include "app/shell/AppContext.h"

class QLabel;

namespace strativa {

class ChartControl;
class ProjectStrip;
class Resizer;
class Toolbar;

// The soil classification screen: the cone profile panels of the layer values (charts
// 0 tip, 1 sleeve, 2 ratio: ChartFX_0 to _2) beside the soil-type probability chart (3), the
// heading (Label1) and the strip of project information. Its load sequence runs in the
// constructor: resizer sizes, caption, header boxes, hourglass, the classification engine,
// the four plots, default pointer. Toolbar keys: "Back", "Print", "Pdf", "Exit".
//
// A sounding the engine cannot classify shows the engine's message (critical icon) with the
// default pointer restored, and the screen is not kept: open() is the way in.
class ClassificationScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ClassificationScreen(AppContext& context);

    // Shows the screen, creating and loading it when it does not exist and only bringing it
    // forward when it does. Returns nullptr, with the screen destroyed again, when the
    // sounding cannot be classified.
    static ClassificationScreen* open(AppContext& context);

    // True when the load sequence classified the sounding.
    bool loaded() const { return loaded_; }

    // Fills the soil-type probability chart from the depth grid, deepest layer first. Stops
    // silently at its first run-time error.
    void SoilPlot(ChartControl& ChartSoil);

    // The page "Print All" prints: the count and the charts, each chart prepared for
    // printing first.
    ReportPage reportPage();

    std::array<ChartControl*, 4> charts;
    QLabel* heading;
    Toolbar* toolbar;
    Resizer* resizer;
    ProjectStrip* projectStrip;

  private:
    void onToolbar(const QString& key);

    AppContext& context_;
    bool loaded_ = false;
};

}  // namespace strativa
