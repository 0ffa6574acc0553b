// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "app/intake/ConeFactorsDialog.h"
#include "app/intake/EntryError.h"
#include "app/intake/IntakeFixture.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/results/ProfileScreen.h"
#include "engine/conversion/UnitConversions.h"

namespace strativa::test {
namespace {

// Works the real cone factors dialog with key and mouse events and checks what Continue and Cancel
// do to the readings in the workspace. Each test hands runFactors a lambda, which the recording
// desktop runs while the dialog is modal; checks on boxes, focus and messages belong inside it,
// checks on the converted readings and the remaining screens come after it. Expected readings
// mostly come from calling ConvertToChartUnits on a second Workspace. runFactors sets the reading
// anew but leaves desktop.messages alone, so tests that loop over several inputs must clear or not
// need them.
class ConeFactorsTest : public IntakeTest {
  protected:
    // Millivolt readings loaded, project information shown; `work` runs while the cone
    // factors screen is shown modal, as after OK on the project information screen.
    void runFactors(std::int16_t graphUnits, const std::function<void(QDialog&)>& work) {
        // Has to come before the assignments below: a fresh open-file screen writes its own
        // defaults, English file and graph units, into the workspace and would overwrite the
        // millivolts.
        screens.show<OpenFileScreen>();
        ws.FileUnits = kFileUnitsMillivolts;
        ws.GraphUnits = graphUnits;
        ws.NumPoints = 1;
        // One reading at 10 m with 0.2 mV at the tip and 0.04 mV on the sleeve. With the default
        // factors 50 and 0.5 that is 10 MPa and 0.02 MPa.
        ws.Depth(1) = 10.0f;
        ws.QTip(1) = 0.2f;
        ws.QSleeve(1) = 0.04f;
        screens.show<ProjectInfoScreen>();
        desktop.onModal = work;
        desktop.runModal(screens.get<ConeFactorsDialog>());
        // Carries out deletions the dialog's handlers have only posted, so that later find() calls
        // see the screens that really remain.
        flush();
    }

    // Box 0 holds the tip factor, box 1 the sleeve factor.
    static QLineEdit* factor(QDialog& dialog, int i) {
        return child<QLineEdit>(dialog, QString("TxtFactor_%1").arg(i));
    }
    // Deletes from the end with real key events, so the box passes through each shorter text
    // ("0.5", "0.", "0", empty). The loop ends only if the box accepts every deletion.
    static void clearBox(QLineEdit* box) {
        QTest::keyClick(box, Qt::Key_End);
        while (!box->text().isEmpty()) {
            QTest::keyClick(box, Qt::Key_Backspace);
        }
    }
};

TEST_F(ConeFactorsTest, StartsWithItsLabelsAndDefaults) {
    runFactors(kGraphUnitsEnglish, [&](QDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), "");
        // Both unit labels say MPa although the graph units are English here: a factor turns
        // millivolts into MPa, and the change to chart units is a separate step.
        const std::vector<std::pair<const char*, QString>> labels = {
            {"LblTitle", "Cone Conversion Factors:"},
            {"LblTip", "Cone Tip Resistance Factor  ( 1 mVolt = "},
            {"LblSleeve", "Cone Sleeve Factor" + QString(15, ' ') + "( 1 mVolt = "},
            {"LblUnit", "MPa )"},
            {"LblSleeveUnit", "MPa )"},
        };
        for (const auto& [name, text] : labels) {
            EXPECT_EQ(child<QLabel>(dialog, name)->text(), text) << name;
        }
        EXPECT_EQ(factor(dialog, 0)->text(), "50");
        EXPECT_EQ(factor(dialog, 1)->text(), "0.5");
        // The limit counts every character, the point included, which leaves room for three
        // decimals after "0.".
        EXPECT_EQ(factor(dialog, 0)->maxLength(), 5);
        EXPECT_EQ(factor(dialog, 1)->maxLength(), 5);

        auto* next = child<QPushButton>(dialog, "CmdNext");
        auto* cancel = child<QPushButton>(dialog, "CmdCancel");
        EXPECT_EQ(next->text(), "Continue");
        EXPECT_EQ(cancel->text(), "Cancel");
        EXPECT_LT(cancel->x(), next->x());
        // Tab starts at Continue, then visits Cancel, the tip box and the sleeve box, although
        // Cancel stands to the left of Continue.
        EXPECT_EQ(dialog.focusWidget(), next);
        EXPECT_EQ(nextTab(next), cancel);
        EXPECT_EQ(nextTab(cancel), factor(dialog, 0));
        EXPECT_EQ(nextTab(factor(dialog, 0)), factor(dialog, 1));
    });
}

