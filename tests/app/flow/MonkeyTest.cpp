// SPDX-License-Identifier: GPL-3.0-or-later
// A monkey on the screens: drives the whole program through its real widgets with random
// sequences of what a user can do, from a fixed seed, and checks after every step that the
// program is in the state a model of it predicts. The model knows the screen map, the unit
// choices of the open-file screen and the sounding the engine gives for each file; the
// checks cover the screens that exist and are shown, the messages, the workspace and every
// chart of the result screens.
//
// STRATIVA_MONKEY_STEPS sets the number of steps (3000; half of that under
// AddressSanitizer), STRATIVA_MONKEY_SEED the seed. A failure prints the seed and the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/flow/AppState.h"
#include "app/info/AboutDialog.h"
#include "app/info/HelpDialog.h"
#include "app/info/SplashScreen.h"
#include "app/intake/ConeFactorsDialog.h"
#include "app/intake/EntryError.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/intake/RawFileViewer.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/AppContext.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/Toolbar.h"
#include "engine/classification/Classification.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/conversion/WaterTableDepth.h"
#include "engine/reading/LoadSounding.h"
#include "engine/workspace/NumberText.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/ProjectTexts.h"
#include "engine/workspace/RuntimeError.h"
#include "support/HostileTargets.h"
#include "support/RecordingDesktop.h"

namespace strativa {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSteps = 1500;
#else
constexpr int kDefaultSteps = 3000;
#endif
// Goes through envInt as its fallback, so the value must fit in an int.
constexpr std::uint64_t kDefaultSeed = 20240517;

// An unset variable, text that is not a number, zero and negative numbers all give the fallback,
// so a seed of 0 cannot be chosen.
int envInt(const char* name, int fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const int parsed = value.toInt(&ok);
    return ok && parsed > 0 ? parsed : fallback;
}

std::string str(const QString& text) {
    return text.toStdString();
}

// A file the file dialog may answer with.
struct DataFile {
    std::string name;
    QString path;
    int titleLines;          // the count it was written with
    std::int16_t fileUnits;  // the units it was written in
    bool viewable;           // a regular file the viewer can show
};

// The values index Model::exists, Model::visible and kScreenNames, so the three must keep this
// order, with kScreenCount last.
enum Screen { kSplash, kOpenFile, kViewFile, kTitles, kCPTData, kTumay, kUandV, kScreenCount };
const char* const kScreenNames[] = {"Frm_Splash",  "Frm_OpenFile", "Frm_ViewFile", "Frm_Titles",
                                    "Frm_CPTData", "Frm_Tumay01",  "Frm_UandV"};

// The points of one curve. pointsOf puts the depth on axis0 and the reading on axis2; the
// probability chart in openResult has them the other way round. The floats are widened to double
// without loss, so verifyCharts can compare them exactly.
struct SeriesPoints {
    std::vector<double> axis0;
    std::vector<double> axis2;
};
using ChartPoints = std::vector<SeriesPoints>;

// What a result screen must show, fixed when the model predicts its creation.
struct ResultCharts {
    // Set when the model predicts that the screen opens, and cleared by screenGone. While it is
    // set, opening the screen again must keep the charts it has.
    bool present = false;
    // Reset at the start of a step. In the step that creates the screen verifyCharts takes the
    // widget it finds; later it insists on the same one.
    bool createdThisStep = false;
    // A QPointer turns null when its widget is deleted, so a new screen that happens to get the
    // old address is not taken for the old one.
    QPointer<QWidget> widget;
    // By chart number, in the order in which chartsOf returns the chart controls.
    std::vector<ChartPoints> charts;
};

// A step queues these in the order in which the program should show them; verifyMessages compares
// them one by one with what the desktop recorded.
struct ExpectedMessage {
    Message::Icon icon;
    QString title;
    QString text;
    bool prefix = false;  // text is only the start of the message
};

// The title-line box texts of the project information screen, by TxtInfo index, and their
// longest entries: the screen's own table.
constexpr int kInfoIndices[] = {8, 0, 2, 3, 4, 5};
// Looks the box up by its index, not its position: index 8 is the first entry, with 12 characters,
// and index 2 has 40. An index without a field gives 0, so the model would take no text for it.
int infoMaxLength(int index) {
    for (const ProjectTextField& field : kProjectTextFields) {
        if (field.box == index) {
            return field.maxLength;
        }
    }
    return 0;
}

// The program as the user should see it.
struct Model {
    // A screen can exist without being visible: the open-file screen behind the splash, or the
    // project information after OK.
    std::array<bool, kScreenCount> exists{};
    std::array<bool, kScreenCount> visible{};
    // The model's own copy, filled by calling the engine directly. The program's workspace is a
    // separate object, and verifyWorkspace compares the two.
    Workspace ws;
    // Units the sounding arrays really hold; -1 when a conversion ran from a unit code that
    // did not describe them.
    std::int16_t arrayUnits = kFileUnitsEnglish;
    // The selected radio buttons. Their numbers are also the workspace codes: file option 1 is
    // English, graph option 0 is English.
    int fileOption = 1;
    int graphOption = 0;
    // The arrays hold the readings of a load on the open-file screen now shown, not yet
    // converted: its unit options still declare what they are.
    bool rawOnThisScreen = false;
    // Set by a successful load and kept through a later failed one; a newly created open-file
    // screen starts without it.
    bool plotEnabled = false;
    // The last load on the open-file screen now shown: the file and how it was read.
    std::optional<LoadOptions> loadedWith;
    // Kept apart from DataFileName, which viewing another file or a failed load changes; Plot
    // reads this path again.
    std::string loadedPath;
    // For such a file a change of the units option after the load does not lead to a second
    // reading.
    bool loadedSelfDescribing = false;
    // What the user typed, by TxtInfo index. A box without an entry reads as empty text.
    std::map<int, QString> infoTexts;
    ResultCharts cpt;
    ResultCharts tumay;
    ResultCharts uandv;
    std::vector<ExpectedMessage> messages;  // expected during this step
    int quits = 0;
};

// The engine's arrays count from 1, so the entries 1 to n are copied. The result is a chart with a
// single series, to which the caller may add more.
ChartPoints pointsOf(const OneBasedArray<float>& depth, const OneBasedArray<float>& value, int n) {
    SeriesPoints series;
    for (int i = 1; i <= n; ++i) {
        series.axis0.push_back(depth(i));
        series.axis2.push_back(value(i));
    }
    return {series};
}

// An action does two things: it works the real widgets, and it changes the model as the program
// should change. verify() then compares the two. An action that changes one without the other
// shows up as a failure in the same step, so a new action needs its model part.
class Monkey {
  public:
    // The same seed with the same files repeats a run as long as the random draws keep their
    // number and order; adding a draw to an action changes all that follow it.
    Monkey(std::uint64_t seed, int steps, std::vector<DataFile> files, fs::path folder)
        : seed_(seed),
          steps_(steps),
          rng_(seed),
          files_(std::move(files)),
          folder_(std::move(folder)) {}

    // Also needed after a failure, when run() returns with the screens still open.
    ~Monkey() { stopProgram(); }

    // Runs every step; returns the failure report, empty when all went well.
    std::string run() {
        startProgram();
        // The first failure ends the loop. step_ has by then been raised once more, so the report
        // gives step_ - 1; a failure during the first start is reported as step 0.
        for (step_ = 1; step_ <= steps_ && failure_.empty(); ++step_) {
            // The expectations of the step before are dropped here, before act() queues new ones.
            model_.messages.clear();
            model_.cpt.createdThisStep = model_.tumay.createdThisStep =
                model_.uandv.createdThisStep = false;
            // The recording desktop keeps its messages through all steps of a session; this mark
            // separates those of the coming step.
            messagesBefore_ = desktop_->messages.size();
            // Exceptions become failures here, so that the report still carries the seed and the
            // log. This includes the ones child() and tool() throw when a control is missing.
            try {
                act();
                settle();
            } catch (const std::exception& error) {
                fail(std::string("an exception escaped: ") + error.what());
            } catch (...) {
                fail("an exception of unknown type escaped");
            }
            // After an exception the model and the program may have parted halfway through an
            // action, so comparing them would tell nothing.
            if (failure_.empty()) {
                verify();
            }
            // The state at the end of the program is verified first, and just then a new session
            // starts. The restart is also needed by act(), which has nothing to choose from when
            // no screen is visible.
            if (failure_.empty() && (model_.quits > 0 || !anyVisible())) {
                log("  program ended; restart");
                ++restarts_;
                stopProgram();
                startProgram();
            }
        }
        if (failure_.empty()) {
            return {};
        }
        std::ostringstream report;
        report << "monkey failed at step " << step_ - 1 << " of " << steps_ << " (seed " << seed_
               << ", STRATIVA_MONKEY_SEED=" << seed_ << " repeats it): " << failure_
               << "\nlast steps:\n";
        // The log grows through the whole run; the last 120 lines are enough to follow how the
        // failing state came about.
        const std::size_t from = log_.size() > 120 ? log_.size() - 120 : 0;
        for (std::size_t i = from; i < log_.size(); ++i) {
            report << log_[i] << "\n";
        }
        return report.str();
    }

