#pragma once

#include <QWidget>
#include <array>

#include "app/results/ResultScreen.h"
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
class ProfileScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ProfileScreen(AppContext& context);

    // The key of its page builder, and the look its charts have now: the page "Print All"
    // prints is drawn from the results with it.
    static constexpr const char* kPageKey = "profile";
    ChartLook look() const;

    std::array<ChartControl*, 3> charts;
    Toolbar* toolbar;
    Resizer* resizer;
    ProjectStrip* projectStrip;
    ResultTools* tools = nullptr;

  signals:
    // Back, Next (Classify Soil), NextUV (Plot U & V), Print, Pdf, Exit.
    void intent(strativa::Intent what);

  private:
    AppContext& context_;
};

}  // namespace strativa
