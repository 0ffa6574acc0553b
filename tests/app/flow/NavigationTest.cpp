// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <set>

#include "app/flow/AppState.h"
#include "app/info/AboutDialog.h"
#include "app/info/HelpDialog.h"
#include "app/info/SplashScreen.h"
#include "app/intake/ConeFactorsDialog.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/AppContext.h"
#include "app/widgets/Toolbar.h"
#include "engine/classification/Classification.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/conversion/UnitConversions.h"
#include "support/RecordingDesktop.h"

// Screen names in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace strativa {
namespace {

using Names = std::set<QString>;

// Drives the program from its start screen through the real widgets, on a recording desktop
// that answers the file dialog and runs the modal screens.
class NavigationTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the screens are released and their pending
    // deletions delivered while state and desktop still exist.
    ~NavigationTest() override {
        state.screens.destroyAll();
        settle();
    }

    // Brings the program to rest after an action. processEvents() alone does not deliver deferred
    // deletions when no event loop is running, so they are sent explicitly; without that, a screen
    // released with deleteLater() would still be found by existing() and by QPointer checks.
    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Program start, and a key on the splash.
    OpenFileScreen& start() {
        state.flow.start();
        QTest::keyClick(state.screens.find<SplashScreen>(), Qt::Key_Space);
        settle();
        OpenFileScreen* openFile = state.screens.find<OpenFileScreen>();
        EXPECT_NE(openFile, nullptr);
        return *openFile;
    }

    // Object names of the screens that are alive, hidden ones included. Comparing this with
    // shown() tells a screen that was hidden and kept from one that was destroyed. As a set, it
    // does not reveal two screens with the same name.
    Names existing() const {
        Names names;
        for (QWidget* screen : state.screens.all()) {
            names.insert(screen->objectName());
        }
        return names;
    }

    Names shown() const {
        Names names;
        for (QWidget* screen : state.screens.all()) {
            if (screen->isVisible()) {
                names.insert(screen->objectName());
            }
        }
        return names;
    }

    // Looks through the whole widget tree below parent. A null parent or a missing widget records
    // a failure with the name and yields null, so a caller that cannot go on without the widget
    // has to check the result.
    template <class W>
    static W* child(const QWidget* parent, const char* name) {
        W* widget = parent ? parent->findChild<W*>(name) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // ASSERT_NE needs a function returning void and leaves just this helper; the calling test
    // carries on after the recorded failure.
    static void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        // Near the left edge: option buttons take clicks on their indicator and caption.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        settle();
    }

    // Presses a toolbar button by its key and lets the consequences finish. The click may destroy
    // the screen itself, as "Back" and "Exit" do, so the caller should not use the pointer
    // afterwards unless it knows the screen survives.
    static void tool(const QWidget* screen, const char* key) {
        auto* toolbar = child<Toolbar>(screen, "Toolbar1");
        ASSERT_NE(toolbar, nullptr);
        QToolButton* button = toolbar->button(key);
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Chooses an entry of the title-lines list by keyboard, as a user would.
    static void chooseTitleLines(OpenFileScreen& screen, int lines) {
        auto* list = child<QComboBox>(&screen, "CombTitleLines");
        ASSERT_NE(list, nullptr);
        list->setFocus();
        // Home makes the result independent of the current entry. From the first entry, each Down
        // moves one further, so lines is also the index reached: for 3, three Downs must end on
        // the entry "3".
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < lines; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        settle();
    }

    // STRATIVA_SAMPLES has to be a string literal, because it is joined with "/" at compile time.
    static QString sample(const char* name) {
        return QStringLiteral(STRATIVA_SAMPLES "/") + QString::fromLatin1(name);
    }

    // Loads `file` on the open-file screen and goes on to the project information.
    ProjectInfoScreen& loadAndPlot(OpenFileScreen& openFile, const QString& file) {
        // The reply must be queued before the click, since the file dialog is answered while the
        // click is being handled.
        desktop.openReplies.push_back(file);
        click(child<QPushButton>(&openFile, "CmdOpenFile"));
        auto* plot = child<QPushButton>(&openFile, "CmdPlot");
        EXPECT_TRUE(plot->isEnabled());
        // focusWidget() gives the child that has focus within this window, so the check holds even
        // if the window is not the active one.
        EXPECT_EQ(openFile.focusWidget(), plot);
        click(plot);
        ProjectInfoScreen* titles = state.screens.find<ProjectInfoScreen>();
        EXPECT_NE(titles, nullptr);
        return *titles;
    }

    // Types the six project texts, moving on with Enter as the screen expects.
    static void typeProjectInfo(ProjectInfoScreen& titles) {
        // The number is the suffix of the box name, not the typing order: the date goes into
        // TxtInfo_8 first, then the others follow in ascending order, skipping 1.
        for (const auto& [index, text] :
             std::vector<std::pair<int, const char*>>{{8, "2024-05-17"},
                                                      {0, "P-117"},
                                                      {2, "Levee Reach 4"},
                                                      {3, "12+50"},
                                                      {4, "6.5"},
                                                      {5, "17"}}) {
            auto* box =
                child<QLineEdit>(&titles, QString("TxtInfo_%1").arg(index).toLatin1().constData());
            ASSERT_NE(box, nullptr);
            // Focus is set for each box by hand, so the texts land in the right boxes wherever
            // Enter has moved the focus.
            box->setFocus();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        }
    }

    // The order of these members matters: state is built on desktop, and ws refers into state.
    // Destruction runs the other way, so desktop outlives state.
    test::RecordingDesktop desktop;
    AppState state{desktop};
    Workspace& ws = state.ws;
};

// One run of the normal path: the choices made on the open-file screen and the number of readings
// the sample must yield.
struct PathCase {
    const char* name;
    const char* file;
    const char* fileUnits;   // option of the file units
    const char* graphUnits;  // option of the graph units chosen afterwards, or nullptr
    int titleLines;
    int records;
};

// NavigationTest already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NormalPath : public NavigationTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NormalPath, FromTheSplashToTheClassificationAndTheUAndVScreens) {
    const PathCase& c = GetParam();
    OpenFileScreen& openFile = start();
    EXPECT_EQ(shown(), Names{"Frm_OpenFile"});

