// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "app/intake/IntakeFixture.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/intake/RawFileViewer.h"
#include "app/results/ProfileScreen.h"
#include "app/results/SbtScreen.h"
#include "app/shell/AppSettings.h"
#include "app/shell/Resizer.h"
#include "app/widgets/Toolbar.h"

namespace strativa::test {
namespace {

// Works the open-file screen with mouse and key events and checks what it leaves in the Workspace
// and on the recording desktop. A test queues file names in desktop.openReplies, clicks View or
// Load, and reads the result from ws, the recorded messages and the pointer events. The unit
// options, the title-line box and the pore pressure box set how a file is read, and Plot carries
// the sounding on to the project information. Replies have to be queued before the click that uses
// them. Tests of the remembered settings point AppSettings at a scratch file and detach it at
// their end.
class OpenFileTest : public IntakeTest {
  protected:
    // Repeated calls give the screen that is already open, which the helpers below rely on. A test
    // that expects the screen to be gone asks screens.find instead, since show would bring one up.
    OpenFileScreen& open() { return screens.show<OpenFileScreen>(); }

    QRadioButton* option(const char* name) { return child<QRadioButton>(open(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(open(), name); }
    QComboBox* titleLines() { return child<QComboBox>(open(), "CombTitleLines"); }
};

TEST_F(OpenFileTest, StartsFromItsDesignState) {
    // Both units are set to the opposite of the defaults, so the checks below fail if the screen
    // merely keeps what it finds.
    ws.GraphUnits = kGraphUnitsSI;  // left by an earlier screen
    ws.FileUnits = kFileUnitsSI;
    OpenFileScreen& screen = open();

    EXPECT_EQ(screen.windowTitle(), "Open Cone Data File");
    EXPECT_EQ(ws.NumTitleLines, 10);
    EXPECT_EQ(ws.FileUnits, kFileUnitsEnglish);
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsEnglish);

    // The captions are compared exactly, with the trailing spaces that some of them have.
    const std::vector<std::pair<const char*, QString>> captions = {
        {"CmdViewFile", "View Data File"},     {"CmdOpenFile", "Load Data File"},
        {"CmdPlot", "Plot Cone Data"},         {"Opt_Units_0", "m-MilliVolts"},
        {"Opt_Units_1", "English Units "},     {"Opt_Units_2", "SI Units "},
        {"Opt_GraphUnits_0", "English Units"}, {"Opt_GraphUnits_1", "SI Units"},
    };
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(child<QAbstractButton>(screen, name)->text(), caption) << name;
    }
    EXPECT_EQ(child<QGroupBox>(screen, "Frm_Units")->title(), "Units in Data File:");
    EXPECT_EQ(child<QGroupBox>(screen, "Frm_GraphUnits")->title(), "Graph Units");
    EXPECT_EQ(child<QGroupBox>(screen, "Frm_TitleLines")->title(), "Num. of Title lines");
    EXPECT_EQ(child<QLabel>(screen, "LblProgram")->text(), "Quorvia-CPT*  ");
    EXPECT_EQ(child<QLabel>(screen, "LblVersion")->text(), "Version 3.0");
    EXPECT_EQ(child<QLabel>(screen, "LblReference")->text(),
              "* Zhang, Z. and Tumay, M.T. (1999). Statistical to fuzzy approach toward CPT "
              "soil classification. Journal of Geotechnical and Geoenvironmental Engineering, "
              "ASCE, 125(3), March 1999, 179-186.");

    EXPECT_TRUE(option("Opt_Units_1")->isChecked());
    EXPECT_TRUE(option("Opt_GraphUnits_0")->isChecked());
    EXPECT_FALSE(button("CmdPlot")->isEnabled());
    EXPECT_TRUE(button("CmdViewFile")->isEnabled());
    EXPECT_EQ(titleLines()->currentText(), "10");
    // Has to hold before the loop: the sixteen entries run from 0 to 15, so the index of an entry
    // is its number of title lines.
    ASSERT_EQ(titleLines()->count(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(titleLines()->itemText(i), QString::number(i));
    }

    // The load button has the focus and leads the tab order.
    EXPECT_EQ(screen.focusWidget(), button("CmdOpenFile"));
    EXPECT_EQ(nextTab(button("CmdOpenFile")), button("CmdViewFile"));

    auto* toolbar = child<Toolbar>(screen, "Toolbar1");
    const std::vector<std::tuple<QString, QString, QString>> tools = {
        {"Exit", "Exit", "Exit the Program"},
        {"About", "  About", "About the Program"},
        {"Help", "Help", ""},
    };
    for (const auto& [key, caption, tip] : tools) {
        QToolButton* tool = toolbar->button(key);
        ASSERT_NE(tool, nullptr) << key.toStdString();
        EXPECT_EQ(tool->text(), caption);
        EXPECT_EQ(tool->toolTip(), tip);
    }

    auto* resizer = screen.findChild<Resizer*>("ReSize1");
    ASSERT_NE(resizer, nullptr);
    // In twips; at 15 to a pixel the height of 6000 below is 400 pixels.
    EXPECT_EQ(resizer->minimumWidthTwips(), 7600);
    EXPECT_EQ(resizer->minimumHeightTwips(), 6000);
    const QSize display = QGuiApplication::primaryScreen()->geometry().size();
    // Multiplies before dividing, in whole numbers: a width of 1366 gives 4098 / 4 = 1024.
    EXPECT_EQ(screen.size(), QSize(display.width() * 3 / 4, display.height() * 3 / 4));
}

// SI is clicked first, so that the millivolt step has graph units other than the default to leave
// alone.
TEST_F(OpenFileTest, FileUnitsChooseTheMatchingGraphUnits) {
    open();
    click(option("Opt_Units_2"));
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    EXPECT_TRUE(option("Opt_GraphUnits_1")->isChecked());
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsSI);

