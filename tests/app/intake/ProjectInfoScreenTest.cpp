// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/intake/ConeFactorsDialog.h"
#include "app/intake/IntakeFixture.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/results/ProfileScreen.h"
#include "engine/conversion/UnitConversions.h"

namespace strativa::test {
namespace {

// Drives the project information screen through its boxes and buttons, then checks the shared
// workspace `ws` and which screens are left. A test normally calls `begin` to load two readings
// and open the screens, types into boxes found by index, and presses OK or Cancel. OK stores the
// texts, brings the readings from the file's units to the chart's, asking for cone factors when
// the file is in millivolts, and goes on to the profile screen. Cancel goes back to the open-file
// screen. Expected readings mostly come from running the engine's own conversion on a copy of `ws`
// taken before the click.
class TitlesTest : public IntakeTest {
  protected:
    // The state after a load on the open-file screen: two readings in `fileUnits`, charts in
    // `graphUnits`, the open-file screen shown and the project information screen over it.
    ProjectInfoScreen& begin(std::int16_t fileUnits, std::int16_t graphUnits) {
        // Shown before `ws` is filled: the Cancel test finds FileUnits back at English once a new
        // open-file screen has come up, so values set earlier could be lost.
        screens.show<OpenFileScreen>();
        ws.FileUnits = fileUnits;
        ws.GraphUnits = graphUnits;
        ws.NumPoints = 2;
        // Readings count from 1. The values differ from each other, so a swapped or skipped field
        // shows up in the comparisons.
        ws.Depth(1) = 10.0f;
        ws.QTip(1) = 0.2f;
        ws.QSleeve(1) = 0.04f;
        ws.Depth(2) = 3.28084f;
        ws.QTip(2) = 12.5f;
        ws.QSleeve(2) = 0.0f;
        return screens.show<ProjectInfoScreen>();
    }

    QLineEdit* box(int index) {
        // The index is the number in the control's name, not its place on the screen: the boxes
        // run 8, 0, 2, 3, 4, 5 from top to bottom, and 1 is not among them.
        return child<QLineEdit>(screens.get<ProjectInfoScreen>(), QString("TxtInfo_%1").arg(index));
    }
    QPushButton* button(const char* name) {
        return child<QPushButton>(screens.get<ProjectInfoScreen>(), name);
    }

    std::vector<float> readings() const {
        return {ws.Depth(1), ws.QTip(1), ws.QSleeve(1), ws.Depth(2), ws.QTip(2), ws.QSleeve(2)};
    }
    // Same order as `readings()`, so the two vectors can be compared directly. The comparison is
    // exact, with no tolerance, which works because both sides go through the same float
    // arithmetic.
    static std::vector<float> readingsOf(const Workspace& w) {
        return {w.Depth(1), w.QTip(1), w.QSleeve(1), w.Depth(2), w.QTip(2), w.QSleeve(2)};
    }