    // What the run went through, for its summary line.
    std::string summary() const {
        std::ostringstream text;
        text << restarts_ << " restarts, " << loads_ << " files loaded, " << profiles_
             << " profiles, " << classified_ << " classification screens, " << refusals_
             << " refusals, " << desktop_messages_ << " messages checked";
        return text.str();
    }

  private:
    // ---- program start and end -------------------------------------------------------

    void startProgram() {
        // The desktop comes first because the state is given a reference to it; stopProgram takes
        // them down in the opposite order.
        desktop_ = std::make_unique<test::RecordingDesktop>();
        state_ = std::make_unique<AppState>(*desktop_);
        // A new session forgets everything, including the quit count and the workspace. The random
        // generator is not reset, so sessions differ from one another.
        model_ = Model{};
        messagesBefore_ = 0;
        // Seven starts in ten go through the splash, behind which the open-file screen already
        // exists but is hidden. The others show the open-file screen at once.
        if (chance(0.7)) {
            log("start on the splash");
            state_->flow.start();
            model_.exists[kSplash] = model_.visible[kSplash] = true;
            openFileCreated(false);
        } else {
            log("start on the open-file screen");
            state_->screens.show<OpenFileScreen>();
            openFileCreated(true);
        }
        settle();
        verify();
    }

    void stopProgram() {
        // The destructor comes here too, possibly when no program was started, so the state may be
        // null.
        if (state_) {
            // The screens go first and settle() carries out their deferred deletion while the
            // state they refer to is still alive.
            state_->screens.destroyAll();
            settle();
            state_.reset();
        }
        desktop_.reset();
    }

    // processEvents alone leaves deferred deletions waiting when no event loop is running, as
    // here. They are sent by hand, otherwise closed screens would still be found by the checks.
    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- randomness and log ----------------------------------------------------------

    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    // Gives 0 to n - 1. n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Gives 1 to maxLength characters, never an empty text. The alphabet is read byte by byte as
    // Latin-1.
    QString randomText(const char* alphabet, int maxLength) {
        const int length = 1 + pick(maxLength);
        const int size = static_cast<int>(std::strlen(alphabet));
        QString text;
        for (int i = 0; i < length; ++i) {
            text += QChar::fromLatin1(alphabet[pick(size)]);
        }
        return text;
    }

    void log(const std::string& line) { log_.push_back(line); }

    // Keeps the first failure, since later ones often follow from it. The order of the checks
    // therefore decides which one is reported.
    void fail(const std::string& what) {
        if (failure_.empty()) {
            failure_ = what;
        }
    }

    // ---- the screens ----------------------------------------------------------------

    template <class T>
    T* find() const {
        return state_->screens.find<T>();
    }

    // The one place that ties the model's screen numbers to the program's classes. The result is
    // null while the program has no such screen, which verifyScreens relies on.
    QWidget* screenWidget(int screen) const {
        switch (screen) {
            case kSplash:
                return find<SplashScreen>();
            case kOpenFile:
                return find<OpenFileScreen>();
            case kViewFile:
                return find<RawFileViewer>();
            case kTitles:
                return find<ProjectInfoScreen>();
            case kCPTData:
                return find<ProfileScreen>();
            case kTumay:
                return find<ClassificationScreen>();
            default:
                return find<UVScreen>();
        }
    }

    // Asks the model, not the widgets. run() calls it after verify(), when the two are known to
    // agree.
    bool anyVisible() const {
        for (bool shown : model_.visible) {
            if (shown) {
                return true;
            }
        }
        return false;
    }

    // Throws when the parent is null or has no such control. run() turns that into a failure with
    // the control's name, so the callers need no null checks.
    template <class W>
    W* child(QWidget* parent, const char* name) {
        W* widget = parent ? parent->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        if (widget == nullptr) {
            throw std::runtime_error(std::string("control ") + name + " not found");
        }
        return widget;
    }

    // A user presses a button with the mouse, or with Enter or Space when it has the focus.
    void press(QAbstractButton* button) {
        switch (pick(3)) {
            case 0:
                // Clicks near the left edge, where the indicator of a radio button is; the middle
                // of a wide radio button can lie outside the area that reacts.
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
                break;
            case 1:
                // Return presses push buttons alone, so for a radio button this case goes on to
                // Space: one press in three by mouse, two by key.
                if (qobject_cast<QPushButton*>(button) != nullptr) {
                    button->setFocus();
                    QTest::keyClick(button, Qt::Key_Return);
                    break;
                }
                [[fallthrough]];
            default:
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Space);
                break;
        }
    }