    // Millivolts leave the graph units as they were.
    click(option("Opt_Units_0"));
    EXPECT_EQ(ws.FileUnits, kFileUnitsMillivolts);
    EXPECT_TRUE(option("Opt_GraphUnits_1")->isChecked());
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsSI);

    click(option("Opt_Units_1"));
    EXPECT_EQ(ws.FileUnits, kFileUnitsEnglish);
    EXPECT_TRUE(option("Opt_GraphUnits_0")->isChecked());
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsEnglish);

    // The graph units may then be changed on their own.
    click(option("Opt_GraphUnits_1"));
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsSI);
    EXPECT_EQ(ws.FileUnits, kFileUnitsEnglish);
    click(option("Opt_GraphUnits_0"));
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsEnglish);
}

TEST_F(OpenFileTest, ChoosingNoTitleLinesReadsTheFirstLineAsData) {
    open();
    // Home selects the first entry, which is 0 title lines; the workspace follows the box at once,
    // without a load.
    QTest::keyClick(titleLines(), Qt::Key_Home);
    EXPECT_EQ(titleLines()->currentText(), "0");
    EXPECT_EQ(ws.NumTitleLines, 0);
    QTest::keyClick(titleLines(), Qt::Key_Down);
    EXPECT_EQ(ws.NumTitleLines, 1);
    // Goes back from 1 to 0, the setting the load below needs for a file without titles.
    QTest::keyClick(titleLines(), Qt::Key_Up);

    desktop.openReplies.push_back(soundingFile("bare.txt", 0, 3));
    click(button("CmdOpenFile"));
    EXPECT_EQ(ws.NumPoints, 3);
    // Readings count from 1. The first record is "1.5,10,0.25", so a first line skipped as a title
    // would give 2.5 here.
    EXPECT_EQ(ws.Depth(1), 1.5f);
}

TEST_F(OpenFileTest, AsksForAsciiFilesAndCancelChangesNothing) {
    // Values no cancelled dialog could produce by itself, so that any reset or overwrite is seen.
    ws.DataFileName = "earlier.txt";
    ws.DataFileNum = 7;
    ws.NumPoints = 5;
    open();
    for (const char* name : {"CmdViewFile", "CmdOpenFile"}) {
        // An empty reply stands for a cancelled file dialog, once for each button.
        desktop.openReplies.push_back(std::nullopt);
        click(button(name));
    }
    // Both buttons must have asked, or the filter compared next would not be there.
    ASSERT_EQ(desktop.openFilters.size(), 2u);
    EXPECT_EQ(desktop.openFilters[0],
              "Sounding Files (*.txt *.dat *.prn *.gef *.GEF *.ags *.AGS *.csv *.asc *.ASC *.xml "
              "*.XML);;"
              "ASCII Files (*.txt);;ASCII Files (*.dat);;ASCII Files (*.prn);;"
              "GEF-CPT Files (*.gef *.GEF);;AGS4 Files (*.ags *.AGS);;Tables (*.csv *.asc *.ASC);;"
              "BRO-XML Files (*.xml *.XML);;"
              "All Files (*)");
    EXPECT_EQ(ws.DataFileName, "earlier.txt");
    EXPECT_EQ(ws.DataFileNum, 7);
    EXPECT_EQ(ws.NumPoints, 5);
    EXPECT_EQ(screens.find<RawFileViewer>(), nullptr);
    EXPECT_TRUE(desktop.messages.empty());
    // The wait pointer may not be set before a file is chosen.
    EXPECT_TRUE(desktop.cursorEvents.empty());
    EXPECT_FALSE(button("CmdPlot")->isEnabled());
}