TEST_F(ConeFactorsTest, ABoxKeepsWhatIsTypedAndContinueJudgesIt) {
    // Typed key by key, a factor on its way to a number is never emptied: ".45" stays ".45"
    // and converts with 0.45.
    runFactors(kGraphUnitsEnglish, [&](QDialog& dialog) {
        QLineEdit* tip = factor(dialog, 0);
        clearBox(tip);
        for (const char* key : {".", "4", "5"}) {
            QTest::keyClicks(tip, key);
        }
        EXPECT_EQ(tip->text(), ".45");
        QLineEdit* sleeve = factor(dialog, 1);
        clearBox(sleeve);
        QTest::keyClicks(sleeve, "-");
        EXPECT_EQ(sleeve->text(), "-");
        clearBox(sleeve);
        QTest::keyClicks(sleeve, "0.");
        EXPECT_EQ(sleeve->text(), "0.");
        // Only "512" still fits behind "0." within five characters; the other digits are dropped.
        // The result differs from the default 0.5, so the comparison below shows that the typed
        // value was used.
        QTest::keyClicks(sleeve, "512345678");
        EXPECT_EQ(sleeve->text(), "0.512");
        click(child<QPushButton>(dialog, "CmdNext"));
    });
    EXPECT_TRUE(desktop.messages.empty());
    // Holds the same raw reading as runFactors sets. The floats are compared exactly, so the
    // dialog must parse its texts to the very values 0.45f and 0.512f.
    Workspace reference;
    reference.FileUnits = kFileUnitsMillivolts;
    reference.GraphUnits = kGraphUnitsEnglish;
    reference.NumPoints = 1;
    reference.Depth(1) = 10.0f;
    reference.QTip(1) = 0.2f;
    reference.QSleeve(1) = 0.04f;
    ASSERT_TRUE(ConvertToChartUnits(reference, ConeFactors{0.45f, 0.512f}).ok());
    EXPECT_EQ(ws.FileUnits, reference.FileUnits);
    EXPECT_EQ(ws.QTip(1), reference.QTip(1));
    EXPECT_EQ(ws.QSleeve(1), reference.QSleeve(1));
}

TEST_F(ConeFactorsTest, ATextThatIsNoNumberOrAFactorOfZeroOrBelowIsAnEntryError) {
    for (const char* text : {"0,45", "-", ".", "0", "-0.5", "1e", "x"}) {
        SCOPED_TRACE(text);
        // The desktop keeps its messages from one pass to the next; without this the count below
        // would include the earlier texts.
        desktop.messages.clear();
        runFactors(kGraphUnitsEnglish, [&](QDialog& dialog) {
            QLineEdit* tip = factor(dialog, 0);
            clearBox(tip);
            QTest::keyClicks(tip, text);
            EXPECT_EQ(tip->text(), text);
            click(child<QPushButton>(dialog, "CmdNext"));
            EXPECT_TRUE(dialog.isVisible());
        });
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].title, kEntryErrorTitle);
        // The documented text, then which box and why.
        const QString why = QString(text) == "0" || QString(text) == "-0.5"
                                ? "a factor must be above zero"
                                : QStringLiteral("value '%1' is not a number").arg(text);
        // For "0,45" the last part reads: Cone Tip Resistance Factor: "0,45": value '0,45' is not
        // a number. For "-0.5", which is a number, it ends with "a factor must be above zero".
        EXPECT_EQ(
            desktop.messages[0].text,
            kEntryErrorText +
                QStringLiteral("\r\n\r\nCone Tip Resistance Factor: \"%1\": %2").arg(text, why));
        EXPECT_EQ(ws.FileUnits, kFileUnitsMillivolts);
    }
    // Every form of the program's number syntax is a factor: a sign, no digit before or after
    // the point, an exponent.
    for (const char* number : {"+2", "5.", ".5", "1e-3", "5E+1"}) {
        SCOPED_TRACE(number);
        desktop.messages.clear();
        // SI graph units make the factor the only thing applied to the tip reading, so the
        // expected value can be computed by hand below.
        runFactors(kGraphUnitsSI, [&](QDialog& dialog) {
            QLineEdit* tip = factor(dialog, 0);
            clearBox(tip);
            QTest::keyClicks(tip, number);
            click(child<QPushButton>(dialog, "CmdNext"));
        });
        EXPECT_TRUE(desktop.messages.empty());
        EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
        // The product is formed in double and rounded to float once; for "5E+1" it is 0.2 × 50 =
        // 10. A product in float could differ in the last bit.
        EXPECT_EQ(ws.QTip(1), static_cast<float>(double{0.2f} * std::strtof(number, nullptr)));
    }
}