    // Toolbar buttons are found by their key and clicked by mouse. As in child(), a missing one
    // ends the step with an exception.
    void tool(QWidget* screen, const char* key) {
        auto* toolbar = child<Toolbar>(screen, "Toolbar1");
        QToolButton* button = toolbar->button(QString::fromLatin1(key));
        if (button == nullptr) {
            throw std::runtime_error(std::string("toolbar key ") + key + " not found");
        }
        // Left of the middle: the face of a button with a drop-down arrow.
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(button->width() / 4, button->height() / 2));
    }

    // Types into a box at the end of its text, as a user who clicked at its end.
    static void typeAtEnd(QLineEdit* box, const QString& text) {
        // The End key makes the typed text follow what the box holds, which is how the model joins
        // the two.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, text);
    }

    // ---- one step ----------------------------------------------------------------

    void act() {
        // One weighted draw decides the step. The choices come from the screens the model holds to
        // be visible, and several can be visible at once, for example the viewer beside the
        // open-file screen.
        struct Action {
            int weight;
            std::function<void()> run;
        };
        std::vector<Action> actions;
        // The actions are stored, not run, so the draws inside them, such as pick(3), happen for
        // the chosen action alone.
        const auto add = [&](int weight, std::function<void()> run) {
            actions.push_back({weight, std::move(run)});
        };
        const auto& shown = model_.visible;
        // Ending the program is one choice among many, but rare enough that most sessions
        // get deep into the screens.
        const int exitWeight = chance(0.3) ? 1 : 0;
        if (shown[kSplash]) {
            add(6, [this] { dismissSplash(); });
            add(1, [this] { closeByFrame(kSplash); });
        }
        // Loading has the greatest weight, since the result screens cannot be reached without a
        // loaded file.
        if (shown[kOpenFile]) {
            add(6, [this] { clickFileUnits(pick(3)); });
            add(4, [this] { clickGraphUnits(pick(2)); });
            add(4, [this] { chooseTitleLines(pick(16)); });
            add(14, [this] { loadFile(); });
            add(4, [this] { viewFile(); });
            add(8, [this] { pressPlot(); });
            add(1, [this] { aboutOrHelp("About"); });
            add(1, [this] { aboutOrHelp("Help"); });
            add(exitWeight, [this] { exitFrom(kOpenFile); });
            add(exitWeight, [this] { closeByFrame(kOpenFile); });
        }
        if (shown[kViewFile]) {
            add(2, [this] { keysOnViewer(); });
            add(3, [this] { closeByFrame(kViewFile); });
        }
        if (shown[kTitles]) {
            add(6, [this] { typeProjectText(); });
            add(10, [this] { titlesOK(); });
            add(2, [this] { titlesCancel(); });
            add(1, [this] { closeByFrame(kTitles); });
        }
        // Opening the two result screens takes 14 of the 20 or 21 shares here, so most visits to
        // the profile lead further.
        if (shown[kCPTData]) {
            add(2, [this] { profileBack(); });
            add(7, [this] { openResult(kTumay); });
            add(7, [this] { openResult(kUandV); });
            add(1, [this] { classifyMenuEntry(); });
            add(1, [this] { printFrom(kCPTData); });
            add(1, [this] { pdfFrom(kCPTData); });
            add(exitWeight, [this] { exitFrom(kCPTData); });
            add(1, [this] { closeByFrame(kCPTData); });
        }
        for (const int result : {kTumay, kUandV}) {
            if (shown[result]) {
                add(3, [this, result] { resultBack(result); });
                add(1, [this, result] { printFrom(result); });
                add(1, [this, result] { pdfFrom(result); });
                add(exitWeight, [this, result] { exitFrom(result); });
                add(2, [this, result] { closeByFrame(result); });
            }
        }
        // Each visible screen adds actions of positive weight, so the total is above 0 as long as
        // one screen is visible; pick() needs that.
        int total = 0;
        for (const Action& action : actions) {
            total += action.weight;
        }
        // Walks down the weights. With weights 6 and 1 a draw of 6 is not below 6, so 6 is taken
        // off and the remaining 0 picks the second action. An action of weight 0 is never picked.
        int chosen = pick(total);
        for (const Action& action : actions) {
            if (chosen < action.weight) {
                action.run();
                return;
            }
            chosen -= action.weight;
        }
    }

    void logStep(const std::string& what) { log("step " + std::to_string(step_) + ": " + what); }

    // ---- splash and frames -----------------------------------------------------------

    void dismissSplash() {
        // A key or a click must both end the splash and bring up the open-file screen, which has
        // been waiting hidden since the start.
        QWidget* splash = find<SplashScreen>();
        if (chance(0.5)) {
            logStep("key 'x' on the splash");
            QTest::keyClick(splash, Qt::Key_X);
        } else {
            logStep("click on the splash");
            QTest::mouseClick(splash, Qt::LeftButton);
        }
        model_.exists[kSplash] = model_.visible[kSplash] = false;
        model_.visible[kOpenFile] = true;
    }

    void closeByFrame(int screen) {
        logStep(std::string("close ") + kScreenNames[screen] + " by its frame");
        // close() is what the window frame would call. The model lets that one screen go and
        // leaves the others open.
        screenWidget(screen)->close();
        screenGone(screen);
    }

    // Takes a screen out of the model together with what the model remembers of it: typed texts or
    // expected charts. Calling it for a screen that does not exist changes nothing that matters,
    // so callers need not check first.
    void screenGone(int screen) {
        model_.exists[screen] = model_.visible[screen] = false;
        if (screen == kTitles) {
            model_.infoTexts.clear();
        } else if (screen == kCPTData) {
            model_.cpt = {};
        } else if (screen == kTumay) {
            model_.tumay = {};
        } else if (screen == kUandV) {
            model_.uandv = {};
        }
    }

    void exitFrom(int screen) {
        logStep(std::string("Exit on ") + kScreenNames[screen]);
        // The press comes before the model's change because screenWidget needs the screen while it
        // is still there.
        tool(screenWidget(screen), "Exit");
        screenGone(screen);
        // Exit on one of the two deeper result screens takes the profile and the other result
        // screen with it.
        if (screen == kTumay) {
            screenGone(kCPTData);
            screenGone(kUandV);
        } else if (screen == kUandV) {
            screenGone(kCPTData);
            screenGone(kTumay);
        }
        // verify() compares this with the desktop's count, and run() then starts the program anew.
        ++model_.quits;
    }

    // ---- open-file screen ------------------------------------------------------------

    void openFileCreated(bool shown) {
        // A new open-file screen writes its defaults into the workspace: 10 title lines and
        // English units for both file and charts. The readings stay, and so does arrayUnits, which
        // may then differ from FileUnits; checkUnitsOnOpening is there to notice when a result
        // screen opens in that state.
        model_.exists[kOpenFile] = true;
        model_.visible[kOpenFile] = shown;
        model_.ws.NumTitleLines = 10;
        model_.ws.FileUnits = kFileUnitsEnglish;
        model_.ws.GraphUnits = kGraphUnitsEnglish;
        model_.fileOption = 1;
        model_.graphOption = 0;
        model_.plotEnabled = false;
        model_.rawOnThisScreen = false;
        model_.loadedWith.reset();
    }

    void clickFileUnits(int option) {
        logStep("file units option " + std::to_string(option));
        auto* screen = find<OpenFileScreen>();
        const std::string name = "Opt_Units_" + std::to_string(option);
        press(child<QRadioButton>(screen, name.c_str()));
        // Pressing the option already chosen changes nothing, so graph units the user set by hand
        // afterwards must stay. Without this return the model would set them back.
        if (model_.fileOption == option) {
            return;
        }
        model_.fileOption = option;
        model_.ws.FileUnits = static_cast<std::int16_t>(option);
        // English and SI bring the graph units along to the same system. Millivolts cannot be
        // shown on charts, so option 0 leaves the graph units as they are.
        if (option == 1) {
            model_.graphOption = 0;
            model_.ws.GraphUnits = kGraphUnitsEnglish;
        } else if (option == 2) {
            model_.graphOption = 1;
            model_.ws.GraphUnits = kGraphUnitsSI;
        }
        // Until the conversion the option is the user's word for what the figures are, so changing
        // it changes the units of the readings, not the readings.
        if (model_.rawOnThisScreen) {
            model_.arrayUnits = model_.ws.FileUnits;
        }
    }

    void clickGraphUnits(int option) {
        logStep("graph units option " + std::to_string(option));
        auto* screen = find<OpenFileScreen>();
        const std::string name = "Opt_GraphUnits_" + std::to_string(option);
        press(child<QRadioButton>(screen, name.c_str()));
        // Needs no check for an option already chosen, since setting the same value again has no
        // further effect. Nothing else on the screen follows the graph units.
        model_.graphOption = option;
        model_.ws.GraphUnits = static_cast<std::int16_t>(option);
    }

    void chooseTitleLines(int lines) {
        logStep("title lines " + std::to_string(lines));
        auto* list = child<QComboBox>(find<OpenFileScreen>(), "CombTitleLines");
        list->setFocus();
        // Home goes to the entry for 0 lines and each Down adds one, so the number of key presses
        // equals the line count; act() asks for 0 to 15.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < lines; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        model_.ws.NumTitleLines = static_cast<std::int16_t>(lines);
    }

    // The dialog's answer: a good file, a bad one, or Cancel.
    const DataFile* chooseFile() {
        // About one dialog in eight is cancelled; null stands for that.
        if (chance(0.12)) {
            return nullptr;
        }
        // The pointer stays valid because files_ is not changed after construction.
        return &files_[static_cast<std::size_t>(pick(static_cast<int>(files_.size())))];
    }

    void loadFile() {
        const DataFile* file = chooseFile();
        // A careful user sets the title lines and units the file was written with first.
        if (file != nullptr && chance(0.6)) {
            chooseTitleLines(file->titleLines);
            clickFileUnits(file->fileUnits);
            // Millivolt readings can go to either chart system, so one is drawn. For the other two
            // the click on the file units has settled it, unless that option was already chosen.
            if (file->fileUnits == kFileUnitsMillivolts) {
                clickGraphUnits(pick(2));
            }
        }
        logStep("Load Data File, dialog answers " + (file ? file->name : std::string("Cancel")));
        // The answer must be in place before the press, because the file dialog is asked while the
        // button's click is being handled.
        desktop_->openReplies = {file ? std::optional<QString>(file->path) : std::nullopt};
        press(child<QPushButton>(find<OpenFileScreen>(), "CmdOpenFile"));
        // After Cancel the model stays as it is, so verify() proves that the program has not
        // touched the workspace or the earlier readings.
        if (file == nullptr) {
            return;
        }
        // The engine's reading of the file with the settings the user chose.
        expectLoad(str(file->path), LoadOptionsOf(model_.ws));
    }

    // A load of `path` on the open-file screen, as the engine reads it with `options`; true
    // when it succeeds.
    bool expectLoad(const std::string& path, const LoadOptions& options) {
        // The engine itself is the oracle: it reads the file into a copy of the model's workspace,
        // and the program must arrive at the same result through its screens. What is tested here
        // is the program around the engine, not the reading.
        Workspace probe = model_.ws;
        probe.DataFileName = path;
        const LoadOutcome outcome = LoadSounding(probe, probe.DataFileName, options);
        log("  expected: " + (outcome.succeeded() ? "loads " + std::to_string(outcome.count)
                                                  : "fails: " + outcome.detail));
        // Taken over after a failed load as well, because the chosen file name and the status the
        // engine sets are to be seen in the program's workspace too.
        model_.ws = std::move(probe);
        if (outcome.message) {
            expectMessage(*outcome.message);
        }
        if (outcome.succeeded()) {
            // Read from the workspace after the load, not from the options, so it follows whatever
            // unit code the load leaves there.
            model_.arrayUnits = model_.ws.FileUnits;
            model_.rawOnThisScreen = true;
            ++loads_;
            model_.plotEnabled = true;
            // The options as given, completed with the format and the location the reading settled
            // on, so that a second reading by Plot uses the same ones.
            model_.loadedWith = options;
            model_.loadedWith->format = outcome.format;
            model_.loadedWith->location = outcome.location;
            model_.loadedPath = path;
            model_.loadedSelfDescribing = outcome.selfDescribing;
            // The project information of the sounding before goes.
            screenGone(kTitles);
        }
        return outcome.succeeded();
    }

    void viewFile() {
        const DataFile* file = chooseFile();
        logStep("View Data File, dialog answers " + (file ? file->name : std::string("Cancel")));
        desktop_->openReplies = {file ? std::optional<QString>(file->path) : std::nullopt};
        press(child<QPushButton>(find<OpenFileScreen>(), "CmdViewFile"));
        if (file == nullptr) {
            return;
        }
        // The name is kept even when the file cannot be shown.
        model_.ws.DataFileName = str(file->path);
        // One assignment for both outcomes: a file that cannot be shown also takes away a viewer
        // left open from before.
        model_.exists[kViewFile] = model_.visible[kViewFile] = file->viewable;
        if (!file->viewable) {
            expectMessage(Message{Message::Icon::Critical, kReadFailureTitle, kReadFailureText});
        }
    }

    void pressPlot() {
        logStep("Plot Cone Data");
        press(child<QPushButton>(find<OpenFileScreen>(), "CmdPlot"));
        // The button is disabled until a load succeeds, so the press must have no effect at all.
        if (!model_.plotEnabled) {
            return;
        }
        // Title lines or file units changed since the load: the file is read again first.
        const Workspace& ws = model_.ws;
        // Title lines count for the plain format alone, and units for files that do not state
        // their own. A plain file loaded with 3 title lines is read again when the list now says
        // 5; one in another format is not.
        if (const std::optional<LoadOptions>& with = model_.loadedWith;
            with && ((with->format == FileFormat::Plain && ws.NumTitleLines != with->titleLines) ||
                     (!model_.loadedSelfDescribing && ChosenFileUnits(ws) != with->fileUnits))) {
            // Starts from the earlier options so that format and location are kept; title lines
            // and units alone are replaced.
            LoadOptions again = *with;
            again.titleLines = ws.NumTitleLines;
            again.fileUnits = ChosenFileUnits(ws);
            log("  read again with the changed choices");
            // When the second reading fails the user stays on the open-file screen with the
            // message, and the project information is not opened.
            if (!expectLoad(model_.loadedPath, again)) {
                return;
            }
        }
        showTitles();
    }

    // Serves a screen newly made and one that was hidden; the texts in the model are left alone,
    // as a hidden screen keeps what was typed.
    void showTitles() { model_.exists[kTitles] = model_.visible[kTitles] = true; }

    void aboutOrHelp(const char* key) {
        const int how = pick(4);
        static const char* const kHow[] = {"OK", "Escape", "frame", "left open"};
        logStep(std::string("toolbar ") + key + ", answered by " + kHow[how]);
        // The handler runs while the dialog is open, inside the tool() call below. The choice is
        // captured by value, drawn and logged beforehand.
        desktop_->onModal = [how](QDialog& dialog) {
            switch (how) {
                case 0:
                    if (auto* ok = dialog.findChild<QPushButton*>("CmdOK")) {
                        QTest::mouseClick(ok, Qt::LeftButton);
                    }
                    break;
                case 1:
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    break;
                case 2:
                    dialog.close();
                    break;
                default:
                    break;
            }
        };
        tool(find<OpenFileScreen>(), key);
        // Taken away again so that it does not answer a dialog opened by a later step.
        desktop_->onModal = nullptr;
    }

    // ---- raw file viewer --------------------------------------------------------------

    void keysOnViewer() {
        logStep("keys on the viewer");
        auto* text = child<QPlainTextEdit>(find<RawFileViewer>(), "Text1");
        // The model does not change here: paging and typing in the viewer must leave the screens,
        // messages and workspace as they were.
        QTest::keyClick(text, Qt::Key_PageDown);
        QTest::keyClicks(text, QStringLiteral("x1,"));
    }

    // ---- project information -----------------------------------------------------------

    void typeProjectText() {
        // The 6 is the number of entries in kInfoIndices. The drawn value is a position in that
        // table; the box index is what it holds.
        const int index = kInfoIndices[pick(6)];
        const QString text = randomText("abcXYZ0123456789 .-/:+,;#", 14);
        logStep("type '" + str(text) + "' into TxtInfo " + std::to_string(index));
        auto* box = child<QLineEdit>(find<ProjectInfoScreen>(),
                                     ("TxtInfo_" + std::to_string(index)).c_str());
        typeAtEnd(box, text);
        if (chance(0.4)) {
            // Return in a box must have no effect that the checks can see, so the model has no
            // line for it.
            QTest::keyClick(box, Qt::Key_Return);
        }
        QString& typed = model_.infoTexts[index];
        // Repeats the box's rules character by character. Index 5, the cone number, skips what it
        // does not take before the length is looked at: "ab1.2" adds "1.2". A full box drops
        // further characters, so a text can be taken in part.
        for (const QChar c : text) {
            if (index == 5 && !QStringLiteral("0123456789.-").contains(c)) {
                continue;
            }
            if (typed.size() < infoMaxLength(index)) {
                typed += c;
            }
        }
    }

    void titlesOK() {
        logStep("project information OK");
        Workspace& ws = model_.ws;
        // The texts go into the workspace before anything can fail, so they are expected there
        // even when the conversion is refused. The numbers are box indices: 8 is the date, and 1
        // is not in use.
        ws.ProjNum = str(model_.infoTexts[0]);
        ws.ProjTitle = str(model_.infoTexts[2]);
        ws.ProjLocationNo = str(model_.infoTexts[3]);
        ws.ProjGWT = str(model_.infoTexts[4]);
        ws.ProjConeNo = str(model_.infoTexts[5]);
        ws.ProjDate = str(model_.infoTexts[8]);
        // A water table that cannot be read brings a message but does not hold up the rest; the
        // text is stored as typed. The message is queued first because verifyMessages compares in
        // order.
        if (!IsBlankWaterTable(ws.ProjGWT) && !WaterTableDepth(ws.ProjGWT, ShownUnits(ws))) {
            expectMessage(
                {Message::Icon::Information, Desktop::applicationTitle(),
                 QStringLiteral("GWT (ft): \"%1\" is not a depth").arg(model_.infoTexts[4]), true});
        }
        // Millivolts need cone factors, so OK opens a modal screen. The whole dialog is worked
        // inside the press() call, where workConeFactors also updates the model. The open-file
        // screen is gone afterwards, whatever the answer was.
        if (ws.FileUnits == kFileUnitsMillivolts) {
            desktop_->onModal = [this](QDialog& dialog) { workConeFactors(dialog); };
            press(child<QPushButton>(find<ProjectInfoScreen>(), "CmdOK"));
            desktop_->onModal = nullptr;
            screenGone(kOpenFile);
            return;
        }
        press(child<QPushButton>(find<ProjectInfoScreen>(), "CmdOK"));
        // Saved first, because the conversion rewrites FileUnits to the units it produced.
        const std::int16_t before = ws.FileUnits;
        // Run on the model's workspace itself. After a refusal the screens stay as they are and
        // just the message is expected.
        if (!ConvertToChartUnits(ws, std::nullopt).ok()) {
            expectMessage({Message::Icon::Critical, kEntryErrorTitle, kEntryErrorText});
            return;
        }
        // Must come before showProfile, which checks arrayUnits as it opens the screen.
        convertedFrom(before);
        showProfile();
        model_.visible[kTitles] = false;  // closed, its texts kept for Back
        screenGone(kOpenFile);
    }

    // After a conversion from `before`: the arrays hold the new units only when `before`
    // described them.
    void convertedFrom(std::int16_t before) {
        model_.rawOnThisScreen = false;
        // From SI (2) to English (1) the arrays become 1 if they really held 2; if they held 1 all
        // along, the figures now fit no system and get -1. An unchanged code means that nothing
        // was converted, so arrayUnits stays.
        if (model_.ws.FileUnits != before) {
            model_.arrayUnits = model_.arrayUnits == before ? model_.ws.FileUnits : -1;
        }
    }

    void titlesCancel() {
        logStep("project information Cancel");
        press(child<QPushButton>(find<ProjectInfoScreen>(), "CmdCancel"));
        // The result screens of the sounding close with it.
        for (const int screen : {kTitles, kTumay, kUandV, kCPTData}) {
            screenGone(screen);
        }
        // An open-file screen that still exists comes back with its choices and its loaded file.
        // Otherwise a new one appears, whose defaults set the unit codes to English.
        if (model_.exists[kOpenFile]) {
            model_.visible[kOpenFile] = true;
        } else {
            openFileCreated(true);
        }
    }

    // Works the modal cone factors screen: typing into its boxes, then Continue, Cancel,
    // Escape, its frame, or leaving it open.
    void workConeFactors(QDialog& dialog) {
        // The texts both boxes hold when the screen opens. They must match the real ones, since
        // typing without clearing adds to them.
        std::array<QString, 2> typed = {QStringLiteral("50"), QStringLiteral("0.5")};
        // Turns null if a press deletes the dialog, which ends the loop before the dialog is used
        // again.
        QPointer<QDialog> guard(&dialog);
        for (int round = 0; round < 4 && guard; ++round) {
            // Out of ten draws three type into a box, four press Continue, and one each goes to
            // Cancel, Escape and the frame.
            const int what = pick(10);
            if (what < 3) {
                const int box = pick(2);
                // Half of the texts are made of digits and points, so Continue often succeeds; the
                // others can hold letters, signs, commas and spaces to provoke a refusal.
                const QString text = chance(0.5) ? randomText("0123456789.", 4)
                                                 : randomText("0123456789.eE+-x ,a", 5);
                const bool clearFirst = chance(0.5);
                log("  cone factors: type '" + str(text) + "' into TxtFactor " +
                    std::to_string(box) + (clearFirst ? " after clearing it" : ""));
                auto* edit =
                    child<QLineEdit>(&dialog, ("TxtFactor_" + std::to_string(box)).c_str());
                if (clearFirst) {
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(edit, Qt::Key_Backspace);
                    typed[static_cast<std::size_t>(box)].clear();
                }
                typeAtEnd(edit, text);
                // The box takes whatever is typed, up to its five characters.
                QString& t = typed[static_cast<std::size_t>(box)];
                // Cut after joining, as the box stops at five characters: "50" followed by "12.34"
                // gives "5012.".
                t = (t + text).left(5);
            } else if (what < 7) {
                log("  cone factors: Continue with '" + str(typed[0]) + "', '" + str(typed[1]) +
                    "'");
                press(child<QPushButton>(&dialog, "CmdNext"));
                // A refused Continue leaves the screen open with its texts, so the next round goes
                // on from there.
                if (coneFactorsContinue(typed)) {
                    return;
                }
            } else if (what == 7) {
                log("  cone factors: Cancel");
                press(child<QPushButton>(&dialog, "CmdCancel"));
                return;
            } else if (what == 8) {
                log("  cone factors: Escape");
                QTest::keyClick(&dialog, Qt::Key_Escape);
                return;
            } else {
                log("  cone factors: closed by its frame");
                dialog.close();
                return;
            }
        }
        log("  cone factors: left open");
    }

    // The model of Continue; true when the screen goes on to the profile.
    bool coneFactorsContinue(const std::array<QString, 2>& typed) {
        // An empty box is looked for before either text is read as a number. The first one found
        // returns, so two empty boxes still bring a single message.
        for (const QString& text : typed) {
            if (text.isEmpty()) {
                expectMessage({Message::Icon::Critical, Desktop::applicationTitle(),
                               ConeFactorsDialog::kMissingEntryText});
                return false;
            }
        }
        // The conversion works on a copy: when it is refused, the program's readings must be as
        // before, and so must the model's.
        Workspace converted = model_.ws;
        std::string fault;
        const std::optional<float> tip = ParseSingle(typed[0].toStdString(), fault);
        const std::optional<float> sleeve = ParseSingle(typed[1].toStdString(), fault);
        // Both factors must be numbers above zero, so "0" and "-1" are refused like "abc". The
        // conversion itself may refuse as well, with the same opening words in the message.
        if (!tip || !sleeve || *tip <= 0.0f || *sleeve <= 0.0f ||
            !ConvertToChartUnits(converted, ConeFactors{*tip, *sleeve}).ok()) {
            // The documented text, then which box and why.
            expectMessage({Message::Icon::Critical, kEntryErrorTitle,
                           kEntryErrorText + QStringLiteral("\r\n\r\n"), true});
            return false;
        }
        // Read before the next line replaces the workspace and with it the old unit code.
        const std::int16_t before = model_.ws.FileUnits;
        model_.ws = std::move(converted);
        convertedFrom(before);
        model_.visible[kTitles] = false;
        screenGone(kOpenFile);
        showProfile();
        return true;
    }

    // ---- result screens ----------------------------------------------------------------

    // A result screen shows readings in the units its titles name only when the unit codes
    // describe the arrays.
    void checkUnitsOnOpening(int screen) {
        const Workspace& ws = model_.ws;
        // File codes run one ahead of graph codes: English is 1 and 0, SI is 2 and 1. Millivolts,
        // file code 0, match neither graph code, so readings not yet converted fail here too.
        if (model_.arrayUnits != ws.FileUnits || ws.FileUnits != ws.GraphUnits + 1) {
            fail(std::string(kScreenNames[screen]) + " opens on readings in units " +
                 std::to_string(model_.arrayUnits) + " while FileUnits is " +
                 std::to_string(ws.FileUnits) + " and GraphUnits " + std::to_string(ws.GraphUnits) +
                 ": its charts are labelled in units the readings are not in");
        }
    }

    void showProfile() {
        model_.exists[kCPTData] = model_.visible[kCPTData] = true;
        // A profile still open keeps the charts it was made with; it is shown, not built again,
        // and the sounding is not cleaned a second time.
        if (model_.cpt.present) {
            return;
        }
        checkUnitsOnOpening(kCPTData);
        Workspace& ws = model_.ws;
        // The real screen cleans the sounding in the workspace when it loads. The model must do it
        // too, and before the points are taken, because it can change readings and writes the
        // friction ratios the third chart shows.
        CleanSounding(ws);
        ResultCharts& cpt = model_.cpt;
        cpt.present = cpt.createdThisStep = true;
        ++profiles_;
        cpt.charts = {pointsOf(ws.Depth, ws.QTip, ws.NumPoints),
                      pointsOf(ws.Depth, ws.QSleeve, ws.NumPoints),
                      pointsOf(ws.Depth, ws.FrictionRatio, ws.NumPoints)};
    }

    void profileBack() {
        logStep("Back on the profile");
        tool(find<ProfileScreen>(), "Back");
        screenGone(kCPTData);
        // Every result screen goes with it.
        screenGone(kTumay);
        screenGone(kUandV);
        // A project information screen that was hidden comes back with its texts. If it is gone,
        // for example closed by its frame, a new one starts empty.
        if (!model_.exists[kTitles]) {
            model_.infoTexts.clear();
        }
        showTitles();
    }

    // The entries without an action. Robertson's opens the soil behaviour type screen, which
    // asks for a water table; the model leaves that screen to its own tests.
    void classifyMenuEntry() {
        auto* toolbar = child<Toolbar>(find<ProfileScreen>(), "Toolbar1");
        QToolButton* button = toolbar->button(QStringLiteral("Next"));
        QList<QAction*> entries = button->menu()->actions();
        entries.removeIf([](QAction* a) { return a->data().toString() == "Robertson"; });
        QAction* entry = entries.at(pick(static_cast<int>(entries.size())));
        logStep("Classify Soil menu entry " + str(entry->text()));
        // No expectation is queued: triggering the entry must show no message, open no screen and
        // leave the workspace alone.
        entry->trigger();
    }

    void openResult(int screen) {
        logStep(screen == kTumay ? "Classify Soil" : "Plot U & V");
        tool(find<ProfileScreen>(), screen == kTumay ? "Next" : "Next2");
        ResultCharts& expected = screen == kTumay ? model_.tumay : model_.uandv;
        // The screen is already open, so it is brought up as it is, with no new classification and
        // the same charts.
        if (expected.present) {
            model_.visible[screen] = true;
            return;
        }
        DepthGrid grid;
        // One call gives both the refusal and the layers. An empty message means that the grid is
        // filled and the screen opens; otherwise the message is shown and no screen is made.
        const QString refusal = QString::fromStdString(Classify(model_.ws, grid).message);
        if (!refusal.isEmpty()) {
            log("  expected refusal: " + str(refusal));
            ++refusals_;
            expectMessage({Message::Icon::Critical, Desktop::applicationTitle(), refusal});
            return;
        }
        checkUnitsOnOpening(screen);
        model_.exists[screen] = model_.visible[screen] = true;
        expected.present = expected.createdThisStep = true;
        ++classified_;
        const int n = grid.NumLayers;
        if (screen == kTumay) {
            // Three series, for sand, silt and clay, with the probability on axis0 and the depth
            // on axis2. The layers are taken from the last to the first: with n = 3 the loop reads
            // 3, 2, 1. The order matters, as verifyCharts compares the points in sequence.
            ChartPoints probabilities(3);
            const OneBasedArray<float>* kinds[] = {&grid.ProbSand, &grid.ProbSilt, &grid.ProbClay};
            for (int j = 0; j < n; ++j) {
                for (int s = 0; s < 3; ++s) {
                    probabilities[static_cast<std::size_t>(s)].axis0.push_back((*kinds[s])(n - j));
                    probabilities[static_cast<std::size_t>(s)].axis2.push_back(
                        grid.LayerDepth(n - j));
                }
            }
            expected.charts = {pointsOf(grid.LayerDepth, grid.LayerQTip, n),
                               pointsOf(grid.LayerDepth, grid.LayerQSleeve, n),
                               pointsOf(grid.LayerDepth, grid.LayerRatio, n), probabilities};
        } else {
            // The third chart lays the two curves over each other: U as its first series, V as its
            // second, equal to those of the single charts.
            ChartPoints both = pointsOf(grid.LayerDepth, grid.LayerU, n);
            both.push_back(pointsOf(grid.LayerDepth, grid.LayerV, n).front());
            expected.charts = {pointsOf(grid.LayerDepth, grid.LayerU, n),
                               pointsOf(grid.LayerDepth, grid.LayerV, n), both};
        }
    }

    void resultBack(int screen) {
        logStep(std::string("Back on ") + kScreenNames[screen]);
        // Back closes this screen alone; the profile and the other result screen remain as they
        // were.
        tool(screenWidget(screen), "Back");
        screenGone(screen);
    }

    void printFrom(int screen) {
        const bool printer = chance(0.3);
        const QString pdf = QString::fromStdString((folder_ / "printed.pdf").string());
        // A page left by an earlier step must not pass for the one printed now.
        QFile::remove(pdf);
        logStep(std::string("Print All on ") + kScreenNames[screen] +
                (printer ? " (printer writes PDF)" : " (no printer)"));
        if (printer) {
            desktop_->printerPdfPath = pdf;
        }
        tool(screenWidget(screen), "Print");
        // Back to having no printer, so that a later step gets one only by its own draw.
        desktop_->printerPdfPath.reset();
        if (!printer) {
            expectMessage({Message::Icon::Critical, Desktop::applicationTitle(),
                           QStringLiteral(" A Printing Error ....")});
        } else if (QFileInfo(pdf).size() <= 0) {
            fail("Print All wrote no page on the printer");
        }
    }

    void pdfFrom(int screen) {
        // Cancel, a writable path, a path in a missing folder, the loaded data file, then
        // every target of the hostile folder.
        const std::vector<test::HostileTarget> hostile = hostile_.targets();
        // Answers 0 to 3 are the fixed ones; 4 stands for the first hostile target, 5 for the
        // second and so on.
        const int answer = pick(4 + static_cast<int>(hostile.size()));
        const QString good = QString::fromStdString((folder_ / "saved.pdf").string());
        const QString bad =
            QString::fromStdString((folder_ / "no-such-folder" / "saved.pdf").string());
        const std::string& loaded = state_->ws.LoadedFileName;
        const QString input = QFile::decodeName(QByteArray::fromStdString(loaded));
        static const char* const kAnswer[] = {"Cancel", "a writable path",
                                              "a path in a missing folder", "the loaded file"};
        const test::HostileTarget* target = answer >= 4 ? &hostile[answer - 4] : nullptr;
        logStep(std::string("Save PDF on ") + kScreenNames[screen] + ", dialog answers " +
                (target ? target->name : kAnswer[answer]));
        // Removed beforehand so that the size check below sees what this step wrote.
        QFile::remove(good);
        // Kept to prove afterwards that the data file has the same bytes, whichever answer was
        // given.
        const std::string loadedBytes = bytesOf(loaded);
        desktop_->saveReplies = {answer == 0   ? std::optional<QString>()
                                 : answer == 1 ? std::optional<QString>(good)
                                 : answer == 2 ? std::optional<QString>(bad)
                                 : answer == 3 ? std::optional<QString>(input)
                                               : std::optional<QString>(target->path)};
        // The limit holds for the press alone: the inner block ends, and with it the limit, before
        // the checks and later steps write files of their own.
        if (target && target->fileSizeLimit) {
            const test::ScopedFileSizeLimit limit(4096);
            tool(screenWidget(screen), "Pdf");
        } else {
            tool(screenWidget(screen), "Pdf");
        }
        std::string reason;
        // Cancel matches no branch of this chain, so neither a file nor a message is expected.
        if (answer == 1 && QFileInfo(good).size() <= 0) {
            fail("Save PDF wrote no file");
        } else if (answer == 2) {
            expectMessage({Message::Icon::Critical, Desktop::applicationTitle(),
                           QStringLiteral("The PDF file could not be written:\n") + bad, true});
        } else if (answer == 3) {
            // The expected message is compared by its beginning only; the reason is looked for in
            // the whole text further down.
            reason = "is the input file";
            expectMessage({Message::Icon::Critical, Desktop::applicationTitle(),
                           QStringLiteral("The PDF file could not be written:\n") + input, true});
        } else if (target && target->reason.empty()) {
            // A target without a reason is one the program must be able to write, so an empty or
            // absent file counts as a failure.
            if (QFileInfo(target->path).size() <= 0) {
                fail("Save PDF wrote no file onto " + std::string(target->name));
            }
            // Tells the folder that this target was written over as intended, before its losses
            // are asked for below.
            hostile_.replaced(target->path);
        } else if (target) {
            reason = target->reason;
            expectMessage({Message::Icon::Critical, Desktop::applicationTitle(),
                           QStringLiteral("The PDF file could not be written:\n") + target->path,
                           true});
        }
        // The first condition makes sure that the last message belongs to this step; otherwise an
        // older one with the same reason could satisfy the search.
        if (!reason.empty() &&
            (desktop_->messages.size() <= messagesBefore_ ||
             !desktop_->messages.back().text.contains(QString::fromStdString(reason)))) {
            fail("Save PDF did not say why: " + reason);
        }
        if (bytesOf(loaded) != loadedBytes) {
            fail("Save PDF changed the loaded data file");
        }
        // Asked after each save, whatever the answer, so damage is reported in the step that did
        // it.
        for (const std::string& lost : hostile_.losses()) {
            fail("Save PDF lost something: " + lost);
        }
    }

    static std::string bytesOf(const std::string& path) {
        // A file that cannot be opened gives an empty text, so two such readings compare as equal.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // ---- checks ----------------------------------------------------------------------

    void expectMessage(const Message& message) {  // an engine message
        expectMessage({message.icon, QString::fromStdString(message.title),
                       QString::fromStdString(message.text)});
    }
    void expectMessage(ExpectedMessage message) { model_.messages.push_back(std::move(message)); }

    // fail() keeps the first finding, so the order here sets what is reported: a missing screen
    // comes before the messages, readings or charts that differ because of it.
    void verify() {
        verifyScreens();
        verifyMessages();
        verifyWorkspace();
        verifyCharts(model_.cpt, find<ProfileScreen>(), "Frm_CPTData");
        verifyCharts(model_.tumay, find<ClassificationScreen>(), "Frm_Tumay01");
        verifyCharts(model_.uandv, find<UVScreen>(), "Frm_UandV");
        // The splash keeps the hourglass up until it goes; once the last window has been
        // closed the program has ended and the pointer no longer matters.
        if (anyVisible() && desktop_->waitDepth != (model_.exists[kSplash] ? 1 : 0)) {
            fail("the hourglass pointer is up " + std::to_string(desktop_->waitDepth) + " times");
        }
        // Compared in total, not per step; both counts start again at 0 with a new session.
        if (desktop_->quits != model_.quits) {
            fail("the program ended " + std::to_string(desktop_->quits) + " times, expected " +
                 std::to_string(model_.quits));
        }
    }

    void verifyScreens() {
        for (int s = 0; s < kScreenCount; ++s) {
            QWidget* widget = screenWidget(s);
            // Existing and being shown are compared separately, so a screen that was hidden where
            // it should have been destroyed is caught.
            const bool exists = widget != nullptr;
            const bool shown = exists && widget->isVisible();
            if (exists != model_.exists[s] || shown != model_.visible[s]) {
                fail(std::string(kScreenNames[s]) + (exists ? " exists" : " does not exist") +
                     (shown    ? " and is shown"
                      : exists ? " hidden"
                               : "") +
                     "; expected " +
                     (model_.exists[s] ? (model_.visible[s] ? "shown" : "hidden") : "none"));
            }
        }
        if (find<OpenFileScreen>() != nullptr) {
            auto* plot = find<OpenFileScreen>()->findChild<QPushButton*>("CmdPlot");
            if (plot->isEnabled() != model_.plotEnabled) {
                fail(std::string("Plot Cone Data is ") +
                     (plot->isEnabled() ? "enabled" : "disabled"));
            }
        }
        // At most one instance of each screen, each known to the registry; no modal screen
        // shown once its step is over.
        std::map<QString, int> instances;
        // Goes through all top-level windows of the application, hidden ones included, so a screen
        // that was replaced but not destroyed is found even when the registry has forgotten it.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            const QString type = top->objectName();
            // Leaves out windows that are not screens, such as menus; the screens are known by the
            // start of their object names.
            if (!type.startsWith(QStringLiteral("Frm_"))) {
                continue;
            }
            if (++instances[type] > 1) {
                fail("two instances of " + str(type));
            }
            // A modal screen may be alive but hidden and need not be in the registry; what it must
            // not be is visible between two steps.
            const bool modal = qobject_cast<QDialog*>(top) != nullptr;
            if (modal && top->isVisible()) {
                fail(str(type) + " is still shown after its step");
            }
            const std::vector<QWidget*> registered = state_->screens.all();
            if (std::find(registered.begin(), registered.end(), top) == registered.end() &&
                !modal) {
                fail(str(type) + " is alive but not in the screen registry");
            }
        }
        if (QApplication::activeModalWidget() != nullptr) {
            fail("a modal window is left open");
        }
    }

    void verifyMessages() {
        const auto& shown = desktop_->messages;
        // The desktop's list covers the session; what lies beyond the mark belongs to this step.
        const std::size_t count = shown.size() - messagesBefore_;
        desktop_messages_ += count;
        // With different counts there is no telling which message answers which, so all the new
        // ones are printed. The return also keeps the loop below from going past the shorter list.
        if (count != model_.messages.size()) {
            std::string texts;
            for (std::size_t i = messagesBefore_; i < shown.size(); ++i) {
                texts += " [" + str(shown[i].title) + ": " + str(shown[i].text) + "]";
            }
            fail(std::to_string(count) + " messages shown, expected " +
                 std::to_string(model_.messages.size()) + ":" + texts);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto& got = shown[messagesBefore_ + i];
            const ExpectedMessage& want = model_.messages[i];
            const bool textMatches =
                want.prefix ? got.text.startsWith(want.text) : got.text == want.text;
            if (got.icon != want.icon || got.title != want.title || !textMatches) {
                fail("message [" + str(got.title) + ": " + str(got.text) + "], expected [" +
                     str(want.title) + ": " + str(want.text) + "]");
            }
        }
    }

    void verifyWorkspace() {
        const Workspace& ws = state_->ws;
        const Workspace& want = model_.ws;
        // The two parameters are auto so that one check serves both numbers and texts.
        const auto field = [this](const char* name, auto got, auto expected) {
            if (got != expected) {
                std::ostringstream text;
                text << "workspace " << name << " is " << got << ", expected " << expected;
                fail(text.str());
            }
        };
        field("NumPoints", ws.NumPoints, want.NumPoints);
        field("FileUnits", ws.FileUnits, want.FileUnits);
        field("GraphUnits", ws.GraphUnits, want.GraphUnits);
        field("NumTitleLines", ws.NumTitleLines, want.NumTitleLines);
        field("FileStatus", ws.FileStatus, want.FileStatus);
        field("DataFileName", ws.DataFileName, want.DataFileName);
        field("LoadedFileName", ws.LoadedFileName, want.LoadedFileName);
        field("ProjNum", ws.ProjNum, want.ProjNum);
        field("ProjTitle", ws.ProjTitle, want.ProjTitle);
        field("ProjLocationNo", ws.ProjLocationNo, want.ProjLocationNo);
        field("ProjGWT", ws.ProjGWT, want.ProjGWT);
        field("ProjConeNo", ws.ProjConeNo, want.ProjConeNo);
        field("ProjDate", ws.ProjDate, want.ProjDate);
        // Exact comparison is right here, as both sides come from the same engine code with the
        // same input. The loop does not run once a failure is noted, so a differing NumPoints is
        // reported by itself.
        for (int i = 1; i <= want.NumPoints && failure_.empty(); ++i) {
            if (ws.Depth(i) != want.Depth(i) || ws.QTip(i) != want.QTip(i) ||
                ws.QSleeve(i) != want.QSleeve(i)) {
                std::ostringstream text;
                text << "reading " << i << " is " << ws.Depth(i) << ", " << ws.QTip(i) << ", "
                     << ws.QSleeve(i) << "; expected " << want.Depth(i) << ", " << want.QTip(i)
                     << ", " << want.QSleeve(i);
                fail(text.str());
            }
        }
    }

    std::vector<ChartControl*> chartsOf(QWidget* screen) const {
        if (auto* cpt = qobject_cast<ProfileScreen*>(screen)) {
            return {cpt->charts[0], cpt->charts[1], cpt->charts[2]};
        }
        if (auto* tumay = qobject_cast<ClassificationScreen*>(screen)) {
            return std::vector<ChartControl*>(tumay->charts.begin(), tumay->charts.end());
        }
        // The caller passes one of the three result screens, so what is left here is the U & V
        // screen. The order of the charts must match the order in which the model lists them.
        auto* uandv = qobject_cast<UVScreen*>(screen);
        return {uandv->charts[0], uandv->charts[1], uandv->charts[2]};
    }

    // Each chart of a result screen shows the points the engine computed when it opened.
    void verifyCharts(ResultCharts& expected, QWidget* screen, const char* name) {
        // A missing screen has already been reported by verifyScreens.
        if (!expected.present || screen == nullptr) {
            return;
        }
        if (expected.createdThisStep) {
            // Remembered at creation. If the program later builds the screen again, the pointer
            // differs or is null and the next branch reports it.
            expected.widget = screen;
        } else if (expected.widget != screen) {
            fail(std::string(name) + " was created anew without a reason");
            return;
        }
        const std::vector<ChartControl*> charts = chartsOf(screen);
        for (std::size_t c = 0; c < expected.charts.size(); ++c) {
            const ChartControl::State& state = charts[c]->state();
            const ChartPoints& points = expected.charts[c];
            // A chart must have at least the expected series, each with the same points in the
            // same order on both axes.
            for (std::size_t s = 0; s < points.size(); ++s) {
                if (state.series.size() <= s || state.series[s].axis0 != points[s].axis0 ||
                    state.series[s].axis2 != points[s].axis2) {
                    fail(std::string(name) + " chart " + std::to_string(c) + " series " +
                         std::to_string(s) + " differs from the engine's " +
                         std::to_string(points[s].axis0.size()) + " points");
                    return;
                }
            }
        }
    }

    std::uint64_t seed_;
    int steps_;
    std::mt19937_64 rng_;
    std::vector<DataFile> files_;
    fs::path folder_;
    // Save PDF's hostile answers; the loaded data file is checked by the step itself.
    test::HostileFolder hostile_{""};
    // Declared before state_, so it is destroyed after it; the state refers to the desktop.
    std::unique_ptr<test::RecordingDesktop> desktop_;
    std::unique_ptr<AppState> state_;
    Model model_;
    // How many messages the desktop had recorded when the step began.
    std::size_t messagesBefore_ = 0;
    int step_ = 0;
    // These counts feed summary() alone. They show whether a run got as far as the result screens,
    // and they go on across restarts.
    int restarts_ = 0;
    int loads_ = 0;
    int profiles_ = 0;
    int classified_ = 0;
    int refusals_ = 0;
    std::size_t desktop_messages_ = 0;
    std::vector<std::string> log_;
    std::string failure_;
};