TEST_F(OpenFileTest, ViewShowsAFreshViewerEachTime) {
    open();
    const QString first = writeFile("first.txt", "first file\r\n");
    const QString second = writeFile("second.txt", "second file\r\n");
    // The replies are used in order, one for each click.
    desktop.openReplies = {first, second};

    click(button("CmdViewFile"));
    // Held as a QPointer to see the first viewer destroyed when the second file is viewed.
    QPointer<RawFileViewer> viewer = screens.find<RawFileViewer>();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), first);
    EXPECT_EQ(ws.DataFileName, first.toStdString());

    click(button("CmdViewFile"));
    // The old viewer is deleted later, so the deletion has to be run before the pointer can be
    // null.
    flush();
    EXPECT_TRUE(viewer.isNull());
    RawFileViewer* again = screens.find<RawFileViewer>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->windowTitle(), second);
    // Viewing reads nothing into the sounding.
    EXPECT_EQ(ws.NumPoints, 0);
    EXPECT_EQ(ws.LoadedFileName, "");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(OpenFileTest, SuccessfulLoadEnablesAndFocusesPlot) {
    open();
    // Ten title lines match the screen's default, so the file loads without touching the box.
    const QString path = soundingFile("good.txt", 10, 4);
    desktop.openReplies.push_back(path);
    // Starts at -1, which no wait depth takes, so a message that never came is not mistaken for
    // one shown at depth 0.
    int waitAtMessage = -1;
    desktop.onMessage = [&](const RecordingDesktop::ShownMessage&) {
        waitAtMessage = desktop.waitDepth;
    };
    click(button("CmdOpenFile"));

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Information);
    EXPECT_EQ(desktop.messages[0].title, " Data Import from Text File");
    // Only the beginning is compared; the description of the columns follows it. The total counts
    // the 4 records and not the 14 lines of the file.
    EXPECT_TRUE(desktop.messages[0].text.startsWith(
        "Cone Data File: " + path +
        "\r\n was successfully opened. \r\n Total Number of Lines = 4"
        "\r\n\r\nplain text: 4 records; "));
    EXPECT_EQ(waitAtMessage, 0);  // the pointer was restored before the message
    EXPECT_EQ(desktop.cursorEvents, (std::vector<QString>{"wait", "default"}));
    EXPECT_EQ(ws.NumPoints, 4);
    EXPECT_EQ(ws.FileStatus, 0);
    EXPECT_EQ(ws.LoadedFileName, path.toStdString());
    EXPECT_TRUE(button("CmdPlot")->isEnabled());
    EXPECT_EQ(open().focusWidget(), button("CmdPlot"));

    // A later failed load leaves the plot button enabled.
    desktop.openReplies.push_back(writeFile("six.txt", "1,2,3,4,5,6\r\n"));
    // Without title lines the single line of six values is read as data and refused; with ten it
    // would be skipped as a title.
    QTest::keyClick(titleLines(), Qt::Key_Home);
    click(button("CmdOpenFile"));
    EXPECT_EQ(ws.FileStatus, -1);
    EXPECT_TRUE(button("CmdPlot")->isEnabled());
}

TEST_F(OpenFileTest, FailedLoadShowsItsMessageUnderTheHourglass) {
    open();
    QTest::keyClick(titleLines(), Qt::Key_Home);
    // Six values are more than the five a record may have, so the first line already stops the
    // load.
    desktop.openReplies.push_back(writeFile("six.txt", "1,2,3,4,5,6\r\n1,2,3,4,5,6\r\n"));
    int waitAtMessage = -1;
    desktop.onMessage = [&](const RecordingDesktop::ShownMessage&) {
        waitAtMessage = desktop.waitDepth;
    };
    click(button("CmdOpenFile"));

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
    EXPECT_EQ(desktop.messages[0].title, "Open File Error");
    EXPECT_EQ(desktop.messages[0].text,
              "Could not read data from file\r\n\r\nline 1: a record has 3 to 5 values; the first "
              "data line has 6");
    // The depth is 1 here, so the failure is shown while the wait pointer is still set; a
    // successful load restores it before its message.
    EXPECT_EQ(waitAtMessage, 1);
    // The pointer must be released once the message is closed, also on the failing path.
    EXPECT_EQ(desktop.waitDepth, 0);
    EXPECT_EQ(ws.FileStatus, -1);
    EXPECT_FALSE(button("CmdPlot")->isEnabled());
    EXPECT_EQ(ws.LoadedFileName, "");
}

TEST_F(OpenFileTest, PlotShowsProjectInformationBesideThisScreen) {
    open();
    desktop.openReplies.push_back(soundingFile("good.txt", 10, 2));
    click(button("CmdOpenFile"));
    click(button("CmdPlot"));

    ProjectInfoScreen* titles = screens.find<ProjectInfoScreen>();
    ASSERT_NE(titles, nullptr);
    EXPECT_TRUE(titles->isVisible());
    EXPECT_FALSE(titles->isModal());
    // The project information is shown as an ordinary window, not run as a modal dialog, so both
    // screens can stay open.
    EXPECT_EQ(desktop.modalRuns, 0);
    EXPECT_TRUE(open().isVisible());
}

