// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/ResultScreen.h"

#include <utility>

#include "app/results/ProjectStrip.h"
#include "app/shell/Resizer.h"
#include "app/shell/Twips.h"
#include "app/widgets/ChartControl.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/conversion/SoundingCleaning.h"

namespace strativa {

namespace {

// The resizer of a result screen whose controls stand at their design geometry: it scales
// them from there, and is given 0.8 × the screen's width and 0.8 × its height, in twips.
Resizer* attachResizer(QWidget& form) {
    // The form's current size is taken as the design size, so this must run before ResultTools
    // fits the window.
    auto* resizer = new Resizer(&form, form.size());
    resizer->setObjectName(QStringLiteral("ReSize1"));
    resizer->capture();
    resizer->setMinimumWidthTwips(0.8 * (form.width() * twipsPerPixelX(form)));
    resizer->setMinimumHeightTwips(0.8 * (form.height() * twipsPerPixelY(form)));
    return resizer;
}

// The toolbar's height above the charts, in twips.
constexpr int kToolbarHeight = 555;

}  // namespace

// design_ and kind_ are references, so the Design must outlive the screen, and its pageKey must
// name an existing page kind because the lookup's result is dereferenced at once.
ResultScreen::ResultScreen(AppContext& context, const Design& design)
    : QWidget(nullptr), context_(context), design_(design), kind_(*FindPageKind(design.pageKey)) {
    setObjectName(QString::fromLatin1(design.objectName));
    resize(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
    for (const Chart& place : design.charts) {
        auto* chart = new ChartControl(this);
        chart->setObjectName(QString::fromLatin1(place.name));
        placeTwips(chart, place.left, design.chartTop, place.width, design.chartHeight);
        charts.push_back(chart);
    }
    toolbar = new Toolbar(this, design.buttons);
    placeTwips(toolbar, 0, 0, design.clientWidth, kToolbarHeight);
    projectStrip = new ProjectStrip(this);
    placeTwips(projectStrip, design.strip.x(), design.strip.y(), design.strip.width(),
               design.strip.height());
}

ResultScreen::~ResultScreen() = default;

// The order matters: the strip is filled before showUsed can replace its GWT text, and the
// readings are cleaned before the method runs. An early return leaves loaded_ false and tools
// null.
bool ResultScreen::load(std::string_view methodKey) {
    Workspace& ws = context_.ws;
    resizer = attachResizer(*this);
    setWindowTitle(design_.caption + QString::fromStdString(ws.LoadedFileName));
    projectStrip->show(ws);
    if (design_.cleansReadings) {
        // The copy must come first, because CleanSounding changes ws in place and showResults
        // passes both versions to the method.
        context_.asRead = ws;
        CleanSounding(ws);
    }
    std::optional<MethodChoices> choices;
    // The && keeps a page of the readings alone from asking for choices; for a classified page,
    // nullopt means the user declined.
    if (kind_.classified && !(choices = methodChoices())) {
        failure_ = QStringLiteral("The soil behaviour type needs the depth of the water table");
        return false;
    }
    // Kept as an own string, since classifyAgain runs the method again long after the caller's
    // view may be gone.
    methodKey_ = std::string(methodKey);
    if (!showResults(choices.value_or(MethodChoices{}))) {
        return false;
    }
    loaded_ = true;

    // The tools come last because they need the stackable chart and point count found by
    // showResults. They get the address of results_, so a table opened after classifyAgain reads
    // the new results.
    tools = new ResultTools(*this, context_, *toolbar, charts, design_.table, stackable_,
                            page_.charts.empty() ? 0 : page_.charts.front().points, &results_);
    connect(toolbar, &Toolbar::buttonClicked, this, [this](const QString& key) {
        // Keys without an intent, such as "Table", are left to the connection ResultTools makes to
        // the same signal.
        if (const std::optional<Intent> what = ToolbarIntent(key)) {
            emit intent(*what);
        }
    });
    connect(tools, &ResultTools::intent, this, &ResultScreen::intent);
    pageShown();
    return true;
}

bool ResultScreen::showResults(const MethodChoices& choices) {
    Workspace& ws = context_.ws;
    context_.desktop.setWaitCursor();
    if (kind_.classified) {
        // A method fixed by the page kind wins over the key given to load; with neither, the first
        // row of the method table is used.
        const std::string_view key = kind_.method != nullptr ? std::string_view(kind_.method)
                                     : methodKey_.empty()    ? ClassificationMethods().front().key
                                                             : std::string_view(methodKey_);
        // The profile cleaned the readings in place and kept them as read beside. The results
        // shown stay as they were when the method fails.
        MethodResults results;
        const ClassifyOutcome outcome = RunMethod(key, {context_.asRead, &ws, choices}, results);
        if (!outcome.ok()) {
            context_.desktop.restoreCursor();
            failure_ = QString::fromStdString(outcome.message);
            return false;
        }
        results_ = std::move(results);
        choices_ = choices;
        if (!results_.used.empty()) {
            projectStrip->showUsed(results_.used);
        }
        // The rest of the program (the layer table) reads the layers of the app's grid.
        if (kind_.method == nullptr) {
            // A page kind with a fixed method leaves the shared grid as it was.
            context_.grid = results_.grid;
        }
    }
    page_ = kind_.build(ws, results_);
    stackable_ = nullptr;
    // Charts and page entries are paired by index up to the shorter list. If several entries are
    // stackable, the last one is kept.
    for (std::size_t k = 0; k < charts.size() && k < page_.charts.size(); ++k) {
        ShowChart(*charts[k], page_.charts[k], context_.counters);
        if (page_.charts[k].stackable) {
            stackable_ = charts[k];
        }
    }
    context_.desktop.restoreCursor();
    return true;
}

// Before a successful load this returns false without running the method.
bool ResultScreen::classifyAgain(const MethodChoices& choices) {
    if (!loaded_ || !showResults(choices)) {
        return false;
    }
    failure_.reset();
    // An open table shows the rows of the results before.
    if (tools->table() != nullptr) {
        // Closing also deletes the dialog, as openTable sets WA_DeleteOnClose.
        tools->table()->close();
    }
    pageShown();
    return true;
}

ChartLook ResultScreen::look() const {
    return tools != nullptr ? tools->look() : ChartLook{};
}

std::unique_ptr<ChartPage> ResultScreen::printedPage() const {
    // Built afresh from the current workspace and results, with the look the toggles have now.
    return std::make_unique<ChartPage>(kind_.build(context_.ws, results_), look());
}

std::optional<Intent> ResultScreen::ToolbarIntent(const QString& key) {
    // "Report" must match ResultTools::kReportKey, whose button gets its effect through this
    // table.
    static const std::pair<const char*, Intent::Kind> kKeys[] = {
        {"Back", Intent::Back},   {"Next", Intent::Next},         {"Next2", Intent::NextUV},
        {"Print", Intent::Print}, {"Pdf", Intent::Pdf},           {"Report", Intent::SaveReport},
        {"Exit", Intent::Exit},   {"Robertson", Intent::NextSbt},
    };
    for (const auto& [name, kind] : kKeys) {
        if (key == QLatin1String(name)) {
            return Intent(kind);
        }
    }
    return std::nullopt;
}

}  // namespace strativa