// ---- the files the dialog answers with ------------------------------------------------------

std::string generatedRecords(int count, double depthStep, double tipScale, char separator) {
    std::ostringstream text;
    text.precision(6);
    for (int i = 1; i <= count; ++i) {
        // The first record has 37 % 23 = 14 and so a tip of 3 times the scale: 4.5 for a scale of
        // 1.5. Each 11th tip and each 13th sleeve is negative, to give the cleaning something to
        // work on. The figures depend on i alone, so the files are the same in each run.
        const double tip = (i % 11 == 0) ? -0.5 : tipScale * (1.0 + (i * 37 % 23) / 7.0);
        const double sleeve = (i % 13 == 0) ? -0.01 : tipScale * 0.004 * (1 + i % 5);
        text << depthStep * i << separator << tip << separator << sleeve << "\r\n";
    }
    return text.str();
}

class MonkeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        folder_ = fs::temp_directory_path() / ("strativa-monkey-" + std::to_string(::getpid()));
        // Clears what a process with the same id may have left behind.
        fs::remove_all(folder_);
        // Makes the folder itself as well. The directory named like a text file is one of the
        // dialog's answers that cannot be read.
        fs::create_directories(folder_ / "a-directory.txt");
    }
    void TearDown() override {
        // The form with an error code does not throw, so a leftover file cannot make the test fail
        // at its end.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    DataFile write(const std::string& name, const std::string& bytes, int titleLines,
                   std::int16_t units) {
        const fs::path path = folder_ / name;
        // Binary, so the line ends are written as given. The temporary stream is closed at the end
        // of the statement, so the file is complete when its entry is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return {name, QString::fromStdString(path.string()), titleLines, units, true};
    }

    std::vector<DataFile> files() {
        const QString samples = QStringLiteral(STRATIVA_SAMPLES "/");
        // Beside well-formed files there are ones with a word for a number, too many fields, no
        // content, or depths far apart or close together. Nothing here says what becomes of them:
        // expectLoad and Classify give the expected outcome. The order counts, since the first
        // test uses entry 4, small-si.txt.
        std::vector<DataFile> list = {
            {"english-10-title-lines.txt", samples + "english-10-title-lines.txt", 10,
             kFileUnitsEnglish, true},
            {"si-sounding.txt", samples + "si-sounding.txt", 3, kFileUnitsSI, true},
            {"millivolt-sounding.txt", samples + "millivolt-sounding.txt", 3, kFileUnitsMillivolts,
             true},
            write("small-english.txt",
                  "CPT small\r\nft, tsf\r\n" + generatedRecords(60, 0.2, 8.0, ','), 2,
                  kFileUnitsEnglish),
            write("small-si.txt", generatedRecords(80, 0.05, 1.5, ' '), 0, kFileUnitsSI),
            write("small-mv.txt", "raw mV\r\n" + generatedRecords(70, 0.05, 0.03, '\t'), 1,
                  kFileUnitsMillivolts),
            write("deep-si.txt", "0,5,0.1\r\n5,6,0.1\r\n40000,7,0.1\r\n", 0, kFileUnitsSI),
            write("shallow-si.txt", "0.05,5,0.1\r\n0.1,6,0.1\r\n", 0, kFileUnitsSI),
            write("non-number.txt", "1,2,0.1\r\n2,abc,0.1\r\n", 0, kFileUnitsSI),
            write("six-fields.txt", "1,2,3,4,5,6\r\n2,2,3,4,5,6\r\n", 0, kFileUnitsSI),
            write("empty.txt", "", 0, kFileUnitsSI),
        };
        // Neither this directory nor the missing file below can be shown, so the viewer must
        // refuse them with its message.
        list.push_back({"a-directory.txt",
                        QString::fromStdString((folder_ / "a-directory.txt").string()), 0,
                        kFileUnitsSI, false});
        list.push_back({"missing.txt", QString::fromStdString((folder_ / "missing.txt").string()),
                        0, kFileUnitsSI, false});
        return list;
    }

    fs::path folder_;
};

