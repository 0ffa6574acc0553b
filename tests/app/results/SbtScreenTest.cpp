// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/SbtScreen.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "app/results/ProfileScreen.h"
#include "app/results/ProjectStrip.h"
#include "app/results/ResultTools.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartTestSupport.h"
#include "app/widgets/Toolbar.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/output/CsvTables.h"

namespace strativa::test {
namespace {

// Chooses "Robertson & Campanella (19**)" in the Classify Soil drop-down of the profile.
SbtScreen* chooseRobertson(ChartScreenRig& rig) {
    auto& profile = rig.app.screens.show<ProfileScreen>();
    QMenu* menu = profile.toolbar->button("Next")->menu();
    EXPECT_NE(menu, nullptr);
    for (QAction* entry : menu->actions()) {
        if (entry->data().toString() == "Robertson") {
            entry->trigger();
        }
    }
    QApplication::processEvents();
    return rig.app.screens.find<SbtScreen>();
}

// Answers the water table question with `text`, or cancels it.
void answerWaterTable(ChartScreenRig& rig, std::optional<QString> text) {
    rig.desktop.onModal = [text](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "Dlg_WaterTable");
        auto* entry = dialog.findChild<QLineEdit*>("TxtWaterDepth");
        ASSERT_NE(entry, nullptr);
        if (!text) {
            dialog.reject();
            return;
        }
        entry->clear();
        QTest::keyClicks(entry, *text);
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    };
}

TEST(SbtScreen, OpensFromTheDropDownWithTheChainOfTheReadingsAsRead) {
    ChartScreenRig rig;
    rig.loadSounding(false, 120);
    rig.ws().QTip(10) = -0.5f;  // the profile cleans it to 1; the method keeps it
    answerWaterTable(rig, QStringLiteral("1.5"));
    SbtScreen* screen = chooseRobertson(rig);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->loaded());
    EXPECT_EQ(rig.desktop.modalRuns, 1);
    EXPECT_EQ(rig.ws().QTip(10), 1.0f);
    EXPECT_TRUE(screen->windowTitle().startsWith(" Soil Behaviour Type - File: "));
    ASSERT_EQ(screen->charts.size(), 4u);

    // The charts show the method's columns on the readings as read, water at 1.5 m.
    MethodChoices choices;
    choices.waterDepth = 1.5;
    MethodResults expected;
    ASSERT_TRUE(RobertsonMethod().run({rig.app.asRead, &rig.ws(), choices}, expected).ok());
    EXPECT_EQ(rig.app.asRead.QTip(10), -0.5f);
    const OneBasedArray<float>& ic = expected.find("Ic")->values;
    const auto& shown = screen->charts[3]->state().series.at(0).axis2;
    ASSERT_EQ(shown.size(), 120u);
    for (int i = 1; i <= 120; ++i) {
        if (std::isnan(ic(i))) {
            EXPECT_TRUE(std::isnan(shown[i - 1])) << i;
        } else {
            EXPECT_EQ(shown[i - 1], ic(i)) << i;
        }
    }
    EXPECT_TRUE(std::isnan(ic(10))) << "qt <= 0: no index";
    // qt and qc, Rf, u2 and u0, Ic and its five boundaries.
    EXPECT_EQ(screen->charts[0]->state().series.size(), 2u);
    EXPECT_EQ(screen->charts[2]->state().series.size(), 2u);
    EXPECT_EQ(screen->charts[3]->state().series.size(), 6u);
    EXPECT_EQ(screen->charts[3]->state().series.at(1).axis2.front(), double(1.31f));
}