    click(child<QRadioButton>(&openFile, c.fileUnits));
    // With nullptr the graph units stay as the screen has them after the file units were chosen.
    if (c.graphUnits) {
        click(child<QRadioButton>(&openFile, c.graphUnits));
    }
    chooseTitleLines(openFile, c.titleLines);
    ASSERT_EQ(ws.NumTitleLines, c.titleLines);

    const QString file = sample(c.file);
    ProjectInfoScreen& titles = loadAndPlot(openFile, file);
    // Asserted rather than expected because the next line indexes the first message.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Information);
    ASSERT_EQ(ws.NumPoints, c.records);
    EXPECT_EQ(shown(), (Names{"Frm_OpenFile", "Frm_Titles"}));

    // What the screens should make of the readings: the conversion into the chart units
    // (with the default cone factors for millivolts), then the cleaning of the profile screen.
    Workspace expected = ws;
    // Taken before OK is pressed, so the later check on the dialog rests on the units of the file
    // as loaded.
    const bool millivolts = ws.FileUnits == kFileUnitsMillivolts;
    // Works on a copy, leaving ws for the screens to convert. The cone-factor dialog is accepted
    // below without editing, so for millivolts these two numbers must equal the values it offers.
    ASSERT_TRUE(ConvertToChartUnits(expected, ConeFactors{50.0f, 0.5f}).ok());
    CleanSounding(expected);

    typeProjectInfo(titles);
    QString modal;
    desktop.onModal = [&](QDialog& dialog) {
        modal = dialog.objectName();
        // Clicks directly instead of through click(), whose settle() would deliver deferred
        // deletions while the dialog is still running.
        QTest::mouseClick(child<QPushButton>(&dialog, "CmdNext"), Qt::LeftButton);
    };
    click(child<QPushButton>(&titles, "CmdOK"));
    EXPECT_EQ(modal, millivolts ? "Frm_ConeFactors" : "");
    // Still the one message from loading the file; OK adds none.
    EXPECT_EQ(desktop.messages.size(), 1u);

    // The open-file screen is destroyed by now, not merely hidden.
    EXPECT_EQ(existing(), (Names{"Frm_Titles", "Frm_CPTData"}));
    // OK closes the project information (kept, with its texts, for Back) on every path.
    EXPECT_EQ(shown(), Names{"Frm_CPTData"});
    EXPECT_EQ(ws.ProjDate, "2024-05-17");
    EXPECT_EQ(ws.ProjNum, "P-117");
    EXPECT_EQ(ws.ProjTitle, "Levee Reach 4");
    EXPECT_EQ(ws.ProjLocationNo, "12+50");
    EXPECT_EQ(ws.ProjGWT, "6.5");
    EXPECT_EQ(ws.ProjConeNo, "17");
    // Readings are numbered from 1. Exact comparison is right because both sides come from the
    // same steps on the same input, and ASSERT stops at the first mismatch instead of reporting
    // hundreds.
    for (int i = 1; i <= c.records; ++i) {
        ASSERT_EQ(ws.Depth(i), expected.Depth(i)) << i;
        ASSERT_EQ(ws.QTip(i), expected.QTip(i)) << i;
        ASSERT_EQ(ws.QSleeve(i), expected.QSleeve(i)) << i;
    }