TEST_F(MonkeyTest, RandomUseKeepsEveryScreenWorkspaceAndChartAsTheModelPredicts) {
    const auto seed =
        static_cast<std::uint64_t>(envInt("STRATIVA_MONKEY_SEED", static_cast<int>(kDefaultSeed)));
    const int steps = envInt("STRATIVA_MONKEY_STEPS", kDefaultSteps);
    std::vector<DataFile> list = files();

    // The generated files read as they were written (a check of the oracle itself).
    Workspace ws;
    // small-si.txt was written without title lines; a count above 0 would skip readings.
    ws.NumTitleLines = 0;
    ASSERT_TRUE(LoadSounding(ws, str(list[4].path), LoadOptionsOf(ws)).succeeded());
    // The file has 80 records at steps of 0.05, so the last depth is 4.0. The 11th tip is the
    // first that generatedRecords makes negative.
    ASSERT_EQ(ws.NumPoints, 80);
    EXPECT_EQ(ws.Depth(80), 4.0f);
    EXPECT_EQ(ws.QTip(11), -0.5f);

    // The list is moved away here, so it must not be used after this line.
    Monkey monkey(seed, steps, std::move(list), folder_);
    const std::string report = monkey.run();
    EXPECT_EQ(report, "") << report;
    std::cout << "monkey: " << steps << " steps, seed " << seed << ": " << monkey.summary() << "\n";
}

