#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "app/results/ResultScreen.h"
#include "app/shell/AppContext.h"

namespace strativa {

class ChartControl;
class ProjectStrip;
class Resizer;
class Toolbar;

// The U and V screen: the soil classification index U (ChartFX1), the soil in-situ state
// index V (ChartFX2) and both together (ChartFX3) against depth, above the strip of project
// information. Its load sequence runs in the constructor: resizer sizes, caption, header
// boxes, hourglass, the classification engine, the three chart fills, default pointer.
// Toolbar keys: "Back", "Print", "Pdf", "Exit".
//
// A sounding the engine cannot classify leaves the screen unloaded, with the default pointer
// restored and the engine's message in failure(); the screen flow shows the message and does
// not keep the screen.
class UVScreen : public QWidget {
    Q_OBJECT

  public:
    explicit UVScreen(AppContext& context);

    bool loaded() const { return loaded_; }
    const std::optional<QString>& failure() const { return failure_; }

    // The key of its page builder, and the look its charts have now: the page "Print All"
    // prints is drawn from the results with it.
    static constexpr const char* kPageKey = "uv";
    ChartLook look() const;

    std::array<ChartControl*, 3> charts;
    Toolbar* toolbar;
    Resizer* resizer;
    ProjectStrip* projectStrip;
    ResultTools* tools = nullptr;
    QWidget* conePicture;

  signals:
    // Back, Print, Pdf, Exit.
    void intent(strativa::Intent what);

  private:
    AppContext& context_;
    bool loaded_ = false;
    std::optional<QString> failure_;
};

}  // namespace strativa