TEST_F(OpenFileTest, TheWholeIntakeWorksFromTheKeyboard) {
    OpenFileScreen& screen = open();
    desktop.openReplies.push_back(soundingFile("keys.txt", 10, 3));
    // Return goes to whatever has the focus: first the load button, then, after the load, the plot
    // button. No button is named, so a wrong focus breaks the test.
    QTest::keyClick(screen.focusWidget(), Qt::Key_Return);
    ASSERT_EQ(ws.NumPoints, 3);
    QTest::keyClick(screen.focusWidget(), Qt::Key_Return);

    ProjectInfoScreen* titles = screens.find<ProjectInfoScreen>();
    ASSERT_NE(titles, nullptr);
    // Six fields in focus order, Return moving on from each. The first text ends up as the date
    // and the last as the cone number, which the checks below use to prove the order.
    for (const char* text : {"2024-05-02", "P-17", "Levee", "Km 3", "2.1", "12"}) {
        QTest::keyClicks(titles->focusWidget(), text);
        QTest::keyClick(titles->focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(titles->focusWidget()->objectName(), "CmdOK");
    QTest::keyClick(titles->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ws.ProjDate, "2024-05-02");
    EXPECT_EQ(ws.ProjConeNo, "12");
    ASSERT_NE(screens.find<ProfileScreen>(), nullptr);
    EXPECT_TRUE(screens.find<ProfileScreen>()->isVisible());
    // Asked with find, because open() would show the screen again.
    EXPECT_EQ(screens.find<OpenFileScreen>(), nullptr);
}

TEST_F(OpenFileTest, ToolbarOpensAboutAndHelpModalAndExitEnds) {
    Toolbar* toolbar = child<Toolbar>(open(), "Toolbar1");
    std::vector<QString> modal;
    // Only notes the name of the dialog and returns, so nothing in the dialogs is clicked.
    desktop.onModal = [&](QDialog& dialog) { modal.push_back(dialog.objectName()); };
    QTest::mouseClick(toolbar->button("About"), Qt::LeftButton);
    QTest::mouseClick(toolbar->button("Help"), Qt::LeftButton);
    flush();
    EXPECT_EQ(modal, (std::vector<QString>{"Frm_About", "Frm_HelpInfo"}));
    EXPECT_EQ(desktop.modalRuns, 2);
    EXPECT_EQ(desktop.quits, 0);
    EXPECT_NE(screens.find<OpenFileScreen>(), nullptr);

    QTest::mouseClick(toolbar->button("Exit"), Qt::LeftButton);
    // The screen closes from within its own toolbar's handler, so its deletion is carried out
    // here.
    flush();
    EXPECT_EQ(screens.find<OpenFileScreen>(), nullptr);
    EXPECT_EQ(desktop.quits, 1);
}

}  // namespace
}  // namespace strativa::test

namespace strativa::test {
namespace {

// The macro has to be a string literal, since it is joined with the literal after it at compile
// time.
const QString kReadingFixtures = QStringLiteral(STRATIVA_TEST_DATA "/engine/reading/fixtures/");

// A GEF file loads whatever units and title lines the screen shows, sets the SI options to
// match, names what it took, and its header starts the project information off.
TEST_F(OpenFileTest, SelfDescribingFileSetsTheUnitsAndPrefillsTheProjectInformation) {
    open();
    ASSERT_TRUE(option("Opt_Units_1")->isChecked());  // English on a fresh screen
    desktop.openReplies.push_back(kReadingFixtures + "gef-voids-separators.gef");
    click(button("CmdOpenFile"));

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.endsWith(
        "\r\n\r\nGEF-CPT: 3 records (3 left out as void); depth from gecorrigeerde diepte (m), "
        "qc from conusweerstand (MPa), fs from plaatselijke wrijving (MPa)\r\n\r\ntest id: S-12"
        "\r\nstated water level: 1.25 m below surface"));
    EXPECT_EQ(ws.NumPoints, 3);
    // 3.125 is exact in binary, so comparing for equality holds.
    EXPECT_EQ(ws.QTip(3), 3.125f);
    EXPECT_TRUE(option("Opt_Units_2")->isChecked());
    EXPECT_TRUE(option("Opt_GraphUnits_1")->isChecked());
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsSI);

    click(button("CmdPlot"));
    ProjectInfoScreen& info = screens.get<ProjectInfoScreen>();
    // The last pair expects an empty field: what the header does not state is left for the user.
    const std::vector<std::pair<const char*, QString>> prefilled = {
        {"TxtInfo_8", "2021-03-09"}, {"TxtInfo_0", "4711"}, {"TxtInfo_2", "CPT, 4711"},
        {"TxtInfo_3", "S-12"},       {"TxtInfo_4", "1.25"}, {"TxtInfo_5", ""},
    };
    for (const auto& [name, text] : prefilled) {
        EXPECT_EQ(child<QLineEdit>(info, name)->text(), text) << name;
    }
}

TEST_F(OpenFileTest, ProjectInformationTakesLatin1HeaderTextsAsTheyAre) {
    open();
    // The byte F6 is "ö" in Latin-1 and not valid UTF-8 before an "n", so decoding the header as
    // UTF-8 would spoil the name.
    desktop.openReplies.push_back(
        writeFile("latin1.gef",
                  "#GEFID= 1\n#TESTID= Gr\xf6ningen\n#COLUMNINFO= 1, m, d, 1\n"
                  "#COLUMNINFO= 2, MPa, qc, 2\n#COLUMNINFO= 3, MPa, fs, 3\n#EOH=\n"
                  "0.1 2 0.02\n0.2 3 0.03\n"));
    click(button("CmdOpenFile"));
    ASSERT_EQ(ws.NumPoints, 2);
    click(button("CmdPlot"));
    EXPECT_EQ(child<QLineEdit>(screens.get<ProjectInfoScreen>(), "TxtInfo_3")->text(),
              QString::fromUtf8("Gr\u00f6ningen"));
}