// The monkey's first finding, pinned: after "Cancel" on the project information the fresh
// open-file screen sets the unit codes back to English, so a profile or classification screen
// left open would classify SI readings as feet and ton/ft² (or, after "Back" and "OK",
// convert them a second time). The result screens therefore close with the project
// information.
TEST_F(MonkeyTest, CancelOnTheProjectInformationClosesTheResultScreens) {
    test::RecordingDesktop desktop;
    {
        AppState state(desktop);
        OpenFileScreen& openFile = state.screens.show<OpenFileScreen>();
        // Option 2 is SI for the file, which brings the graph units to SI as well. OK below
        // therefore needs no cone factors.
        QTest::mouseClick(openFile.findChild<QRadioButton*>("Opt_Units_2"), Qt::LeftButton, {},
                          QPoint(8, 8));
        // Set directly in the workspace, since the title-line list is not what is tested here; the
        // sample has three title lines.
        state.ws.NumTitleLines = 3;
        // Must be set before the click, which asks the dialog at once.
        desktop.openReplies = {QStringLiteral(STRATIVA_SAMPLES "/si-sounding.txt")};
        QTest::mouseClick(openFile.findChild<QPushButton*>("CmdOpenFile"), Qt::LeftButton);
        QTest::mouseClick(openFile.findChild<QPushButton*>("CmdPlot"), Qt::LeftButton);
        auto* titles = state.screens.find<ProjectInfoScreen>();
        ASSERT_NE(titles, nullptr);
        QTest::mouseClick(titles->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
        ASSERT_NE(state.screens.find<ProfileScreen>(), nullptr);
        // Both result screens are opened through the flow, without going through the profile's
        // toolbar, so that all three stand open when Cancel comes.
        state.flow.handle(ScreenOf<ProfileScreen>(), Intent::Next);
        state.flow.handle(ScreenOf<ProfileScreen>(), Intent::NextUV);
        ASSERT_NE(state.screens.find<ClassificationScreen>(), nullptr);
        ASSERT_NE(state.screens.find<UVScreen>(), nullptr);
        // Kept to show that Cancel resets the unit codes but does not convert or clear the
        // readings.
        const float firstDepth = state.ws.Depth(1);

        // The project information was hidden by OK, not destroyed, so the pointer is still good.
        QTest::mouseClick(titles->findChild<QPushButton*>("CmdCancel"), Qt::LeftButton);
        QApplication::processEvents();
        // Carries out the deferred deletions, so that closed screens are gone before they are
        // looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(state.screens.find<ProfileScreen>(), nullptr);
        EXPECT_EQ(state.screens.find<ClassificationScreen>(), nullptr);
        EXPECT_EQ(state.screens.find<UVScreen>(), nullptr);
        ASSERT_NE(state.screens.find<OpenFileScreen>(), nullptr);
        // The file was read as SI, so English here comes from the newly created open-file screen.
        // This is the state in which a result screen left open would name the wrong units.
        EXPECT_EQ(state.ws.FileUnits, kFileUnitsEnglish);
        EXPECT_EQ(state.ws.Depth(1), firstDepth) << "the readings stay as they were";
        // Closes the remaining screens and has them deleted while the state still exists.
        state.screens.destroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace strativa