    ProfileScreen* profile = state.screens.find<ProfileScreen>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->windowTitle(), "CPT Data -  File:  " + file);

    tool(profile, "Next");
    EXPECT_EQ(shown().count("Frm_Tumay01"), 1u);
    EXPECT_TRUE(profile->isVisible());
    // Classifies the converted and cleaned workspace a second time, independently of the screen,
    // to compare with the grid the program keeps in state. The layer counts are asserted first
    // because they bound the loop.
    DepthGrid grid;
    ASSERT_TRUE(Classify(ws, grid).ok());
    ASSERT_EQ(state.grid.NumLayers, grid.NumLayers);
    for (int i = 1; i <= grid.NumLayers; ++i) {
        ASSERT_EQ(state.grid.ProbSand(i), grid.ProbSand(i)) << i;
        ASSERT_EQ(state.grid.LayerU(i), grid.LayerU(i)) << i;
    }

    tool(profile, "Next2");
    EXPECT_EQ(existing(), (Names{"Frm_Titles", "Frm_CPTData", "Frm_Tumay01", "Frm_UandV"}));
    EXPECT_TRUE(shown().count("Frm_UandV"));
    EXPECT_TRUE(shown().count("Frm_Tumay01"));
    EXPECT_EQ(desktop.messages.size(), 1u);
    // The wait depth is back at zero, so nothing on the whole path has left a wait open.
    EXPECT_EQ(desktop.waitDepth, 0);
    EXPECT_EQ(desktop.quits, 0);
}

// The last argument turns the name of each row into the test suffix, such as
// Samples/NormalPath...Millivolts; gtest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Samples, NormalPath,
    ::testing::Values(
        PathCase{"English", "english-10-title-lines.txt", "Opt_Units_1", nullptr, 10, 300},
        PathCase{"EnglishShownInSI", "english-10-title-lines.txt", "Opt_Units_1",
                 "Opt_GraphUnits_1", 10, 300},
        PathCase{"SI", "si-sounding.txt", "Opt_Units_2", nullptr, 3, 320},
        PathCase{"Millivolts", "millivolt-sounding.txt", "Opt_Units_0", nullptr, 3, 280}),
    [](const auto& info) { return std::string(info.param.name); });

// From the open-file screen to the profile screen with the English sample.
class Transitions : public NavigationTest {
  protected:
    // The English sample is loaded without touching units or title lines, so it relies on what a
    // new open-file screen selects. Can be called again within a test once the earlier screens are
    // destroyed.
    ProfileScreen& toProfile(bool millivolts = false) {
        OpenFileScreen& openFile = start();
        if (millivolts) {
            click(child<QRadioButton>(&openFile, "Opt_Units_0"));
            chooseTitleLines(openFile, 3);
        }
        ProjectInfoScreen& titles = loadAndPlot(
            openFile, sample(millivolts ? "millivolt-sounding.txt" : "english-10-title-lines.txt"));
        typeProjectInfo(titles);
        desktop.onModal = [](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>("CmdNext"), Qt::LeftButton);
        };
        click(child<QPushButton>(&titles, "CmdOK"));
        // Removed so that a modal screen opened later by the test is not answered with CmdNext by
        // this handler.
        desktop.onModal = nullptr;
        ProfileScreen* profile = state.screens.find<ProfileScreen>();
        EXPECT_NE(profile, nullptr);
        return *profile;
    }
};