TEST_F(OpenFileTest, AskForOneOfSeveralAgsLocationsBeforeLoading) {
    open();
    desktop.openReplies.push_back(kReadingFixtures + "ags-two-locations.ags");
    // An index into the offered items, counted from 0: 1 picks CPT-B.
    desktop.itemReplies.push_back(1);
    click(button("CmdOpenFile"));

    ASSERT_EQ(desktop.choices.size(), 1u);
    EXPECT_EQ(desktop.choices[0].items, (QStringList{"CPT-A", "CPT-B"}));
    EXPECT_EQ(desktop.choices[0].current, 0);
    EXPECT_EQ(ws.NumPoints, 4);
    // The depth and the location number both belong to the second location, which shows that the
    // choice reached the reader.
    EXPECT_EQ(ws.Depth(4), 3.02f);
    EXPECT_EQ(ws.HeaderLocationNo, "CPT-B");
    // The pointer is restored while the question is up and set again for the load itself, hence
    // two pairs.
    EXPECT_EQ(desktop.cursorEvents, (std::vector<QString>{"wait", "default", "wait", "default"}));
    EXPECT_TRUE(button("CmdPlot")->isEnabled());

    // Cancelling the choice loads nothing and says nothing.
    const Workspace before = ws;
    // Only the file name is queued this time; with no item reply left, the choice counts as
    // cancelled.
    desktop.openReplies.push_back(kReadingFixtures + "ags-two-locations.ags");
    click(button("CmdOpenFile"));
    EXPECT_EQ(desktop.choices.size(), 2u);
    // Still the one message of the first load.
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(ws.NumPoints, before.NumPoints);
    // Compared with a copy of the whole workspace taken before, so a partly replaced sounding
    // would be seen.
    EXPECT_EQ(ws.Depth, before.Depth);
    EXPECT_EQ(desktop.waitDepth, 0);
}

