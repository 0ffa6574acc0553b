// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/pages/ChartPage.h"
#include "app/pages/PageDescription.h"
#include "app/pages/PageKind.h"
#include "app/results/ResultTools.h"
#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "app/widgets/Toolbar.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/classification/methods/MethodResults.h"

namespace strativa {

class ChartControl;
class ProjectStrip;
class Resizer;

// What every result screen is: charts side by side under the toolbar, the strip of project
// information beneath, the result tools around them, and the charts showing the page its
// page builder makes from the results. A result screen is a small subclass that gives its
// Design (and adds what only it has); the screen flow loads it as the registry creates it.
//
// Loading: the resizer sizes, the caption (the design's caption followed by the loaded
// file's name), the header boxes; for a page drawn from a classification, the hourglass and
// one run of the method; the charts filled from the page builder's description, the default
// pointer, the result tools. A sounding the method cannot classify leaves the screen
// unloaded, with the default pointer restored and the method's message in failure(); the
// screen flow shows the message and does not keep the screen.
class ResultScreen : public QWidget {
    Q_OBJECT

  public:
    // One chart of the design: its objectName and its place across, in twips.
    struct Chart {
        const char* name;
        int left;
        int width;
    };
    // The design of a result screen, in twips.
    struct Design {
        const char* objectName;  // the screen's documented name, e.g. "Frm_CPTData"
        const char* pageKey;     // its page builder: the key of a PageKinds() row
        QString caption;         // the caption before the loaded file's name
        int clientWidth;
        int clientHeight;
        int chartTop;
        int chartHeight;
        std::vector<Chart> charts;
        QRect strip;  // the strip of project information
        std::vector<ToolbarButton> buttons;
        ResultTools::Table table = ResultTools::Table::None;
        // The profile draws the readings as cleaned when it loads.
        bool cleansReadings = false;
    };

    ResultScreen(AppContext& context, const Design& design);
    ~ResultScreen() override;

    // Loads the screen as described above, with the classification method of `methodKey`
    // (empty: the first method of the method table) for a page drawn from a classification.
    // Returns loaded().
    bool load(std::string_view methodKey = {});

    bool loaded() const { return loaded_; }
    const std::optional<QString>& failure() const { return failure_; }

    // Its page builder, the results the screen shows (empty for a page drawn from the
    // readings alone), and the look its charts have now: "Print All" and "Save PDF" draw
    // their page from these.
    const PageKind& pageKind() const { return kind_; }
    const MethodResults& results() const { return results_; }
    ChartLook look() const;
    std::unique_ptr<ChartPage> printedPage() const;

    std::vector<ChartControl*> charts;
    Toolbar* toolbar;
    Resizer* resizer = nullptr;
    ProjectStrip* projectStrip;
    ResultTools* tools = nullptr;

    // What a result screen's toolbar key asks for: Back, Next (Classify Soil), NextUV (Plot
    // U & V), Print, Pdf, SaveReport or Exit; nothing for a key of a drop-down entry or one
    // the screen handles itself.
    static std::optional<Intent> ToolbarIntent(const QString& key);

  signals:
    // The toolbar keys above and Help (F1).
    void intent(strativa::Intent what);

  protected:
    // The choices the screen's method needs beyond the sounding (a water table), asked for
    // where needed; nullopt when the user declined, which leaves the screen unloaded.
    virtual std::optional<MethodChoices> methodChoices() { return MethodChoices{}; }

    // Runs the method again with `choices` and shows its results in place of those shown (the
    // project strip, the charts, the page printed; an open table closes). When the method fails
    // it returns false with the reason in failure(), and what is shown stays as it was.
    bool classifyAgain(const MethodChoices& choices);
    // The choices the results shown were made with, and the page they make.
    const MethodChoices& choices() const { return choices_; }
    const PageDescription& page() const { return page_; }
    // Called whenever the screen has shown a page, once its tools exist: for what only a
    // screen of its kind shows of the page.
    virtual void pageShown() {}

    AppContext& context_;

  private:
    const Design& design_;
    const PageKind& kind_;
    // Runs the method (when the page is drawn from one) and fills the charts from the page.
    bool showResults(const MethodChoices& choices);

    MethodResults results_;
    MethodChoices choices_;
    std::string methodKey_;
    PageDescription page_;
    ChartControl* stackable_ = nullptr;
    bool loaded_ = false;
    std::optional<QString> failure_;
};

}  // namespace strativa
