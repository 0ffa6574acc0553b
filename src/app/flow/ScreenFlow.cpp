#include "app/flow/ScreenFlow.h"

#include <vector>

#include "app/intake/ConeFactorsDialog.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/intake/RawFileViewer.h"
#include "app/pages/ChartPage.h"
#include "app/pages/PageLook.h"
#include "app/pages/SoundingReport.h"
#include "app/print/ReportPage.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/AboutDialog.h"
#include "app/shell/HelpDialog.h"
#include "app/shell/SplashScreen.h"
#include "engine/classification/methods/ZhangTumayMethod.h"

namespace strativa {

namespace {

// What the flow does with a screen. Show brings it forward (creating it when needed), Hide
// keeps it but out of sight, Close destroys it so that its next use starts again from its
// design state, Modal shows it modal and returns once it is closed. Open shows a screen that
// loads something (a classification): an existing one that loaded is only brought forward;
// otherwise a fresh one is created, and when its load fails its message is shown over the
// screen the intent came from and it is closed again. Reopen is Open on a fresh screen every
// time (the raw file viewer, whose file may have changed).
// Print and SavePdf act on the page of a result screen, SaveReport on the three pages of the
// sounding (result screens that are not open are built hidden for it and closed again).
enum class Op {
    Show,
    Hide,
    Close,
    Modal,
    Open,
    Reopen,
    Print,
    SavePdf,
    SaveReport,
    RestorePointer,
    Quit,
};

struct Step {
    Op op;
    ScreenId screen = ScreenId::Splash;
};

struct Transition {
    ScreenId from;
    Intent intent;
    std::vector<Step> steps;
};

Step Show(ScreenId screen) {
    return {Op::Show, screen};
}
Step Hide(ScreenId screen) {
    return {Op::Hide, screen};
}
Step Close(ScreenId screen) {
    return {Op::Close, screen};
}
Step Modal(ScreenId screen) {
    return {Op::Modal, screen};
}
Step Open(ScreenId screen) {
    return {Op::Open, screen};
}
Step Reopen(ScreenId screen) {
    return {Op::Reopen, screen};
}
Step Print(ScreenId screen) {
    return {Op::Print, screen};
}
Step SavePdf(ScreenId screen) {
    return {Op::SavePdf, screen};
}
Step SaveReport() {
    return {Op::SaveReport};
}
Step RestorePointer() {
    return {Op::RestorePointer};
}
Step Quit() {
    return {Op::Quit};
}

// The navigation of the program. Exit on any result screen closes every result screen, so no
// classification is left behind; Cancel on the project information goes back to the start
// and closes the result screens too, since a new file may be loaded in other units.
const std::vector<Transition>& Transitions() {
    using enum ScreenId;
    // clang-format off
    static const std::vector<Transition> table = {
        // from          intent                    then
        {Splash,         Intent::Dismissed,        {Close(Splash), Show(OpenFile), RestorePointer()}},

        {OpenFile,       Intent::View,             {Reopen(Viewer)}},
        {OpenFile,       Intent::Next,             {Show(ProjectInfo)}},
        {OpenFile,       Intent::About,            {Modal(About)}},
        {OpenFile,       Intent::Help,             {Modal(Help)}},
        {OpenFile,       Intent::Exit,             {Close(OpenFile), Quit()}},
        {About,          Intent::Closed,           {Close(About)}},
        {Help,           Intent::Closed,           {Close(Help)}},

        {ProjectInfo,    Intent::Confirmed,        {Show(Profile), Close(OpenFile)}},
        {ProjectInfo,    Intent::NeedsConeFactors, {Modal(ConeFactors), Close(OpenFile)}},
        {ProjectInfo,    Intent::Cancelled,        {Close(Classification), Close(UV), Close(Profile),
                                                    Close(ProjectInfo), Show(OpenFile)}},
        {ConeFactors,    Intent::Confirmed,        {Close(ConeFactors), Hide(ProjectInfo),
                                                    Close(OpenFile), Show(Profile)}},
        {ConeFactors,    Intent::Cancelled,        {Close(ConeFactors)}},

        {Profile,        Intent::Back,             {Close(Profile), Show(ProjectInfo)}},
        {Profile,        Intent::Next,             {Open(Classification)}},
        {Profile,        Intent::NextUV,           {Open(UV)}},
        {Profile,        Intent::Print,            {Print(Profile)}},
        {Profile,        Intent::Pdf,              {SavePdf(Profile)}},
        {Profile,        Intent::SaveReport,       {SaveReport()}},
        {Profile,        Intent::Help,             {Modal(Help)}},
        {Profile,        Intent::Exit,             {Close(Profile), Quit()}},

        {Classification, Intent::Back,             {Close(Classification)}},
        {Classification, Intent::Print,            {Print(Classification)}},
        {Classification, Intent::Pdf,              {SavePdf(Classification)}},
        {Classification, Intent::SaveReport,       {SaveReport()}},
        {Classification, Intent::Help,             {Modal(Help)}},
        {Classification, Intent::Exit,             {Close(Classification), Close(Profile), Close(UV),
                                                    Quit()}},

        {UV,             Intent::Back,             {Close(UV)}},
        {UV,             Intent::Print,            {Print(UV)}},
        {UV,             Intent::Pdf,              {SavePdf(UV)}},
        {UV,             Intent::SaveReport,       {SaveReport()}},
        {UV,             Intent::Help,             {Modal(Help)}},
        {UV,             Intent::Exit,             {Close(UV), Close(Profile), Close(Classification),
                                                    Quit()}},
    };
    // clang-format on
    return table;
}

constexpr ScreenId kAllScreens[] = {
    ScreenId::Splash,         ScreenId::OpenFile, ScreenId::Viewer, ScreenId::ProjectInfo,
    ScreenId::ConeFactors,    ScreenId::About,    ScreenId::Help,   ScreenId::Profile,
    ScreenId::Classification, ScreenId::UV,
};

// Calls f.operator()<T>() with the screen class T of `id`.
template <class F>
void WithScreenClass(ScreenId id, F&& f) {
    switch (id) {
        case ScreenId::Splash:
            return f.template operator()<SplashScreen>();
        case ScreenId::OpenFile:
            return f.template operator()<OpenFileScreen>();
        case ScreenId::Viewer:
            return f.template operator()<RawFileViewer>();
        case ScreenId::ProjectInfo:
            return f.template operator()<ProjectInfoScreen>();
        case ScreenId::ConeFactors:
            return f.template operator()<ConeFactorsDialog>();
        case ScreenId::About:
            return f.template operator()<AboutDialog>();
        case ScreenId::Help:
            return f.template operator()<HelpDialog>();
        case ScreenId::Profile:
            return f.template operator()<ProfileScreen>();
        case ScreenId::Classification:
            return f.template operator()<ClassificationScreen>();
        case ScreenId::UV:
            return f.template operator()<UVScreen>();
    }
}

template <class T>
concept LoadingScreen = requires(const T& screen) {
    screen.loaded();
};

template <class T>
concept ReportingFailure = requires(const T& screen) {
    *screen.failure();
};

template <class T>
concept PrintingScreen = requires(const T& screen) {
    T::kPageKey;
    screen.look();
};

template <class T>
concept ModalScreen = std::derived_from<T, QDialog>;

template <class T>
concept ScreenWithIntents = requires {
    &T::intent;
};

}  // namespace

ScreenFlow::ScreenFlow(AppContext& context, Screens& screens)
    : context_(context), screens_(screens) {
    screens_.setOnCreated(
        [this](std::type_index type, QWidget& screen) { connectScreen(type, screen); });
}

ScreenFlow::~ScreenFlow() {
    screens_.setOnCreated(nullptr);
}

QWidget& ScreenFlow::start(QStringList arguments) {
    Screens& screens = screens_;
    if (!arguments.isEmpty() && arguments.front() == QLatin1String("--")) {
        arguments.removeFirst();
    }
    if (arguments.isEmpty() || arguments.front().isEmpty()) {
        screens.get<SplashScreen>();
        screens.get<OpenFileScreen>();
        return screens.show<SplashScreen>();
    }
    OpenFileScreen& screen = screens.show<OpenFileScreen>();
    screen.loadChosenFile(arguments.front());
    return screen;
}

void ScreenFlow::connectScreen(std::type_index type, QWidget& screen) {
    for (const ScreenId id : kAllScreens) {
        WithScreenClass(id, [&]<class T>() {
            if constexpr (ScreenWithIntents<T>) {
                if (type == typeid(T)) {
                    connect(static_cast<T*>(&screen), &T::intent, this,
                            [this, id](Intent intent) { handle(id, intent); });
                }
            }
        });
    }
}

void ScreenFlow::saveReport(QWidget* origin) {
    // An open result screen gives its page the look its charts have; the others the look
    // they would open with.
    const auto look = [this](const PageKind& kind, const PageSpec& spec) {
        std::optional<ChartLook> shown;
        for (const ScreenId id : kAllScreens) {
            WithScreenClass(id, [&]<class T>() {
                if constexpr (PrintingScreen<T>) {
                    const T* screen = screens_.find<T>();
                    bool ready = screen != nullptr && kind.key == std::string_view(T::kPageKey);
                    if constexpr (LoadingScreen<T>) {
                        ready = ready && screen->loaded();
                    }
                    if (ready) {
                        shown = screen->look();
                    }
                }
            });
        }
        return shown.value_or(OpeningLook(context_.ws, spec.charts.front().points));
    };
    const SoundingReport report(context_.ws, look);
    if (!report.ok()) {
        context_.desktop.showMessage(origin, Message::Icon::Critical, Desktop::applicationTitle(),
                                     report.failure().value_or(QString()));
        return;
    }
    SaveReportPdf(context_.desktop, origin, context_.ws, report.pages(),
                  QStringLiteral("Save Report"), QStringLiteral("-report"));
}

void ScreenFlow::handle(ScreenId from, Intent intent) {
    Screens& screens = screens_;
    Desktop& desktop = context_.desktop;
    QWidget* origin = nullptr;
    WithScreenClass(from, [&]<class T>() { origin = screens.find<T>(); });

    for (const Transition& row : Transitions()) {
        if (row.from != from || row.intent != intent) {
            continue;
        }
        for (const Step& step : row.steps) {
            WithScreenClass(step.screen, [&]<class T>() {
                switch (step.op) {
                    case Op::Show:
                        screens.show<T>();
                        break;
                    case Op::Hide:
                        if (T* screen = screens.find<T>()) {
                            screen->hide();
                        }
                        break;
                    case Op::Close:
                        screens.destroy<T>();
                        break;
                    case Op::Modal:
                        if constexpr (ModalScreen<T>) {
                            desktop.runModal(screens.get<T>());
                        }
                        break;
                    case Op::Reopen:
                        screens.destroy<T>();
                        [[fallthrough]];
                    case Op::Open:
                        if constexpr (LoadingScreen<T>) {
                            if (T* existing = screens.find<T>(); existing && existing->loaded()) {
                                screens.show<T>();
                                break;
                            }
                            screens.destroy<T>();
                            const T& screen = screens.get<T>();
                            if (screen.loaded()) {
                                screens.show<T>();
                                break;
                            }
                            if constexpr (ReportingFailure<T>) {
                                desktop.showMessage(origin, Message::Icon::Critical,
                                                    Desktop::applicationTitle(), *screen.failure());
                            }
                            screens.destroy<T>();
                        }
                        break;
                    case Op::Print:
                    case Op::SavePdf:
                        if constexpr (PrintingScreen<T>) {
                            if (T* screen = screens.find<T>()) {
                                // The page is drawn from the results the screen shows, with
                                // the look its charts have.
                                const ChartPage drawn(
                                    FindPageKind(T::kPageKey)
                                        ->build(context_.ws,
                                                ZhangTumayResults(context_.grid,
                                                                  context_.ws.GraphUnits)),
                                    screen->look());
                                const ReportPage page = drawn.page();
                                if (step.op == Op::Print) {
                                    PrintReport(desktop, screen, context_.ws, page.count,
                                                page.charts);
                                } else {
                                    SaveReportPdf(desktop, screen, context_.ws, page.count,
                                                  page.charts);
                                }
                            }
                        }
                        break;
                    case Op::SaveReport:
                        saveReport(origin);
                        break;
                    case Op::RestorePointer:
                        desktop.restoreCursor();
                        break;
                    case Op::Quit:
                        desktop.quit();
                        break;
                }
            });
        }
        return;
    }
}

}  // namespace strativa