TEST_F(OpenFileTest, PlotReadsTheFileAgainWhenTheTitleLinesOrUnitsChangedAndRecentFilesRemember) {
    QTemporaryDir settingsDir;
    // The settings are shared by the whole test program, so this test uses a scratch file and ends
    // with useNone.
    AppSettings::useFile(settingsDir.filePath("strativa.ini"));
    OpenFileScreen& screen = open();
    click(option("Opt_Units_2"));
    QTest::keyClick(titleLines(), Qt::Key_Home);  // 0 title lines
    // Two title lines and six records, eight lines in all; the counts below follow from that.
    const QString path = soundingFile("two-titles.txt", 2, 6);
    desktop.openReplies = {path};
    click(button("CmdOpenFile"));
    ASSERT_EQ(ws.FileStatus, -1);  // the title lines read as records
    // The failure message names the number of title lines that would work, found by trying the
    // file again.
    EXPECT_TRUE(desktop.messages.back().text.contains(
        "with 2 title lines instead of 0 the file reads (6 records)"))
        << desktop.messages.back().text.toStdString();
    // Two steps down from 0 select 2 title lines, as the message advised.
    QTest::keyClick(titleLines(), Qt::Key_Down);
    QTest::keyClick(titleLines(), Qt::Key_Down);
    desktop.openReplies = {path};
    click(button("CmdOpenFile"));
    ASSERT_EQ(ws.NumPoints, 6);

    // The title lines changed after the load: Plot reads the file again with 3 before it goes
    // on, so the project information never works on readings the screen no longer describes.
    QTest::keyClick(titleLines(), Qt::Key_Down);
    ASSERT_EQ(ws.NumTitleLines, 3);
    desktop.messages.clear();
    click(button("CmdPlot"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    // Of the eight lines three are now taken as titles, so the first record is lost and five are
    // left.
    EXPECT_TRUE(desktop.messages[0].text.contains("Total Number of Lines = 5"));
    EXPECT_EQ(ws.NumPoints, 5);
    ASSERT_NE(screens.find<ProjectInfoScreen>(), nullptr);
    EXPECT_TRUE(screens.find<ProjectInfoScreen>()->isVisible());

    // A new load closes the project information of the sounding before.
    desktop.openReplies = {path};
    click(button("CmdOpenFile"));
    // The closed project information goes only when the deferred deletions are run.
    flush();
    EXPECT_EQ(screens.find<ProjectInfoScreen>(), nullptr);

    // The recent file is read again with its units and title lines, whatever the screen shows.
    click(option("Opt_Units_1"));
    // End selects 15 title lines; with English units this makes the screen differ from the
    // remembered file in both settings.
    QTest::keyClick(titleLines(), Qt::Key_End);
    QMenu* recent = child<Toolbar>(screen, "Toolbar1")->button("Recent")->menu();
    // Raised by hand so that the menu can prepare its entries without being opened; the entry is
    // looked up only afterwards.
    emit recent->aboutToShow();
    QAction* first = recent->findChild<QAction*>("Recent_0");
    ASSERT_NE(first, nullptr);
    first->trigger();
    // The screen's own controls must follow the remembered settings too, not only the workspace.
    EXPECT_TRUE(option("Opt_Units_2")->isChecked());
    EXPECT_EQ(titleLines()->currentText(), "3");
    EXPECT_EQ(ws.NumTitleLines, 3);
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    EXPECT_EQ(ws.NumPoints, 5);
    // Detaches the shared settings from the scratch file, whose directory is removed when the test
    // ends.
    AppSettings::useNone();
}

// u2 of a plain file comes from the column chosen, in the units of qc, and reaches the method
// as the command line's --u2-column does; Plot and the recent files read with the column
// chosen, and files of millivolts are offered none.
TEST_F(OpenFileTest, PorePressureComesFromTheChosenColumnOfAPlainFile) {
    // Declared first so that the directory outlives every use of the settings file in it.
    QTemporaryDir settingsDir;
    AppSettings::useFile(settingsDir.filePath("strativa.ini"));
    OpenFileScreen& screen = open();
    auto* frame = child<QGroupBox>(screen, "Frm_PorePressure");
    auto* pore = child<QComboBox>(screen, "CombPorePressure");
    EXPECT_EQ(frame->title(), "Pore pressure:");
    ASSERT_EQ(pore->count(), 3);
    EXPECT_EQ((QStringList{pore->itemText(0), pore->itemText(1), pore->itemText(2)}),
              (QStringList{"none", "column 4", "column 5"}));
    EXPECT_EQ(pore->currentText(), "none");
    EXPECT_EQ(nextTab(titleLines()), pore);

    click(option("Opt_Units_2"));
    QTest::keyClick(titleLines(), Qt::Key_Home);
    // The fourth and fifth values differ in every record, so each check tells which column was
    // read.
    const QString path =
        writeFile("cptu.txt", "1.0,2.0,0.02,0.25,0.5\r\n2.0,4.0,0.04,0.125,0.75\r\n");
    // Home selects "none", so the number of presses is the index chosen: 1 for column 4 and 2 for
    // column 5.
    const auto loadWith = [&](int presses) {
        QTest::keyClick(pore, Qt::Key_Home);
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(pore, Qt::Key_Down);
        }
        desktop.openReplies = {path};
        click(button("CmdOpenFile"));
    };

    loadWith(1);
    ASSERT_EQ(ws.NumPoints, 2);
    // The values of column 4; column 5 would give 0.5 and 0.75.
    EXPECT_EQ(ws.PoreU2(1), 0.25f);
    EXPECT_EQ(ws.PoreU2(2), 0.125f);
    EXPECT_TRUE(child<QLabel>(screen, "LblLoadedFile")
                    ->text()
                    .contains("fs from value 3 (MPa); u2 from value 4 (MPa)"))
        << child<QLabel>(screen, "LblLoadedFile")->text().toStdString();
    // Column 5 chosen after the load: Plot reads the file again with it.
    QTest::keyClick(pore, Qt::Key_Down);
    // No file reply is queued here: Plot goes back to the file already loaded.
    click(button("CmdPlot"));
    EXPECT_EQ(ws.PoreU2(1), 0.5f);
    EXPECT_EQ(AppSettings::u2Column(), 5);

    // The recent file is read with its column, whatever the screen shows.
    QTest::keyClick(pore, Qt::Key_Home);
    // The box was just put back to "none", so "column 5" below can only come from the remembered
    // entry.
    QMenu* recent = child<Toolbar>(screen, "Toolbar1")->button("Recent")->menu();
    emit recent->aboutToShow();
    recent->findChild<QAction*>("Recent_0")->trigger();
    EXPECT_EQ(pore->currentText(), "column 5");
    EXPECT_EQ(ws.PoreU2(2), 0.75f);

    // Millivolts: no u2 is offered, and the file loads without one.
    loadWith(1);
    // A reading has to be there before the switch to millivolts, or its absence afterwards would
    // prove nothing.
    ASSERT_EQ(ws.PoreU2(1), 0.25f);
    click(option("Opt_Units_0"));
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(pore->currentText(), "none");
    desktop.openReplies = {path};
    click(button("CmdOpenFile"));
    EXPECT_EQ(ws.FileStatus, 0);
    // NaN marks a reading without u2. It compares unequal even to itself, so isnan is needed.
    EXPECT_TRUE(std::isnan(ws.PoreU2(1)));
    click(option("Opt_Units_2"));
    EXPECT_TRUE(frame->isEnabled());
    AppSettings::useNone();
}

// Through the project information and the profile to the soil behaviour type screen, whose
// method takes the u2 of the column chosen: qt = qc + u2 (1 - a).
TEST_F(OpenFileTest, TheChosenPorePressureReachesTheSoilBehaviourType) {
    OpenFileScreen& screen = open();
    // SI units, so qc, fs and u2 are all in MPa and can be added without conversion.
    click(option("Opt_Units_2"));
    QTest::keyClick(titleLines(), Qt::Key_Home);
    QTest::keyClick(child<QComboBox>(screen, "CombPorePressure"), Qt::Key_Down);
    desktop.openReplies = {writeFile("cptu.txt", "1.0,2.0,0.02,0.25\r\n2.0,4.0,0.04,0.125\r\n")};
    click(button("CmdOpenFile"));
    click(button("CmdPlot"));
    ProjectInfoScreen& info = screens.get<ProjectInfoScreen>();
    child<QLineEdit>(info, "TxtInfo_4")->setText("1.0");  // the GWT
    click(child<QPushButton>(info, "CmdOK"));
    ProfileScreen* profile = screens.find<ProfileScreen>();
    ASSERT_NE(profile, nullptr);
    // The method is found by the key stored in the menu entry and not by its caption. If no entry
    // has the key, nothing is triggered and the ASSERT on the screen below fails.
    for (QAction* entry : profile->toolbar->button("Next")->menu()->actions()) {
        if (entry->data().toString() == "Robertson") {
            entry->trigger();
        }
    }
    flush();
    SbtScreen* sbt = screens.find<SbtScreen>();
    ASSERT_NE(sbt, nullptr);
    const MethodResults& results = sbt->results();
    EXPECT_EQ(results.find("u2")->values(1), 0.25f);
    // For the second record, 4.0 + 0.125 × 0.2 = 4.025. The sum is formed in double and then cut
    // to float, so that it can be compared for equality.
    EXPECT_EQ(results.find("qt")->values(2), static_cast<float>(4.0f + 0.125f * (1.0 - 0.8)));
    // The file gives no area ratio, so the result has to say that 0.8 was assumed.
    EXPECT_NE(std::find(results.used.begin(), results.used.end(), "a = 0.8 (assumed)"),
              results.used.end());
}

TEST_F(OpenFileTest, TheLastLoadStaysInViewWithItsWarningsUntilTheNextLoad) {
    OpenFileScreen& screen = open();
    click(option("Opt_Units_2"));
    QTest::keyClick(titleLines(), Qt::Key_Home);
    auto* file = child<QLabel>(screen, "LblLoadedFile");
    auto* warnings = child<QPlainTextEdit>(screen, "TxtLoadWarnings");
    EXPECT_EQ(file->text(), "No file loaded yet.");
    // fs written in kPa: 30 records, one warning.
    QByteArray kpa;
    // fs is 35 and qc 2.5 in every record, so all 30 give reason for the warning; the depths run
    // from 0.02 to 0.6.
    for (int i = 1; i <= 30; ++i) {
        kpa += QByteArray::number(0.02 * i) + ",2.5,35.0\r\n";
    }
    const QString warned = writeFile("kpa.txt", kpa);
    // The second line has two values where the first has three, so the load fails after it has
    // started on data.
    const QString broken = writeFile("broken.txt", "1,2,3\r\n4,5\r\n");
    // The three files are loaded in this order: one with a warning, one that fails, one without
    // warnings.
    desktop.openReplies = {warned, broken, soundingFile("clean.txt", 0, 4)};

    click(button("CmdOpenFile"));
    EXPECT_TRUE(file->text().startsWith("kpa.txt\n30 readings loaded\n\nplain text: 30 records"))
        << file->text().toStdString();
    EXPECT_TRUE(warnings->toPlainText().startsWith("Warning: fs is larger than qc in 30 of 30"))
        << warnings->toPlainText().toStdString();
    // The message box is gone; the panel stays.
    EXPECT_EQ(desktop.messages.size(), 1u);

    click(button("CmdOpenFile"));  // fails: the old sounding is still the loaded one
    // The panel names the failed file and also the sounding still in memory, so the user knows
    // what Plot would use.
    EXPECT_EQ(file->text(),
              "broken.txt\nnot loaded: line 2: 2 values where the first data line "
              "has 3\n\nStill loaded: kpa.txt, 30 readings");
    // The warnings belonged to the file before and may not stand beside the name of the failed
    // one.
    EXPECT_TRUE(warnings->toPlainText().isEmpty());

    click(button("CmdOpenFile"));
    EXPECT_TRUE(file->text().startsWith("clean.txt\n4 readings loaded"))
        << file->text().toStdString();
    EXPECT_TRUE(warnings->toPlainText().isEmpty());
    EXPECT_EQ(warnings->placeholderText(), "No warnings.");
}

TEST_F(OpenFileTest, OffersEveryNthReadingOrADepthWindowOfALongSounding) {
    open();
    QTest::keyClick(titleLines(), Qt::Key_Home);
    QByteArray bytes;
    // Depths run from 0.005 to 9000 × 0.005 = 45, more than twice the 4000 readings that can be
    // loaded.
    for (int i = 1; i <= 9000; ++i) {
        bytes += QByteArray::number(0.005 * i) + ",1.5,0.02\r\n";
    }
    const QString path = writeFile("long.txt", bytes);
    // What the offer shows when it comes up; then it is cancelled.
    QString holds;
    QString kept;
    std::pair<QString, QString> window;
    desktop.onModal = [&](QDialog& dialog) {
        // The texts are copied while the dialog is up, since it may be gone when the checks after
        // the click run.
        holds = child<QLabel>(dialog, "LblHolds")->text();
        kept = child<QLabel>(dialog, "LblKept")->text();
        window = {child<QLineEdit>(dialog, "TxtDepthFrom")->text(),
                  child<QLineEdit>(dialog, "TxtDepthTo")->text()};
        EXPECT_TRUE(child<QCheckBox>(dialog, "ChkEvery")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "ChkWindow")->isChecked());
        // The smallest step that fits: every 2nd reading leaves 4500, above 4000, and every 3rd
        // leaves 3000.
        EXPECT_EQ(child<QSpinBox>(dialog, "SpinEvery")->value(), 3);
        // Cancelling keeps the failed status, and no further message is shown.
        click(child<QPushButton>(dialog, "CmdCancel"));
    };
    desktop.openReplies = {path};
    click(button("CmdOpenFile"));

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Could not read data from file\r\n\r\n9000 readings; at most 4000 can be loaded "
              "(choose a depth window or every n-th reading)");
    EXPECT_EQ(desktop.modalRuns, 1);
    EXPECT_EQ(holds,
              "The sounding holds 9000 readings from 0.005 to 45 ft; at most 4000 can be "
              "loaded. Load a part of it:");
    EXPECT_EQ(kept, "(3000 of 9000 readings)");
    EXPECT_EQ(window, (std::pair<QString, QString>{"0.005", "45"}));
    EXPECT_EQ(ws.FileStatus, -1);
    EXPECT_FALSE(button("CmdPlot")->isEnabled());

    // Every 3rd reading.
    desktop.onModal = [&](QDialog& dialog) { click(child<QPushButton>(dialog, "CmdLoad")); };
    desktop.openReplies = {path};
    desktop.messages.clear();
    click(button("CmdOpenFile"));
    // The refusal comes first again, then the message of the load with the choice applied.
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_TRUE(
        desktop.messages[1].text.contains("; loaded every 3rd reading (3000 of 9000 readings)"));
    EXPECT_EQ(ws.NumPoints, 3000);
    EXPECT_EQ(ws.LoadedSelection, "every 3rd reading (3000 of 9000 readings)");
    // Refusal, offer and second read must leave the wait pointer balanced.
    EXPECT_EQ(desktop.waitDepth, 0);
    EXPECT_TRUE(button("CmdPlot")->isEnabled());

    // A window that still holds too many is refused and offered again from that choice; a
    // window that fits loads. A reversed window is named on the offer itself.
    std::vector<QString> problems;
    int offers = 0;
    desktop.onModal = [&](QDialog& dialog) {
        // Counts how often the choice is offered; the first and second offers are answered
        // differently.
        ++offers;
        auto* every = child<QCheckBox>(dialog, "ChkEvery");
        auto* windowBox = child<QCheckBox>(dialog, "ChkWindow");
        if (offers == 1) {
            // These clicks toggle: the first takes "every" off and the second puts the window on,
            // as the offer starts the other way round.
            click(every);
            click(windowBox);
            child<QLineEdit>(dialog, "TxtDepthFrom")->setText("30");
            child<QLineEdit>(dialog, "TxtDepthTo")->setText("10");
            click(child<QPushButton>(dialog, "CmdLoad"));
            // The reversed window keeps the dialog open, so the problem can be read from it and
            // the fields corrected in the same offer.
            problems.push_back(child<QLabel>(dialog, "LblProblem")->text());
            child<QLineEdit>(dialog, "TxtDepthFrom")->setText("0");
            // 0 to 30 holds 30 / 0.005 = 6000 readings, still too many, so this leads to the
            // second offer.
            child<QLineEdit>(dialog, "TxtDepthTo")->setText("30");
        } else {
            // The second offer must start from the choice just refused and not from the defaults.
            EXPECT_FALSE(every->isChecked());
            EXPECT_TRUE(windowBox->isChecked());
            EXPECT_EQ(child<QLineEdit>(dialog, "TxtDepthTo")->text(), "30");
            // 10.005 to 30 holds 19.995 / 0.005 + 1 = 4000 readings, just the limit; from 10 it
            // would be 4001 and be refused again.
            child<QLineEdit>(dialog, "TxtDepthFrom")->setText("10.005");
        }
        click(child<QPushButton>(dialog, "CmdLoad"));
    };
    desktop.openReplies = {path};
    desktop.messages.clear();
    click(button("CmdOpenFile"));
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(problems,
              std::vector<QString>{"Depths from/to: the first depth is below the second."});
    // One refusal for the whole file, one for the window of 6000, and the message of the load.
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_TRUE(desktop.messages[1].text.contains("6000 readings after taking depths 0 to 30 ft"))
        << desktop.messages[1].text.toStdString();
    EXPECT_TRUE(desktop.messages[2].text.contains("; loaded depths 10.005 to 30 ft (4000 of 9000"))
        << desktop.messages[2].text.toStdString();
    EXPECT_EQ(ws.NumPoints, 4000);
    EXPECT_EQ(desktop.waitDepth, 0);
}

}  // namespace
}  // namespace strativa::test