TEST_F(ConeFactorsTest, AMissingFactorIsReportedAndTakesTheFocus) {
    runFactors(kGraphUnitsEnglish, [&](QDialog& dialog) {
        clearBox(factor(dialog, 1));
        click(child<QPushButton>(dialog, "CmdNext"));
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
        EXPECT_EQ(desktop.messages[0].title, Desktop::applicationTitle());
        EXPECT_EQ(desktop.messages[0].text, " Missing Data Entry .. Please Enter ");
        EXPECT_EQ(dialog.focusWidget(), factor(dialog, 1));
        EXPECT_TRUE(dialog.isVisible());

        // The tip box is examined first.
        clearBox(factor(dialog, 0));
        // Both boxes are empty now, yet one click adds one message only: the check stops at the
        // first empty box.
        click(child<QPushButton>(dialog, "CmdNext"));
        EXPECT_EQ(desktop.messages.size(), 2u);
        EXPECT_EQ(dialog.focusWidget(), factor(dialog, 0));
    });
    EXPECT_EQ(ws.FileUnits, kFileUnitsMillivolts);
    EXPECT_EQ(ws.QTip(1), 0.2f);
    EXPECT_NE(screens.find<OpenFileScreen>(), nullptr);
}

TEST_F(ConeFactorsTest, ContinueConvertsWithTheFactorsAndMovesOn) {
    struct Case {
        std::int16_t graphUnits;
        std::int16_t fileUnitsAfter;
        float tip;  // what 0.2 mV becomes with a factor of 25, roughly
        float depth;
    };
    // 0.2 mV × 25 is 5 MPa, which divided by 0.09576 gives about 52.2 ton/ft²; 10 m are 32.81 ft.
    // In SI both values stay in MPa and metres.
    for (const Case& c : {Case{kGraphUnitsEnglish, kFileUnitsEnglish, 52.2f, 32.81f},
                          Case{kGraphUnitsSI, kFileUnitsSI, 5.0f, 10.0f}}) {
        Workspace expected;
        runFactors(c.graphUnits, [&](QDialog& dialog) {
            clearBox(factor(dialog, 0));
            QTest::keyClicks(factor(dialog, 0), "25");
            // Copied before the click, because Continue converts the workspace in place.
            expected = ws;
            ASSERT_TRUE(ConvertToChartUnits(expected, ConeFactors{25.0f, 0.5f}).ok());
            click(child<QPushButton>(dialog, "CmdNext"));
        });
        EXPECT_EQ(ws.FileUnits, c.fileUnitsAfter);
        EXPECT_EQ(ws.QTip(1), expected.QTip(1));
        EXPECT_EQ(ws.QSleeve(1), expected.QSleeve(1));
        EXPECT_EQ(ws.Depth(1), expected.Depth(1));
        // The rough figures catch an error inside ConvertToChartUnits, which the exact comparisons
        // above would share on both sides.
        EXPECT_NEAR(ws.QTip(1), c.tip, 0.05);
        EXPECT_NEAR(ws.Depth(1), c.depth, 0.01);

        EXPECT_EQ(screens.find<ConeFactorsDialog>(), nullptr);
        EXPECT_EQ(screens.find<OpenFileScreen>(), nullptr);
        ASSERT_NE(screens.find<ProjectInfoScreen>(), nullptr);
        EXPECT_FALSE(screens.find<ProjectInfoScreen>()->isVisible());
        ASSERT_NE(screens.find<ProfileScreen>(), nullptr);
        EXPECT_TRUE(screens.find<ProfileScreen>()->isVisible());
        EXPECT_TRUE(desktop.messages.empty());
        // The next pass must start without the profile screen and the hidden project information,
        // or its checks could pass on leftovers.
        screens.destroyAll();
        flush();
    }
}