TEST(SbtScreen, TakesAStatedWaterTableAndStaysClosedWithoutOne) {
    {
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        rig.ws().ProjGWT = "2.0 m";
        SbtScreen* screen = chooseRobertson(rig);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->loaded());
        EXPECT_EQ(rig.desktop.modalRuns, 0) << "nothing asked";
        // The strip says what the method took in place of the GWT text.
        EXPECT_EQ(screen->projectStrip->findChild<QLabel*>("Label_5")->text(), "Used:");
        EXPECT_EQ(screen->projectStrip->TxtGWT->text(),
                  "GWT 2 m (from project information); a = 0.8 (assumed)");
    }
    {
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        answerWaterTable(rig, std::nullopt);
        EXPECT_EQ(chooseRobertson(rig), nullptr);
        ASSERT_EQ(rig.desktop.messages.size(), 1u);
        EXPECT_EQ(rig.desktop.messages[0].text,
                  "The soil behaviour type needs the depth of the water table");
    }
    {
        // Water above the ground is a negative depth.
        ChartScreenRig rig;
        rig.loadSounding(true, 60);
        answerWaterTable(rig, QStringLiteral("-3"));
        SbtScreen* screen = chooseRobertson(rig);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->loaded());
        EXPECT_EQ(screen->projectStrip->TxtGWT->text(), "GWT -3 ft (given); a = 0.8 (assumed)");
    }
}

// The table holds every reading's row exactly as `classify --method robertson` writes it.
TEST(SbtScreen, ItsTableIsTheMethodsCsv) {
    ChartScreenRig rig;
    rig.loadSounding(false, 40);
    rig.ws().ProjGWT = "1.0";
    SbtScreen* screen = chooseRobertson(rig);
    ASSERT_NE(screen, nullptr);
    click(screen->toolbar, "Table");
    DataTableDialog* table = screen->tools->table();
    ASSERT_NE(table, nullptr);
    MethodChoices choices;
    choices.waterDepth = 1.0;
    MethodResults expected;
    ASSERT_TRUE(RobertsonMethod().run({rig.app.asRead, &rig.ws(), choices}, expected).ok());
    const ClassificationMethod& method = RobertsonMethod();
    std::string csv = ResultsCsvHeader(method.columns, method.tableRows);
    AppendResultRows(csv, expected, method.tableRows);
    EXPECT_EQ(table->csv(), csv);
    EXPECT_EQ(table->table()->model()->rowCount(), 40);
    EXPECT_TRUE(csv.starts_with("index,depth,qc,fs,u2,qt,Rf,gamma,"));
}

// Saves the report from `from` and returns the number of pages written.
template <class From>
int reportPages(ChartScreenRig& rig) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    rig.desktop.saveReplies.push_back(path);
    rig.app.flow.handle<From>(Intent::SaveReport);
    const QRegularExpressionMatch pages =
        QRegularExpression("Pages:\\s+(\\d+)\\n").match(pdfInfo(path));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

TEST(SbtScreen, SaveReportAddsItsPageWhenTheSoundingWasClassifiedThisWay) {
    {
        // No water table, no screen: the three pages.
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        rig.app.screens.show<ProfileScreen>();
        EXPECT_EQ(reportPages<ProfileScreen>(rig), 3);
        // Saved, it says why the fourth page is missing; cancelled, it says nothing.
        ASSERT_EQ(rig.desktop.messages.size(), 1u);
        EXPECT_EQ(rig.desktop.messages[0].icon, Message::Icon::Information);
        EXPECT_TRUE(rig.desktop.messages[0].text.startsWith(
            "The report holds the three pages of the sounding: no water table is known, so the "
            "soil behaviour type page is left out."))
            << rig.desktop.messages[0].text.toStdString();
        rig.desktop.messages.clear();
        rig.desktop.saveReplies.push_back(std::nullopt);
        rig.app.flow.handle<ProfileScreen>(Intent::SaveReport);
        EXPECT_TRUE(rig.desktop.messages.empty());
    }
    {
        // A stated water table classifies it without the screen.
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        rig.ws().ProjGWT = "2.0";
        rig.app.screens.show<ProfileScreen>();
        EXPECT_EQ(reportPages<ProfileScreen>(rig), 4);
        EXPECT_TRUE(rig.desktop.messages.empty());
    }
    {
        // The water table answered on the screen: its results give the fourth page.
        ChartScreenRig rig;
        rig.loadSounding(false, 60);
        answerWaterTable(rig, QStringLiteral("1.5"));
        ASSERT_NE(chooseRobertson(rig), nullptr);
        EXPECT_EQ(reportPages<SbtScreen>(rig), 4);
        EXPECT_TRUE(rig.desktop.messages.empty());
    }
}

}  // namespace
}  // namespace strativa::test