    // The profile screen is up, the open-file screen gone, this screen closed with its texts
    // kept for Back.
    void expectProfileShown() {
        // A failed ASSERT leaves only this helper, not the calling test; it is here to keep the
        // next line from using a null pointer.
        ASSERT_NE(screens.find<ProfileScreen>(), nullptr);
        EXPECT_TRUE(screens.find<ProfileScreen>()->isVisible());
        EXPECT_EQ(screens.find<OpenFileScreen>(), nullptr);
        ASSERT_NE(screens.find<ProjectInfoScreen>(), nullptr);
        EXPECT_FALSE(screens.find<ProjectInfoScreen>()->isVisible());
    }
};

TEST_F(TitlesTest, LaysOutSixLabelledBoxesInTabOrder) {
    ProjectInfoScreen& titles = begin(kFileUnitsEnglish, kGraphUnitsEnglish);
    EXPECT_EQ(titles.windowTitle(), "");
    EXPECT_EQ(child<QLabel>(titles, "LblHeading")->text(), "Enter Project Information");
    EXPECT_EQ(child<QLabel>(titles, "LblGWTNote")->text(), "(Ground Water Table)");

    const std::vector<std::tuple<int, QString, int>> rows = {
        {8, "Date/Time: ", 12},  {0, "Project Number:", 15}, {2, "Project Title:", 40},
        {3, "Location/No:", 15}, {4, "GWT (ft):", 9},        {5, "Cone No:", 12},
    };
    // Holds the control that Tab should reach next. Each pass compares it with the row's box and
    // then steps on, so after box 5 it must be the OK button.
    QWidget* expectedNext = box(8);
    int previousTop = -1;
    for (const auto& [index, label, maxLength] : rows) {
        QLineEdit* info = box(index);
        EXPECT_EQ(child<QLabel>(titles, QString("LblInfo_%1").arg(index))->text(), label);
        EXPECT_EQ(info->maxLength(), maxLength);
        EXPECT_TRUE(info->text().isEmpty());
        EXPECT_GT(info->y(), previousTop) << index;  // top to bottom in this order
        previousTop = info->y();
        EXPECT_EQ(info, expectedNext) << index;
        expectedNext = nextTab(info);
    }
    EXPECT_EQ(expectedNext, button("CmdOK"));
    EXPECT_EQ(nextTab(button("CmdOK")), button("CmdCancel"));
    EXPECT_EQ(button("CmdOK")->text(), "OK");
    EXPECT_EQ(button("CmdCancel")->text(), "Cancel");
    EXPECT_GT(button("CmdCancel")->x(), button("CmdOK")->x());
    EXPECT_EQ(titles.focusWidget(), box(8));
}

TEST_F(TitlesTest, ConeNoTakesOnlyDigitsPointsAndMinus) {
    begin(kFileUnitsEnglish, kGraphUnitsEnglish);
    // The filter works key by key: C, a, the space and x are dropped while the rest go in, leaving
    // -12.5. Backspace must still get through it.
    QTest::keyClicks(box(5), "C-12a.5 x");
    EXPECT_EQ(box(5)->text(), "-12.5");
    QTest::keyClick(box(5), Qt::Key_Backspace);
    EXPECT_EQ(box(5)->text(), "-12.");

    // Every other box keeps whatever is typed.
    QTest::keyClicks(box(2), "Levee km 3+200, Site A");
    EXPECT_EQ(box(2)->text(), "Levee km 3+200, Site A");
    QTest::keyClicks(box(4), "12 ft bgs");
    EXPECT_EQ(box(4)->text(), "12 ft bgs");

    // Pasting letters into the Cone No box is refused too.
    QGuiApplication::clipboard()->setText("7ab");
    // Some platforms do not hand back the text just set on the clipboard, so the paste checks run
    // only where it can be read again.
    if (QGuiApplication::clipboard()->text() == "7ab") {
        QTest::keyClick(box(5), Qt::Key_V, Qt::ControlModifier);
        // The paste is refused whole: the 7 in "7ab" does not get in by itself. "77" then goes in
        // at the cursor, turning "-12." into "-12.77".
        EXPECT_EQ(box(5)->text(), "-12.");
        QGuiApplication::clipboard()->setText("77");
        QTest::keyClick(box(5), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box(5)->text(), "-12.77");
    }
}

TEST_F(TitlesTest, EnterMovesToTheNextControlWithoutInserting) {
    ProjectInfoScreen& titles = begin(kFileUnitsEnglish, kGraphUnitsEnglish);
    QTest::keyClicks(box(8), "03/05/2024");
    QTest::keyClick(box(8), Qt::Key_Return);
    EXPECT_EQ(box(8)->text(), "03/05/2024");
    EXPECT_EQ(titles.focusWidget(), box(0));
    // The keypad's Enter has a key code of its own, apart from Return, so it needs its own check.
    QTest::keyClick(box(0), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(titles.focusWidget(), box(2));

    // From the last box Enter moves to OK without pressing it.
    QTest::keyClick(box(5), Qt::Key_Return);
    EXPECT_EQ(titles.focusWidget(), button("CmdOK"));
    // A press of OK would have brought up the profile screen, so its absence shows that only the
    // focus moved.
    EXPECT_EQ(screens.find<ProfileScreen>(), nullptr);
}

TEST_F(TitlesTest, OkStoresTheTextsAndConvertsSIToEnglish) {
    begin(kFileUnitsSI, kGraphUnitsEnglish);
    const std::vector<std::pair<int, QString>> typed = {
        {8, "12/03 14:05"}, {0, "P-2024-017"}, {2, QString::fromUtf8("Bâton Rouge levee")},
        {3, "CPT-3"},       {4, "4.5 m"},      {5, "-0.12"},
    };
    for (const auto& [index, text] : typed) {
        type(box(index), text);
    }
    // Copied before the click, because OK converts `ws` in place and the original readings are
    // then gone.
    Workspace expected = ws;
    SIToEnglish(expected);

    click(button("CmdOK"));

    EXPECT_EQ(ws.ProjDate, "12/03 14:05");
    EXPECT_EQ(ws.ProjNum, "P-2024-017");
    EXPECT_EQ(ws.ProjTitle, "Bâton Rouge levee");
    EXPECT_EQ(ws.ProjLocationNo, "CPT-3");
    EXPECT_EQ(ws.ProjGWT, "4.5 m");
    EXPECT_EQ(ws.ProjConeNo, "-0.12");
    EXPECT_EQ(ws.FileUnits, kFileUnitsEnglish);
    EXPECT_EQ(readings(), readingsOf(expected));
    // A check that does not rest on SIToEnglish: 10 m must become 32.8084 ft, worked out in double
    // and rounded once to float.
    EXPECT_EQ(ws.Depth(1), static_cast<float>(10.0 * 3.28084));
    EXPECT_EQ(desktop.modalRuns, 0);
    expectProfileShown();

    // Shown again (as Back does) with its texts; a second OK finds matching codes and converts
    // nothing.
    screens.show<ProjectInfoScreen>();
    EXPECT_EQ(box(0)->text(), "P-2024-017");
    click(button("CmdOK"));
    EXPECT_EQ(readings(), readingsOf(expected));
    expectProfileShown();
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(TitlesTest, HeaderTextsArePrefilledWholeOrLeftOutAndWhatDidNotFitIsSaid) {
    // The header texts are set before `begin` because the boxes are filled from them when the
    // screen comes up.
    ws.HeaderProjTitle = "Kade 3, noord";
    ws.HeaderLocationNo = "CPT-2024-0117-North";  // 19 characters, the box takes 15
    ws.HeaderConeNo = "S10-CFIIP.1721";           // letters the box does not take
    ProjectInfoScreen& titles = begin(kFileUnitsSI, kGraphUnitsSI);
    EXPECT_EQ(box(2)->text(), "Kade 3, noord");
    EXPECT_EQ(box(3)->text(), "CPT-2024-0117-N");
    // Not "10-.1721": a header text never goes through the typing filter.
    EXPECT_EQ(box(5)->text(), "");
    auto* notes = child<QLabel>(titles, "LblPrefillNotes");
    EXPECT_FALSE(notes->isHidden());
    // One line for each text that did not fit, quoting the header text in full so the user can see
    // what was lost. The title fitted and is not mentioned.
    EXPECT_EQ(notes->text(),
              "Location/No: \"CPT-2024-0117-North\" from the file cut to its first 15 "
              "characters\nCone No: \"S10-CFIIP.1721\" from the file left out: the box takes "
              "only 0123456789.-");
    // An existing screen keeps its texts, so it has to go before `begin` can show one filled from
    // the changed header.
    screens.destroyAll();
    flush();

    // A cone id of the box's own characters is taken as it is, and nothing is said.
    ws.HeaderLocationNo.clear();
    ws.HeaderConeNo = "10-118.2";
    ProjectInfoScreen& again = begin(kFileUnitsSI, kGraphUnitsSI);
    EXPECT_EQ(box(5)->text(), "10-118.2");
    EXPECT_TRUE(child<QLabel>(again, "LblPrefillNotes")->isHidden());
}

TEST_F(TitlesTest, TheWaterTableBoxShowsTheChartUnitAndAnEntryThatIsNoDepthIsNamed) {
    for (const bool feet : {true, false}) {
        ProjectInfoScreen& titles = begin(kFileUnitsSI, feet ? kGraphUnitsEnglish : kGraphUnitsSI);
        // The row label reads the same for both chart units; the unit in use appears in a separate
        // label and in the placeholder.
        EXPECT_EQ(child<QLabel>(titles, "LblInfo_4")->text(), "GWT (ft):");
        EXPECT_EQ(child<QLabel>(titles, "LblGWTUnit")->text(), feet ? "ft" : "m");
        EXPECT_EQ(box(4)->placeholderText(), feet ? "depth in ft" : "depth in m");

        // A depth in either unit is taken without a word; "dry" is named with its box and
        // kept as typed, and the OK goes on.
        type(box(4), "2 m");
        click(button("CmdOK"));
        EXPECT_TRUE(desktop.messages.empty());
        // Stored as typed even when the charts are in feet: OK converts the readings, not this
        // text.
        EXPECT_EQ(ws.ProjGWT, "2 m");
        screens.show<ProjectInfoScreen>();
        // Replaces the "2 m" still in the box from the first OK; typed keys would be added to it.
        box(4)->setText("dry");
        click(button("CmdOK"));
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Information);
        EXPECT_TRUE(desktop.messages[0].text.startsWith("GWT (ft): \"dry\" is not a depth"))
            << desktop.messages[0].text.toStdString();
        EXPECT_TRUE(desktop.messages[0].text.contains(feet ? "number of ft" : "number of m"));
        EXPECT_EQ(ws.ProjGWT, "dry");
        ASSERT_NE(screens.find<ProfileScreen>(), nullptr);
        // Emptied so that the second pass, with charts in metres, again starts from no messages
        // and counts exactly one.
        desktop.messages.clear();
        screens.destroyAll();
        flush();
    }
}

TEST_F(TitlesTest, OkConvertsEnglishToSIAndLeavesEnglishAlone) {
    begin(kFileUnitsEnglish, kGraphUnitsSI);
    Workspace expected = ws;
    EnglishToSI(expected);
    click(button("CmdOK"));
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    EXPECT_EQ(readings(), readingsOf(expected));
    expectProfileShown();

    screens.destroyAll();
    flush();
    // Fills the readings again, since the first half left them converted to SI. File and chart
    // units now match, so OK must leave each value exactly as it was.
    begin(kFileUnitsEnglish, kGraphUnitsEnglish);
    const std::vector<float> before = readings();
    click(button("CmdOK"));
    EXPECT_EQ(ws.FileUnits, kFileUnitsEnglish);
    EXPECT_EQ(readings(), before);
    expectProfileShown();
}

TEST_F(TitlesTest, MillivoltsGoThroughTheConeFactorsScreen) {
    begin(kFileUnitsMillivolts, kGraphUnitsSI);
    Workspace expected = ws;
    // 50 and 0.5 stand for the factors the dialog offers when nothing is changed, as the handler
    // below presses Next without typing.
    ASSERT_TRUE(ConvertToChartUnits(expected, ConeFactors{50.0f, 0.5f}).ok());
    std::vector<QString> seen;
    // Has to be set before OK is clicked: the dialog runs inside that click, and this handler is
    // what closes it.
    desktop.onModal = [&](QDialog& dialog) {
        seen.push_back(dialog.objectName());
        click(child<QPushButton>(dialog, "CmdNext"));
    };
    click(button("CmdOK"));

    EXPECT_EQ(seen, std::vector<QString>{"Frm_ConeFactors"});
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    EXPECT_EQ(readings(), readingsOf(expected));
    // 0.2 times the tip factor 50 gives 10, a check by hand beside the engine's own result.
    EXPECT_EQ(ws.QTip(1), 10.0f);
    EXPECT_EQ(screens.find<ConeFactorsDialog>(), nullptr);
    EXPECT_EQ(screens.find<OpenFileScreen>(), nullptr);
    ASSERT_NE(screens.find<ProfileScreen>(), nullptr);
    EXPECT_TRUE(screens.find<ProfileScreen>()->isVisible());
    // Hidden, with its texts kept for "Back".
    ASSERT_NE(screens.find<ProjectInfoScreen>(), nullptr);
    EXPECT_FALSE(screens.find<ProjectInfoScreen>()->isVisible());
}

TEST_F(TitlesTest, CancelledConeFactorsConvertNothingAndAskAgain) {
    begin(kFileUnitsMillivolts, kGraphUnitsEnglish);
    const std::vector<float> before = readings();
    std::vector<QString> tipShown;
    desktop.onModal = [&](QDialog& dialog) {
        auto* tip = child<QLineEdit>(dialog, "TxtFactor_0");
        tipShown.push_back(tip->text());
        // Changes the factor before cancelling, so a dialog that was kept and reused would not
        // show "50" the second time.
        QTest::keyClicks(tip, "9");
        click(child<QPushButton>(dialog, "CmdCancel"));
    };
    click(button("CmdOK"));
    EXPECT_EQ(ws.FileUnits, kFileUnitsMillivolts);
    EXPECT_EQ(readings(), before);
    EXPECT_EQ(screens.find<ConeFactorsDialog>(), nullptr);
    // The open-file screen is already gone although the factors were cancelled; after a conversion
    // error, by contrast, it stays.
    EXPECT_EQ(screens.find<OpenFileScreen>(), nullptr);
    EXPECT_EQ(screens.find<ProfileScreen>(), nullptr);
    EXPECT_TRUE(screens.find<ProjectInfoScreen>()->isVisible());

    // A second OK shows a fresh cone factors screen.
    click(button("CmdOK"));
    EXPECT_EQ(desktop.modalRuns, 2);
    EXPECT_EQ(tipShown, (std::vector<QString>{"50", "50"}));
    EXPECT_EQ(readings(), before);
}

TEST_F(TitlesTest, AConversionOutOfRangeIsAnEntryError) {
    begin(kFileUnitsSI, kGraphUnitsEnglish);
    // Set after `begin`, which writes 12.5 here. The product would be about 3.1e39, while a float
    // ends near 3.4e38.
    ws.QTip(2) = 3.0e38f;  // ×10.44277 does not fit a float
    const std::vector<float> before = readings();
    QTest::keyClicks(box(0), "P-9");
    click(button("CmdOK"));

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
    EXPECT_EQ(desktop.messages[0].title, " Data Entry Message");
    EXPECT_EQ(desktop.messages[0].text, " Data Entry Error in Please ReEnter ");
    EXPECT_EQ(screens.get<ProjectInfoScreen>().focusWidget(), box(5));
    // The texts were stored before the error; the readings are untouched.
    EXPECT_EQ(ws.ProjNum, "P-9");
    // All or nothing: the first reading would convert without trouble, yet it too stays as it was
    // when the second one fails.
    EXPECT_EQ(readings(), before);
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    EXPECT_EQ(screens.find<ProfileScreen>(), nullptr);
    EXPECT_NE(screens.find<OpenFileScreen>(), nullptr);
}

TEST_F(TitlesTest, CancelReturnsToTheOpenFileScreenFreshWhenItWasGone) {
    begin(kFileUnitsEnglish, kGraphUnitsEnglish);
    click(button("CmdCancel"));
    // Cancel removes this screen, while OK only hides it and keeps its texts.
    EXPECT_EQ(screens.find<ProjectInfoScreen>(), nullptr);
    ASSERT_NE(screens.find<OpenFileScreen>(), nullptr);
    EXPECT_TRUE(screens.find<OpenFileScreen>()->isVisible());

    // After OK the open-file screen is gone; Cancel then brings a new one in its design state.
    begin(kFileUnitsSI, kGraphUnitsSI);
    QTest::keyClicks(box(2), "kept?");
    click(button("CmdOK"));
    ASSERT_EQ(screens.find<OpenFileScreen>(), nullptr);
    // Moved away from its starting value so the reset to 10 below can be seen. FileUnits, still SI
    // here, serves the same purpose.
    ws.NumTitleLines = 3;
    // The screen is hidden after OK but still exists, so its Cancel button can be found and
    // clicked.
    click(button("CmdCancel"));
    OpenFileScreen* open = screens.find<OpenFileScreen>();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    EXPECT_FALSE(child<QPushButton>(*open, "CmdPlot")->isEnabled());
    EXPECT_EQ(ws.FileUnits, kFileUnitsEnglish);
    EXPECT_EQ(ws.NumTitleLines, 10);
    // The next project information screen starts empty.
    EXPECT_TRUE(box(2)->text().isEmpty());
}

}  // namespace
}  // namespace strativa::test