TEST_F(ConeFactorsTest, AFailedConversionIsAnEntryErrorAndConvertsNothing) {
    runFactors(kGraphUnitsEnglish, [&](QDialog& dialog) {
        ws.NumPoints = 2;
        // The reading itself fits a float, whose largest value is about 3.4e38, but × 50 alone
        // already makes it 1.5e39.
        ws.QTip(2) = 3.0e37f;  // × 50 ÷ 0.09576 is beyond float range
        click(child<QPushButton>(dialog, "CmdNext"));
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
        EXPECT_EQ(desktop.messages[0].title, " Data Entry Message");
        EXPECT_TRUE(desktop.messages[0].text.startsWith(
            " Data Entry Error in Please ReEnter \r\n\r\nCone Tip Resistance Factor and Cone "
            "Sleeve Factor: The readings cannot be converted into the chart units"))
            << desktop.messages[0].text.toStdString();
        EXPECT_TRUE(dialog.isVisible());

        // So is a factor that is itself beyond float range, named with its box.
        ws.QTip(2) = 1.0f;
        clearBox(factor(dialog, 0));
        factor(dialog, 0)->setText("9e99");  // pasted
        click(child<QPushButton>(dialog, "CmdNext"));
        ASSERT_EQ(desktop.messages.size(), 2u);
        EXPECT_TRUE(desktop.messages[1].text.contains("Cone Tip Resistance Factor: \"9e99\": "))
            << desktop.messages[1].text.toStdString();
        EXPECT_EQ(dialog.focusWidget(), factor(dialog, 0));
        EXPECT_TRUE(dialog.isVisible());

        // And one too small for a float: it is refused, not taken as a factor of zero.
        factor(dialog, 0)->setText("1e-99");
        click(child<QPushButton>(dialog, "CmdNext"));
        EXPECT_EQ(desktop.messages.size(), 3u);
        EXPECT_TRUE(dialog.isVisible());
    });
    // Reading 1 could have been converted on its own; that it is still 0.2 mV shows that a failure
    // at reading 2 leaves the whole sounding as it was.
    EXPECT_EQ(ws.FileUnits, kFileUnitsMillivolts);
    EXPECT_EQ(ws.QTip(1), 0.2f);
    EXPECT_EQ(ws.Depth(1), 10.0f);
    EXPECT_EQ(screens.find<ProfileScreen>(), nullptr);
    EXPECT_NE(screens.find<OpenFileScreen>(), nullptr);
    EXPECT_TRUE(screens.find<ProjectInfoScreen>()->isVisible());
}

TEST_F(ConeFactorsTest, CancelConvertsNothing) {
    runFactors(kGraphUnitsSI, [&](QDialog& dialog) {
        // Cancel may delete the dialog or only hide it. The guard turns null on deletion, so the
        // check never touches a dialog that is gone.
        QPointer<QDialog> guard(&dialog);
        click(child<QPushButton>(dialog, "CmdCancel"));
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    });
    EXPECT_EQ(screens.find<ConeFactorsDialog>(), nullptr);
    EXPECT_EQ(ws.FileUnits, kFileUnitsMillivolts);
    EXPECT_EQ(ws.QTip(1), 0.2f);
    EXPECT_TRUE(screens.find<ProjectInfoScreen>()->isVisible());
    EXPECT_NE(screens.find<OpenFileScreen>(), nullptr);
    EXPECT_EQ(screens.find<ProfileScreen>(), nullptr);
}

}  // namespace
}  // namespace strativa::test