TEST_F(Transitions, AboutAndHelpAreModalAndOkReturnsToAnUnchangedOpenFileScreen) {
    OpenFileScreen& openFile = start();
    click(child<QRadioButton>(&openFile, "Opt_Units_2"));
    chooseTitleLines(openFile, 3);
    desktop.openReplies.push_back(sample("si-sounding.txt"));
    click(child<QPushButton>(&openFile, "CmdOpenFile"));
    const Workspace before = ws;

    for (const char* key : {"About", "Help"}) {
        QPointer<QDialog> info;
        bool blocked = false;
        // Modality has to be checked from inside the handler, while the dialog is running; once
        // tool() returns, the dialog is gone.
        desktop.onModal = [&](QDialog& dialog) {
            info = &dialog;
            blocked = QApplication::activeModalWidget() == &dialog &&
                      dialog.windowModality() == Qt::ApplicationModal;
            QTest::mouseClick(child<QPushButton>(&dialog, "CmdOK"), Qt::LeftButton);
        };
        tool(&openFile, key);
        EXPECT_TRUE(blocked) << key;
        EXPECT_TRUE(info.isNull()) << key << ": OK destroys the screen";
        EXPECT_EQ(existing(), Names{"Frm_OpenFile"}) << key;
        EXPECT_EQ(shown(), Names{"Frm_OpenFile"}) << key;
        // The same address shows that the screen was kept, not replaced by an equal one.
        EXPECT_EQ(state.screens.find<OpenFileScreen>(), &openFile);
        EXPECT_TRUE(child<QRadioButton>(&openFile, "Opt_Units_2")->isChecked());
        // Only the file units were clicked above, yet this graph option must be selected as well.
        EXPECT_TRUE(child<QRadioButton>(&openFile, "Opt_GraphUnits_1")->isChecked());
        EXPECT_EQ(child<QComboBox>(&openFile, "CombTitleLines")->currentText(), "3");
        EXPECT_TRUE(child<QPushButton>(&openFile, "CmdPlot")->isEnabled());
        EXPECT_EQ(ws.FileUnits, before.FileUnits);
        EXPECT_EQ(ws.GraphUnits, before.GraphUnits);
        EXPECT_EQ(ws.NumTitleLines, before.NumTitleLines);
        EXPECT_EQ(ws.NumPoints, before.NumPoints);
        EXPECT_EQ(ws.DataFileName, before.DataFileName);
    }
    EXPECT_EQ(desktop.modalRuns, 2);
    // The single message comes from loading the file; neither dialog adds one.
    EXPECT_EQ(desktop.messages.size(), 1u);
}

TEST_F(Transitions, BackOnTheProfileShowsTheProjectInformationAgainWithItsTexts) {
    for (bool millivolts : {false, true}) {
        ProfileScreen& profile = toProfile(millivolts);
        tool(&profile, "Back");
        EXPECT_EQ(existing(), Names{"Frm_Titles"}) << millivolts;
        EXPECT_EQ(shown(), Names{"Frm_Titles"}) << millivolts;
        auto* titles = state.screens.find<ProjectInfoScreen>();
        EXPECT_EQ(child<QLineEdit>(titles, "TxtInfo_2")->text(), "Levee Reach 4");
        EXPECT_EQ(child<QLineEdit>(titles, "TxtInfo_5")->text(), "17");
        // Clears the screens so that the second pass can start the program anew on the same state.
        state.screens.destroyAll();
        settle();
    }
}

TEST_F(Transitions, CancelOnTheProjectInformationGivesAFreshOpenFileScreen) {
    ProfileScreen& profile = toProfile();
    tool(&profile, "Back");
    click(child<QPushButton>(state.screens.find<ProjectInfoScreen>(), "CmdCancel"));
    EXPECT_EQ(existing(), Names{"Frm_OpenFile"});
    EXPECT_EQ(shown(), Names{"Frm_OpenFile"});
    OpenFileScreen* fresh = state.screens.find<OpenFileScreen>();
    // Plotting needs a file loaded on this new screen; readings left in the workspace do not
    // enable it.
    EXPECT_FALSE(child<QPushButton>(fresh, "CmdPlot")->isEnabled());
    EXPECT_EQ(ws.NumPoints, 300) << "the readings stay in the workspace";
}

TEST_F(Transitions, CancelOnTheConeFactorsLeavesTheUserOnTheProjectInformation) {
    OpenFileScreen& openFile = start();
    click(child<QRadioButton>(&openFile, "Opt_Units_0"));
    chooseTitleLines(openFile, 3);
    ProjectInfoScreen& titles = loadAndPlot(openFile, sample("millivolt-sounding.txt"));
    // The reading as loaded, before OK would convert it.
    const float rawTip = ws.QTip(1);
    desktop.onModal = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("CmdCancel"), Qt::LeftButton);
    };
    click(child<QPushButton>(&titles, "CmdOK"));
    EXPECT_EQ(existing(), Names{"Frm_Titles"});
    EXPECT_EQ(shown(), Names{"Frm_Titles"});
    EXPECT_EQ(ws.QTip(1), rawTip) << "nothing converted";
}

