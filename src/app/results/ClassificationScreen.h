#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "app/results/ResultScreen.h"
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
// A sounding the engine cannot classify leaves the screen unloaded, with the default pointer
// restored and the engine's message in failure(); the screen flow shows the message and does
// not keep the screen.
class ClassificationScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ClassificationScreen(AppContext& context);

    // True when the load sequence classified the sounding.
    bool loaded() const { return loaded_; }
    const std::optional<QString>& failure() const { return failure_; }

    // The key of its page builder, and the look its charts have now: the page "Print All"
    // prints is drawn from the results with it.
    static constexpr const char* kPageKey = "classification";
    ChartLook look() const;

    std::array<ChartControl*, 4> charts;
    QLabel* heading;
    Toolbar* toolbar;
    Resizer* resizer;
    ProjectStrip* projectStrip;
    ResultTools* tools = nullptr;

  signals:
    // Back, Print, Pdf, Exit.
    void intent(strativa::Intent what);

  private:
    AppContext& context_;
    bool loaded_ = false;
    std::optional<QString> failure_;
};

}  // namespace strativa
