// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results/ProfileScreen.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/intake/ProjectInfoScreen.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/Resizer.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartTestSupport.h"
#include "app/widgets/Toolbar.h"

namespace strativa::test {
namespace {

// Shows the profile screen on a sounding held in the rig's workspace and checks the three charts,
// the toolbar and the routes to the neighbouring screens. Showing the screen cleans the readings
// in the workspace and plots them at once, so a test changes readings after loadSounding() and
// before show(), and takes its expected values from the workspace afterwards. From there the tests
// click toolbar buttons by key and read the outcome from the list of open screens and from
// rig.desktop, which records messages, cursor changes, save dialogs and quits. A replayed save
// reply or a printer path must be in place before the click that uses it.
const QString kSquared = QString(QChar(0x00B2));

TEST(ProfileScreen, LoadsTheSoundingIntoThreeChartsInEnglishUnits) {
    ChartScreenRig rig;
    rig.loadSounding(true, 120);
    auto& screen = rig.app.screens.show<ProfileScreen>();

    EXPECT_EQ(screen.windowTitle(),
              QStringLiteral("CPT Data -  File:  /data/soundings/english sounding.txt"));
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtProjNum")->text(), "P-2291");
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtTitle")->text(), "Harbour quay wall, berth 4");
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtLocationNo")->text(), "CPT 7");
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtGWT")->text(), "");
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtConeNo")->text(), "C10-118");
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtDate")->text(), "14/03/2024 09:30");
    EXPECT_TRUE(screen.findChild<QLineEdit*>("TxtDate")->isReadOnly());
    // Exactly one wait and one return to the default cursor: plotting three charts neither nests
    // the wait cursor nor leaves it on.
    EXPECT_EQ(rig.desktop.cursorEvents, (std::vector<QString>{"wait", "default"}));
    EXPECT_TRUE(rig.desktop.messages.empty());
    // The floor is 80 % of the design size: 0.8 × 11880 = 9504 twips wide and 0.8 × 8235 = 6588
    // high. At 15 twips per pixel the full design size is 792 by 549 pixels.
    EXPECT_DOUBLE_EQ(screen.resizer->minimumWidthTwips(), 0.8 * 11880);
    EXPECT_DOUBLE_EQ(screen.resizer->minimumHeightTwips(), 0.8 * 8235);

    const auto& tip = screen.charts[0]->state();
    const auto& sleeve = screen.charts[1]->state();
    const auto& ratio = screen.charts[2]->state();
    EXPECT_EQ(tip.titles.at(2), " Tip Resistance (ton/ft" + kSquared + ") ");
    EXPECT_EQ(sleeve.titles.at(2), " Sleeve Resistance (ton/ft" + kSquared + ") ");
    EXPECT_EQ(ratio.titles.at(2), " Sleeve/Tip Ratio (%) ");
    // The colour numbers hold blue in the high byte and red in the low one: 0xFF0000 prints as
    // blue and 0x0000FF as red, as the page test at the end confirms.
    EXPECT_EQ(tip.titleColours.at(2), 0xFF0000u);
    EXPECT_EQ(sleeve.titleColours.at(2), 0x00FF00u);
    EXPECT_EQ(ratio.titleColours.at(2), 0x0000FFu);
    EXPECT_EQ(tip.axes.at(0).title, "Depth (ft)");
    EXPECT_EQ(tip.axes.at(0).fontSize, 10);
    // The depth title and its font belong to the leftmost chart alone, since the three share one
    // depth scale. The other two set property 5 instead, which the tip chart leaves untouched.
    for (const auto* other : {&sleeve, &ratio}) {
        EXPECT_TRUE(other->axes.at(0).title.isEmpty());
        EXPECT_FALSE(other->axes.at(0).fontSize.has_value());
        EXPECT_EQ(other->properties.at(5), 10);
    }
    EXPECT_EQ(tip.properties.count(5), 0u);

    const Workspace& ws = rig.ws();
    for (const auto* state : {&tip, &sleeve, &ratio}) {
        EXPECT_EQ(state->properties.at(7), 50);
        EXPECT_EQ(state->properties.at(16), 2);
        EXPECT_EQ(state->redraws, 1);
        EXPECT_EQ(state->closedTransfers, (std::vector<std::int16_t>{1, 6}));
        // An assertion and not an expectation, because front() and back() below need a series that
        // is not empty.
        ASSERT_EQ(state->series.at(0).axis0.size(), 120u);
        EXPECT_EQ(state->series.at(0).axis0.front(), double(ws.Depth(1)));
        EXPECT_EQ(state->series.at(0).axis0.back(), double(ws.Depth(120)));
        // The depth axis runs from the first reading to the last.
        EXPECT_EQ(state->axes.at(0).max, double(ws.Depth(1)));
        // The deepest reading goes to the minimum and the first to the maximum, so that depth
        // increases down the chart.
        EXPECT_EQ(state->axes.at(0).min, double(ws.Depth(120)));
        // Holds when axis 2 was never touched and also when it was touched without a minimum: the
        // range of the measured values is not fixed by the screen.
        EXPECT_FALSE(state->axes.count(2) && state->axes.at(2).min.has_value());
    }
    // Series index 9 is reading 10, because the workspace counts its readings from 1.
    EXPECT_EQ(tip.series.at(0).axis2.at(9), double(ws.QTip(10)));
    EXPECT_EQ(sleeve.series.at(0).axis2.at(9), double(ws.QSleeve(10)));
    EXPECT_EQ(ratio.series.at(0).axis2.at(9), double(ws.FrictionRatio(10)));

    // The first nine calls end with the first value: both transfers are open and the titles set
    // before any reading is sent.
    EXPECT_EQ(operationNames(*screen.charts[0]).mid(0, 9),
              QStringList({"openDataEx", "openDataEx", "setAxisTitle", "setTitle", "setIntProperty",
                           "setTitleColour", "setIntProperty", "setAxisFontSize", "setValue"}));
    EXPECT_EQ(operationNames(*screen.charts[1]).mid(0, 8),
              QStringList({"openDataEx", "openDataEx", "setTitle", "setIntProperty",
                           "setIntProperty", "setIntProperty", "setTitleColour", "setValue"}));
    // Seven calls come before the values, and 120 readings send two values each, 240 in all.
    // Taking everything from call 247 on shows that exactly these five calls follow the last
    // value.
    EXPECT_EQ(operationNames(*screen.charts[2]).mid(240 + 7),
              QStringList({"setAxisMax", "setAxisMin", "redraw", "closeData", "closeData"}));
}

TEST(ProfileScreen, SiTitlesNameMegapascalsAndMetres) {
    ChartScreenRig rig;
    rig.loadSounding(false, 50);
    auto& screen = rig.app.screens.show<ProfileScreen>();
    // The SI titles end at the bracket, while the English ones and the ratio title carry a
    // trailing space. The texts are compared whole, so the spaces count.
    EXPECT_EQ(screen.charts[0]->state().titles.at(2), " Tip Resistance (MPa)");
    EXPECT_EQ(screen.charts[1]->state().titles.at(2), " Sleeve Resistance (MPa)");
    EXPECT_EQ(screen.charts[2]->state().titles.at(2), " Sleeve/Tip Ratio (%) ");
    EXPECT_EQ(screen.charts[0]->state().axes.at(0).title, "Depth (m)");
}

TEST(ProfileScreen, CleansTheSoundingInTheWorkspaceBeforePlotting) {
    ChartScreenRig rig;
    rig.loadSounding(false, 4);
    // The readings are overwritten in the loaded workspace before the screen is shown, because
    // showing it is what cleans them.
    Workspace& ws = rig.ws();
    ws.QTip(1) = 0.0f;  // qc 0 becomes 1; ratio 100 × fs = 30, capped at 20
    ws.QSleeve(1) = 0.3f;
    ws.QTip(2) = -3.0f;     // negative qc becomes 1
    ws.QSleeve(2) = -0.2f;  // negative fs becomes 0, ratio 0
    ws.QTip(3) = 2.0f;
    ws.QSleeve(3) = 0.5f;  // 25 % stored as 20
    ws.QTip(4) = 2.0f;
    ws.QSleeve(4) = 0.2f;  // 10 %
    auto& screen = rig.app.screens.show<ProfileScreen>();

    // The cleaned values are written back to the workspace, not just to the charts, so whatever
    // reads the workspace later sees them too.
    EXPECT_EQ(ws.QTip(1), 1.0f);
    EXPECT_EQ(ws.QTip(2), 1.0f);
    EXPECT_EQ(ws.QSleeve(2), 0.0f);
    EXPECT_EQ(screen.charts[0]->state().series.at(0).axis2, (std::vector<double>{1, 1, 2, 2}));
    // 0.3f and 0.2f keep their suffix because the chart holds floats widened to double, and these
    // differ from the doubles 0.3 and 0.2. The value 0.5 is the same in both.
    EXPECT_EQ(screen.charts[1]->state().series.at(0).axis2,
              (std::vector<double>{0.3f, 0, 0.5, 0.2f}));
    // Reading 2 gives 0 because its sleeve value was raised to 0. Reading 4 gives 100 × 0.2 / 2 =
    // 10, below the cap of 20, and is stored as it is.
    EXPECT_EQ(screen.charts[2]->state().series.at(0).axis2, (std::vector<double>{20, 0, 20, 10}));
}

TEST(ProfileScreen, OneReadingIsDrawnAndNoReadingStopsEachPlotSilently) {
    {
        ChartScreenRig rig;
        rig.loadSounding(true, 1);
        auto& screen = rig.app.screens.show<ProfileScreen>();
        for (ChartControl* chart : {screen.charts[0], screen.charts[1], screen.charts[2]}) {
            EXPECT_EQ(chart->state().redraws, 1);
            // With one reading the first and the last depth are the same, so the axis has no
            // length, and the chart is redrawn all the same.
            EXPECT_EQ(chart->state().axes.at(0).min, chart->state().axes.at(0).max);
        }
    }
    {
        ChartScreenRig rig;
        rig.loadSounding(true, 1);
        // Set after loading, so that the workspace is otherwise that of a sounding with one
        // reading.
        rig.ws().NumPoints = 0;  // a file that held only title lines
        auto& screen = rig.app.screens.show<ProfileScreen>();
        for (ChartControl* chart : {screen.charts[0], screen.charts[1], screen.charts[2]}) {
            EXPECT_EQ(chart->state().redraws, 0);
            EXPECT_EQ(chart->state().openTransfers, (std::vector<std::int16_t>{1, 6}));
            // The maximum is set before the minimum, and the plot stops between the two. That is
            // why one is present and the other absent, with no redraw and both transfers still
            // open.
            EXPECT_TRUE(chart->state().axes.at(0).max.has_value());
            EXPECT_FALSE(chart->state().axes.at(0).min.has_value());
        }
        EXPECT_TRUE(rig.desktop.messages.empty());
        // The wait cursor is released even though each of the three plots stopped early.
        EXPECT_EQ(rig.desktop.waitDepth, 0);
    }
}

TEST(ProfileScreen, ToolbarCarriesItsCaptionsKeysAndTooltips) {
    ChartScreenRig rig;
    rig.loadSounding(true);
    auto& screen = rig.app.screens.show<ProfileScreen>();
    ASSERT_EQ(screen.toolbar->objectName(), "Toolbar1");
    struct Expected {
        const char* key;
        QString text;
        QString tooltip;
    };
    // The captions are compared with their padding spaces. The doubled ampersand is Qt's way to
    // show a single one, which would otherwise mark a shortcut letter.
    for (const Expected& e :
         std::vector<Expected>{{"Back", "Back      ", "Back to previous form"},
                               {"Next", "Classify Soil   ", "Select Classification Method  "},
                               {"Next2", "Plot U && V", "Plot U and V"},
                               {"Print", "Print All     ", ""},
                               {"Pdf", "Save PDF", "Save the printed page as a PDF file"},
                               {"Exit", "Exit           ", "Exit the program"}}) {
        QToolButton* button = screen.toolbar->button(e.key);
        ASSERT_NE(button, nullptr) << e.key;
        EXPECT_EQ(button->text(), e.text) << e.key;
        EXPECT_EQ(button->toolTip(), e.tooltip) << e.key;
    }
    // The drop-down entries of "Classify Soil" do nothing, but for Robertson's, which opens
    // the soil behaviour type screen (SbtScreenTest).
    QMenu* menu = screen.toolbar->button("Next")->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    // Triggering the other two entries must open nothing, so the profile is still the one open
    // screen afterwards. The Robertson entry is left out because it does open a screen.
    for (QAction* entry : menu->actions()) {
        if (entry->data().toString() != "Robertson") {
            entry->trigger();
        }
    }
    EXPECT_EQ(rig.app.screens.find<ClassificationScreen>(), nullptr);
    EXPECT_EQ(rig.app.screens.all().size(), 1u);
}

TEST(ProfileScreen, NextAndNext2OpenTheResultScreensAndOnlyBringThemForwardLater) {
    ChartScreenRig rig;
    rig.loadSounding(false, 120);
    auto& screen = rig.app.screens.show<ProfileScreen>();
    click(screen.toolbar, "Next");
    click(screen.toolbar, "Next2");
    auto* tumay = rig.app.screens.find<ClassificationScreen>();
    auto* uandv = rig.app.screens.find<UVScreen>();
    ASSERT_NE(tumay, nullptr);
    ASSERT_NE(uandv, nullptr);
    EXPECT_TRUE(tumay->isVisible());
    EXPECT_TRUE(uandv->isVisible());
    EXPECT_TRUE(screen.isVisible());
    // Taken after both screens have opened, so that a wait cursor shown by the second round of
    // clicks would make the count grow.
    const auto cursorEvents = rig.desktop.cursorEvents.size();

    // Changing the grid shows whether a second click classifies again: it must not.
    rig.app.grid.NumLayers = 0;
    click(screen.toolbar, "Next");
    click(screen.toolbar, "Next2");
    EXPECT_EQ(rig.app.screens.find<ClassificationScreen>(), tumay);
    EXPECT_EQ(rig.app.screens.find<UVScreen>(), uandv);
    EXPECT_EQ(rig.app.grid.NumLayers, 0);
    // One redraw each proves that the second click raised the screens without plotting them again.
    // A plot from the emptied grid would also have changed these charts.
    EXPECT_EQ(tumay->charts[3]->state().redraws, 1);
    EXPECT_EQ(uandv->charts[2]->state().redraws, 1);
    EXPECT_EQ(rig.desktop.cursorEvents.size(), cursorEvents);
}

TEST(ProfileScreen, ASoundingThatCannotBeClassifiedKeepsTheUserOnTheProfile) {
    for (const char* key : {"Next", "Next2"}) {
        SCOPED_TRACE(key);
        ChartScreenRig rig;
        // The readings lie at 0.05, 0.10 and 0.15 m. One layer is refused, while the two layers of
        // a sounding down to 0.2 m are enough for the classification screen.
        rig.loadSounding(false, 3, 0.05f, 0.05f);  // 0.15 m deep: one layer
        auto& screen = rig.app.screens.show<ProfileScreen>();
        click(screen.toolbar, key);
        ASSERT_EQ(rig.desktop.messages.size(), 1u);
        EXPECT_EQ(rig.desktop.messages[0].icon, Message::Icon::Critical);
        EXPECT_EQ(rig.desktop.messages[0].title, Desktop::applicationTitle());
        EXPECT_FALSE(rig.desktop.messages[0].text.isEmpty());
        EXPECT_EQ(rig.desktop.waitDepth, 0);
        // The wait cursor was shown and taken back before the click returned, although the work
        // behind it failed.
        EXPECT_EQ(rig.desktop.cursorEvents.back(), "default");
        EXPECT_EQ(rig.app.screens.find<ClassificationScreen>(), nullptr);
        EXPECT_EQ(rig.app.screens.find<UVScreen>(), nullptr);
        // Compares the pointers, so the profile must be the same object as before and the only
        // screen left, with no half-built result screen beside it.
        EXPECT_EQ(rig.app.screens.all(), std::vector<QWidget*>{&screen});
    }
}

TEST(ProfileScreen, BackShowsTheProjectInformationAndExitEndsTheProgram) {
    ChartScreenRig rig;
    rig.loadSounding(true);
    // A pointer, because Back closes this screen and a new one takes its place further down.
    auto* screen = &rig.app.screens.show<ProfileScreen>();
    click(screen->toolbar, "Back");
    EXPECT_EQ(rig.app.screens.find<ProfileScreen>(), nullptr);
    ASSERT_NE(rig.app.screens.find<ProjectInfoScreen>(), nullptr);
    EXPECT_TRUE(rig.app.screens.find<ProjectInfoScreen>()->isVisible());
    EXPECT_EQ(rig.desktop.quits, 0);

    screen = &rig.app.screens.show<ProfileScreen>();
    // Opens a second screen, so that Exit is tested with more than the profile on show.
    click(screen->toolbar, "Next");
    click(screen->toolbar, "Exit");
    EXPECT_EQ(rig.app.screens.find<ProfileScreen>(), nullptr);
    EXPECT_EQ(rig.desktop.quits, 1);
}

TEST(ProfileScreen, PrintAndSavePdfPutTheThreeChartsOnOneLandscapePage) {
    QTemporaryDir dir;
    const QString printed = dir.filePath("printed.pdf");
    const QString saved = dir.filePath("saved.pdf");
    ChartScreenRig rig;
    rig.loadSounding(true);
    auto& screen = rig.app.screens.show<ProfileScreen>();
    rig.desktop.printerPdfPath = printed;
    // Queued answer to the save dialog that the "Pdf" button opens.
    rig.desktop.saveReplies.push_back(saved);
    std::vector<QString> suggested;
    // Catches the name proposed to the user. For "english sounding.txt" it is "english
    // sounding-profile.pdf", since completeBaseName() drops the folder and the last suffix.
    rig.desktop.onSaveDialog = [&](const QString& name) { suggested.push_back(name); };
    click(screen.toolbar, "Print");
    click(screen.toolbar, "Pdf");
    EXPECT_TRUE(rig.desktop.messages.empty());
    // Each screen proposes its own name, so that one page never overwrites another.
    EXPECT_EQ(suggested,
              std::vector<QString>{
                  QFileInfo(QString::fromStdString(rig.ws().LoadedFileName)).completeBaseName() +
                  "-profile.pdf"});

    // Print and Save PDF must give the same page, so both files go through the same checks.
    for (const QString& path : {printed, saved}) {
        SCOPED_TRACE(path.toStdString());
        const QString info = pdfInfo(path);
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        const QString page = pdfText(path);
        EXPECT_TRUE(page.contains("P-2291"));
        // Three charts, left to right by their title colours: blue tip, green sleeve, red
        // ratio.
        const QImage image = pdfPageImage(path);
        ASSERT_FALSE(image.isNull());
        // Wider than high: the page is landscape.
        EXPECT_GT(image.width(), image.height());
        // Each colour must appear in its own third and be absent from the other two, which fixes
        // the order of the charts and shows that no title runs into its neighbour.
        EXPECT_EQ(columnsWithColour(image, 3, Qt::blue), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(columnsWithColour(image, 3, Qt::green), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(columnsWithColour(image, 3, Qt::red), (std::vector<bool>{false, false, true}));
    }

    // Without a printer the user is told, and nothing else changes.
    rig.desktop.printerPdfPath.reset();
    click(screen.toolbar, "Print");
    // No message had been shown up to here, so the single one comes from this failed print.
    ASSERT_EQ(rig.desktop.messages.size(), 1u);
    EXPECT_EQ(rig.desktop.messages[0].text, " A Printing Error ....");
    EXPECT_EQ(rig.desktop.messages[0].icon, Message::Icon::Critical);
}

}  // namespace
}  // namespace strativa::test