TEST_F(Transitions, ResultScreensOpenOnceAndBackReturnsToTheProfile) {
    ProfileScreen& profile = toProfile();
    tool(&profile, "Next");
    // QPointer turns null when the screen is destroyed, so a replacement would not compare equal
    // even at the same address. It also shows further down that Back destroys the screen.
    QPointer<QWidget> classification = state.screens.find<ClassificationScreen>();
    tool(&profile, "Next");
    EXPECT_EQ(state.screens.find<ClassificationScreen>(), classification.data())
        << "brought forward, not created again";

    // An entry of the drop-down menu under "Classify Soil" changes nothing.
    const Names before = shown();
    QToolButton* classify = child<Toolbar>(&profile, "Toolbar1")->button("Next");
    ASSERT_NE(classify->menu(), nullptr);
    // Triggers the action directly, without popping up the menu.
    classify->menu()->actions().front()->trigger();
    settle();
    EXPECT_EQ(shown(), before);

    tool(classification, "Back");
    EXPECT_TRUE(classification.isNull());
    EXPECT_EQ(shown(), (Names{"Frm_CPTData"}));

    tool(&profile, "Next2");
    tool(state.screens.find<UVScreen>(), "Back");
    EXPECT_EQ(shown(), (Names{"Frm_CPTData"}));

    // Back on the profile goes back to the entries, and every result screen goes with it: the
    // U and V screen would show the water table from before.
    tool(&profile, "Next");
    tool(&profile, "Next2");
    tool(&profile, "Back");
    settle();
    EXPECT_EQ(existing(), (Names{"Frm_Titles"}));
    EXPECT_EQ(shown(), (Names{"Frm_Titles"}));
    EXPECT_EQ(desktop.quits, 0);
}

TEST_F(Transitions, ExitDestroysItsScreensAndEndsTheProgramWithoutAQuestion) {
    struct ExitCase {
        const char* screen;
        Names remaining;
    };
    // Exit on the profile destroys the profile alone and leaves both result screens, whereas Exit
    // on either result screen takes the profile and the other result screen with it. The hidden
    // project information survives in all three cases.
    for (const ExitCase& c : {ExitCase{"Frm_OpenFile", {}},
                              ExitCase{"Frm_CPTData", {"Frm_Titles", "Frm_Tumay01", "Frm_UandV"}},
                              ExitCase{"Frm_Tumay01", {"Frm_Titles"}},
                              // Exit on either classification screen releases the other too.
                              ExitCase{"Frm_UandV", {"Frm_Titles"}}}) {
        // All passes share one desktop, so the count starts over; quitting is merely recorded,
        // which lets the loop go on.
        desktop.quits = 0;
        QWidget* screen = nullptr;
        if (QString(c.screen) == "Frm_OpenFile") {
            screen = &start();
        } else {
            ProfileScreen& profile = toProfile();
            tool(&profile, "Next");
            tool(&profile, "Next2");
            for (QWidget* w : state.screens.all()) {
                if (w->objectName() == c.screen) {
                    screen = w;
                }
            }
        }
        // Messages pile up over the passes, so the check compares with the count just before Exit.
        const std::size_t messages = desktop.messages.size();
        tool(screen, "Exit");
        EXPECT_EQ(desktop.quits, 1) << c.screen;
        EXPECT_EQ(existing(), c.remaining) << c.screen;
        EXPECT_EQ(desktop.messages.size(), messages) << c.screen << ": no question";
        state.screens.destroyAll();
        settle();
    }
}

TEST_F(Transitions, ClosingAWindowByItsFrameClosesThatScreenAlone) {
    ProfileScreen& profile = toProfile();
    tool(&profile, "Next");
    // close() takes the same route as the close button of the window frame, unlike the toolbar's
    // Back and Exit.
    state.screens.find<ClassificationScreen>()->close();
    settle();
    EXPECT_EQ(existing(), (Names{"Frm_Titles", "Frm_CPTData"}));
    profile.close();
    settle();
    // The project information remains, and closing the profile does not count as a request to
    // quit.
    EXPECT_EQ(existing(), Names{"Frm_Titles"});
    EXPECT_EQ(desktop.quits, 0);
}

}  // namespace
}  // namespace strativa
