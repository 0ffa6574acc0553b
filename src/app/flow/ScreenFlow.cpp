// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/flow/ScreenFlow.h"

#include <QApplication>

#include <QDialog>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/info/AboutDialog.h"
#include "app/info/HelpDialog.h"
#include "app/info/SplashScreen.h"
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
#include "app/results/SbtScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/WindowSizing.h"
#include "app/site/SiteScreen.h"
#include "engine/classification/methods/RobertsonMethod.h"

namespace strativa {

namespace {

// Save Report without a water table: what the three pages lack, and how to add it.
const QString kNoSbtPageText = QStringLiteral(
    "The report holds the three pages of the sounding: no water table is known, so the soil "
    "behaviour type page is left out.\n\nEnter the ground water table as a depth in the project "
    "information, or give it on the soil behaviour type screen, to add that page as the "
    "fourth.");

// What the flow does with a screen. Show brings it forward (creating it when needed), Hide
// keeps it but out of sight, Close destroys it so that its next use starts again from its
// design state, Modal shows it modal and returns once it is closed. Open shows a screen that
// loads something (a classification): an existing one that loaded is only brought forward;
// otherwise a fresh one is created, and when its load fails its message is shown over the
// screen the intent came from and it is closed again. Reopen is Open on a fresh screen every
// time (the raw file viewer, whose file may have changed). Take shows a screen and hands it
// the intent's payload (what was chosen with it); a screen that loads and has nothing loaded
// afterwards is closed again.
// Print and SavePdf act on the page of a result screen, drawn from its results; SaveReport on
// the three pages of the sounding, drawn from results of their own without any screen.
enum class Op {
    Show,
    Hide,
    Close,
    Modal,
    Open,
    Reopen,
    Take,
    Print,
    SavePdf,
    SaveReport,
    RestorePointer,
    Quit,
};

struct Step {
    Op op;
    std::optional<ScreenId> screen{};
};

struct Transition {
    ScreenId from;
    Intent::Kind intent;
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
Step Take(ScreenId screen) {
    return {Op::Take, screen};
}
Step RestorePointer() {
    return {Op::RestorePointer};
}
Step Quit() {
    return {Op::Quit};
}

// The rows a registration can name, the same for every screen that has them:
//   Back        closes the screen (and, with a `backTo`, every result screen, then shows it)
//   Print, Pdf  print or save the screen's page
//   SaveReport  saves the three pages of the sounding, and the soil behaviour type's fourth
//               when it can run (else says why it is left out)
//   Help        shows the help modal
//   Exit        closes the screen and ends the program
//   ExitAll     Exit that closes every result screen first, the screen itself the first, so
//               that no classification is left behind
//   Cancel      (Cancelled) and Close (Closed): close the screen
enum class Row { Back, Print, Pdf, SaveReport, Help, Exit, ExitAll, Cancel, Close };

// One screen class as the flow knows it: its identity, its standard rows, and the operations
// on its class, made once per class by Register<T>.
struct Registration {
    ScreenId id;
    std::vector<Row> rows;
    std::optional<ScreenId> backTo;
    bool result;  // a result screen
    QWidget* (*find)(Screens&);
    QWidget& (*get)(Screens&);
    QWidget& (*show)(Screens&);
    void (*destroy)(Screens&);
    bool (*modal)(Screens&, Desktop&);           // false: not a dialog
    std::optional<bool> (*loaded)(QWidget&);     // nullopt: a screen that loads nothing
    void (*take)(QWidget&, const std::string&);  // hands the screen a payload, where it takes one
    void (*connect)(QWidget&, ScreenFlow&, const std::function<void(const Intent&)>&);
};

template <class T>
Registration Register(std::vector<Row> rows = {}, std::optional<ScreenId> backTo = {}) {
    return {
        .id = ScreenOf<T>(),
        .rows = std::move(rows),
        .backTo = backTo,
        .result = std::derived_from<T, ResultScreen>,
        .find = [](Screens& screens) -> QWidget* { return screens.find<T>(); },
        .get = [](Screens& screens) -> QWidget& { return screens.get<T>(); },
        .show = [](Screens& screens) -> QWidget& { return screens.show<T>(); },
        .destroy = [](Screens& screens) { screens.destroy<T>(); },
        .modal =
            [](Screens& screens, Desktop& desktop) {
                if constexpr (std::derived_from<T, QDialog>) {
                    T& dialog = screens.get<T>();
                    // Centred on the window it is opened from, inside the screen.
                    PlaceWindow(dialog, QApplication::activeWindow());
                    desktop.runModal(dialog);
                    return true;
                }
                return false;
            },
        .loaded = [](QWidget& screen) -> std::optional<bool> {
            if constexpr (requires(const T& t) { t.loaded(); }) {
                return static_cast<T&>(screen).loaded();
            }
            return std::nullopt;
        },
        .take =
            [](QWidget& screen, const std::string& payload) {
                if constexpr (requires(T & t) { t.take(payload); }) {
                    static_cast<T&>(screen).take(payload);
                }
            },
        .connect =
            [](QWidget& screen, ScreenFlow& flow, const std::function<void(const Intent&)>& to) {
                if constexpr (requires { &T::intent; }) {
                    QObject::connect(static_cast<T*>(&screen), &T::intent, &flow,
                                     [to](const Intent& intent) { to(intent); });
                }
            },
    };
}

// Every screen of the program, once: the one list the flow knows screens by.
const std::vector<Registration>& Registrations() {
    using enum Row;
    static const std::vector<Registration> registrations = {
        Register<SplashScreen>(),
        Register<OpenFileScreen>({Help, Exit}),
        Register<RawFileViewer>(),
        Register<ProjectInfoScreen>(),
        Register<ConeFactorsDialog>({Cancel}),
        Register<AboutDialog>({Close}),
        Register<HelpDialog>({Close}),
        Register<ProfileScreen>({Back, Print, Pdf, SaveReport, Help, Exit},
                                ScreenOf<ProjectInfoScreen>()),
        Register<ClassificationScreen>({Back, Print, Pdf, SaveReport, Help, ExitAll}),
        Register<UVScreen>({Back, Print, Pdf, SaveReport, Help, ExitAll}),
        Register<SbtScreen>({Back, Print, Pdf, SaveReport, Help, ExitAll}),
        Register<SiteScreen>({Help, Close}),
    };
    return registrations;
}

const Registration& RegistrationOf(ScreenId id) {
    for (const Registration& registration : Registrations()) {
        if (registration.id == id) {
            return registration;
        }
    }
    throw std::logic_error(std::string("a screen without registration: ") + id.name());
}

// The rows of the navigation that are not standard. Cancel on the project information goes
// back to the start and closes the result screens too, since a new file may be loaded in
// other units.
std::vector<Transition> OwnRows() {
    const ScreenId Splash = ScreenOf<SplashScreen>();
    const ScreenId OpenFile = ScreenOf<OpenFileScreen>();
    const ScreenId Viewer = ScreenOf<RawFileViewer>();
    const ScreenId ProjectInfo = ScreenOf<ProjectInfoScreen>();
    const ScreenId ConeFactors = ScreenOf<ConeFactorsDialog>();
    const ScreenId About = ScreenOf<AboutDialog>();
    const ScreenId Profile = ScreenOf<ProfileScreen>();
    const ScreenId Classification = ScreenOf<ClassificationScreen>();
    const ScreenId UV = ScreenOf<UVScreen>();
    const ScreenId Sbt = ScreenOf<SbtScreen>();
    const ScreenId Site = ScreenOf<SiteScreen>();
    // clang-format off
    return {
        // from          intent                    then
        {Splash,         Intent::Dismissed,        {Close(Splash), Show(OpenFile), RestorePointer()}},

        {OpenFile,       Intent::View,             {Reopen(Viewer)}},
        {OpenFile,       Intent::Loaded,           {Close(ProjectInfo)}},
        {OpenFile,       Intent::Next,             {Show(ProjectInfo)}},
        {OpenFile,       Intent::About,            {Modal(About)}},
        {OpenFile,       Intent::OpenSite,         {Take(Site)}},

        {Site,           Intent::OpenSounding,     {Take(OpenFile)}},

        {ProjectInfo,    Intent::Confirmed,        {Show(Profile), Hide(ProjectInfo), Close(OpenFile)}},
        {ProjectInfo,    Intent::NeedsConeFactors, {Modal(ConeFactors), Close(OpenFile)}},
        {ProjectInfo,    Intent::Cancelled,        {Close(Classification), Close(UV), Close(Sbt), Close(Profile),
                                                    Close(ProjectInfo), Show(OpenFile)}},
        {ConeFactors,    Intent::Confirmed,        {Close(ConeFactors), Hide(ProjectInfo),
                                                    Close(OpenFile), Show(Profile)}},

        {Profile,        Intent::Next,             {Open(Classification)}},
        {Profile,        Intent::NextUV,           {Open(UV)}},
        {Profile,        Intent::NextSbt,          {Open(Sbt)}},
    };
    // clang-format on
}

// The standard rows of a registration, as transitions.
void AddStandardRows(const Registration& screen, std::vector<Transition>& rows) {
    const ScreenId self = screen.id;
    for (const Row row : screen.rows) {
        switch (row) {
            case Row::Back: {
                std::vector<Step> steps{Close(self)};
                if (screen.backTo) {
                    // Back to the entries: every result screen goes, since each would show the
                    // state from before the entries change.
                    for (const Registration& other : Registrations()) {
                        if (other.result && other.id != self) {
                            steps.push_back(Close(other.id));
                        }
                    }
                    steps.push_back(Show(*screen.backTo));
                }
                rows.push_back({self, Intent::Back, std::move(steps)});
                break;
            }
            case Row::Print:
                rows.push_back({self, Intent::Print, {{Op::Print, self}}});
                break;
            case Row::Pdf:
                rows.push_back({self, Intent::Pdf, {{Op::SavePdf, self}}});
                break;
            case Row::SaveReport:
                rows.push_back({self, Intent::SaveReport, {{Op::SaveReport}}});
                break;
            case Row::Help:
                rows.push_back({self, Intent::Help, {Modal(ScreenOf<HelpDialog>())}});
                break;
            case Row::Exit:
            case Row::ExitAll: {
                std::vector<Step> steps{Close(self)};
                if (row == Row::ExitAll) {
                    for (const Registration& other : Registrations()) {
                        if (other.result && other.id != self) {
                            steps.push_back(Close(other.id));
                        }
                    }
                }
                steps.push_back(Quit());
                rows.push_back({self, Intent::Exit, std::move(steps)});
                break;
            }
            case Row::Cancel:
                rows.push_back({self, Intent::Cancelled, {Close(self)}});
                break;
            case Row::Close:
                rows.push_back({self, Intent::Closed, {Close(self)}});
                break;
        }
    }
}

const std::vector<Transition>& Transitions() {
    static const std::vector<Transition> table = [] {
        std::vector<Transition> rows = OwnRows();
        for (const Registration& screen : Registrations()) {
            AddStandardRows(screen, rows);
        }
        return rows;
    }();
    return table;
}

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
    RegistrationOf(type).connect(screen, *this,
                                 [this, type](const Intent& intent) { handle(type, intent); });
    if (auto* result = qobject_cast<ResultScreen*>(&screen)) {
        result->load(method_);
    }
}

void ScreenFlow::saveReport(QWidget* origin) {
    // An open result screen gives its page the look its charts have; the others the look
    // they would open with.
    const auto look = [this](const PageKind& kind, const PageDescription& description) {
        for (QWidget* screen : screens_.all()) {
            const auto* result = qobject_cast<const ResultScreen*>(screen);
            if (result != nullptr && result->loaded() && &result->pageKind() == &kind) {
                return result->look();
            }
        }
        return OpeningLook(context_.ws, description.charts.front().points);
    };
    const SoundingReport report(context_.ws, look);
    // The soil behaviour type page follows as the fourth when the sounding has been classified
    // that way: from the open screen's results, else from the water table the file or the
    // project information states. Without a water table the report keeps its three pages, and
    // says why once it is saved.
    const PageKind& sbtKind = *FindPageKind("sbt");
    const ResultScreen* sbtScreen = nullptr;
    for (QWidget* screen : screens_.all()) {
        const auto* result = qobject_cast<const ResultScreen*>(screen);
        if (result != nullptr && result->loaded() && &result->pageKind() == &sbtKind) {
            sbtScreen = result;
        }
    }
    MethodChoices choices;
    std::optional<SoundingReport> sbt;
    if (report.ok() && sbtScreen != nullptr) {
        sbt.emplace(context_.ws, std::vector<const PageKind*>{&sbtKind}, look,
                    [sbtScreen](const MethodInput&, MethodResults& results) {
                        results = sbtScreen->results();
                        return ClassifyOutcome{};
                    });
    } else if (report.ok() && TakeStatedWaterTable(context_.ws, choices)) {
        sbt.emplace(context_.ws, std::vector<const PageKind*>{&sbtKind}, look,
                    [this, &choices, &sbtKind](const MethodInput&, MethodResults& results) {
                        return FindMethod(sbtKind.method)
                            ->run({context_.asRead, &context_.ws, choices}, results);
                    });
    }
    for (const SoundingReport* made :
         {&report, sbt ? static_cast<const SoundingReport*>(&*sbt) : nullptr}) {
        if (made != nullptr && !made->ok()) {
            context_.desktop.showMessage(origin, Message::Icon::Critical,
                                         Desktop::applicationTitle(),
                                         made->failure().value_or(QString()));
            return;
        }
    }
    std::vector<ReportPage> pages = report.pages();
    if (sbt) {
        pages.insert(pages.end(), sbt->pages().begin(), sbt->pages().end());
    }
    if (SaveReportPdf(context_.desktop, origin, context_.ws, pages, QStringLiteral("Save Report"),
                      QStringLiteral("-report")) &&
        !sbt) {
        context_.desktop.showMessage(origin, Message::Icon::Information,
                                     Desktop::applicationTitle(), kNoSbtPageText);
    }
}

void ScreenFlow::handle(ScreenId from, const Intent& intent) {
    Screens& screens = screens_;
    Desktop& desktop = context_.desktop;
    QWidget* origin = RegistrationOf(from).find(screens);
    method_ = intent.payload;

    for (const Transition& row : Transitions()) {
        if (row.from != from || row.intent != intent.kind) {
            continue;
        }
        for (const Step& step : row.steps) {
            const Registration* screen = step.screen ? &RegistrationOf(*step.screen) : nullptr;
            switch (step.op) {
                case Op::Show:
                    screen->show(screens);
                    break;
                case Op::Hide:
                    if (QWidget* shown = screen->find(screens)) {
                        shown->hide();
                    }
                    break;
                case Op::Close:
                    screen->destroy(screens);
                    break;
                case Op::Modal:
                    screen->modal(screens, desktop);
                    break;
                case Op::Reopen:
                    screen->destroy(screens);
                    [[fallthrough]];
                case Op::Open: {
                    if (QWidget* existing = screen->find(screens);
                        existing && screen->loaded(*existing).value_or(false)) {
                        screen->show(screens);
                        break;
                    }
                    screen->destroy(screens);
                    QWidget& fresh = screen->get(screens);
                    if (screen->loaded(fresh).value_or(false)) {
                        screen->show(screens);
                        break;
                    }
                    if (const auto* result = qobject_cast<const ResultScreen*>(&fresh);
                        result && result->failure()) {
                        desktop.showMessage(origin, Message::Icon::Critical,
                                            Desktop::applicationTitle(), *result->failure());
                    }
                    screen->destroy(screens);
                    break;
                }
                case Op::Take: {
                    QWidget& shown = screen->show(screens);
                    screen->take(shown, intent.payload);
                    if (!screen->loaded(shown).value_or(true)) {
                        screen->destroy(screens);
                    }
                    break;
                }
                case Op::Print:
                case Op::SavePdf:
                    if (auto* shown = qobject_cast<ResultScreen*>(screen->find(screens))) {
                        // The page is drawn from the results the screen shows, with the look
                        // its charts have.
                        const std::unique_ptr<ChartPage> drawn = shown->printedPage();
                        ReportPage page = drawn->page();
                        page.method = PageMethodName(shown->pageKind(), shown->results());
                        if (step.op == Op::Print) {
                            PrintReport(desktop, shown, context_.ws, page.count, page.charts,
                                        page.method);
                        } else {
                            // Each screen proposes a name of its own: NAME-profile.pdf, ...
                            SaveReportPdf(
                                desktop, shown, context_.ws, {page}, QStringLiteral("Save PDF"),
                                QLatin1Char('-') + QString::fromLatin1(shown->pageKind().key));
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
        }
        return;
    }
}

}  // namespace strativa
