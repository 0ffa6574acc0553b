// SPDX-License-Identifier: GPL-3.0-or-later
// What the result screens offer around their charts: exploring the charts, the data table,
// Save Report, the toggles, the ground water line, the keys and the window sizes; and the
// session comforts of the open-file screen (settings, recent files, a file from the command
// line or dropped on it).
#include "app/results/ResultTools.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include "app/flow/ScreenFlow.h"
#include "app/info/SplashScreen.h"
#include "app/intake/IntakeFixture.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/print/ReportPage.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/ProjectStrip.h"
#include "app/results/SbtScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/AppSettings.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartNavigator.h"
#include "app/widgets/ChartTestSupport.h"
#include "app/widgets/DataTableDialog.h"
#include "app/widgets/Toolbar.h"

namespace strativa::test {
namespace {

// Drives the result screens with wheel, mouse and key events and checks what reaches the charts,
// the saved files and the settings. The chart tests put a sounding straight into a ChartScreenRig,
// while the LoadedSounding tests work through the intake screens with the sample file below until
// the profile opens. On a screen, ResultTools holds a ChartNavigator, which gives every chart the
// same depth view, and an empty view stands for the full range. AppSettings is shared by the whole
// process, so tests that need stored choices point it at a temporary file first. Deletions and
// repaints are posted as events, so flush() must run before their effect is checked.
const QString kSample = QStringLiteral(STRATIVA_SAMPLES "/english-10-title-lines.txt");

void flush() {
    QApplication::processEvents();
    // processEvents() does not carry out deleteLater() while no event loop is running, so these
    // events are sent explicitly. The null receiver means the events of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Settings in a file of the test's own for as long as it lives; none afterwards.
struct TemporarySettings {
    // Declared before path, whose initial value asks it for a file name. It is also destroyed
    // last, after the destructor below has turned AppSettings away from the file, so the folder is
    // not removed while it is in use.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("strativa.ini"));
    TemporarySettings() { AppSettings::useFile(path); }
    ~TemporarySettings() { AppSettings::useNone(); }
};

ResultTools& toolsOf(QWidget& screen) {
    // Looks the tools up by object name among the screen's children, so the same helper serves
    // each kind of result screen.
    auto* tools = screen.findChild<ResultTools*>(QStringLiteral("ResultTools"));
    EXPECT_NE(tools, nullptr);
    return *tools;
}

// Turns the wheel at height y, half way across the chart. The angle is in eighths of a degree, so
// 120 is one usual wheel step of 15 degrees. A positive angle zooms in and a negative one zooms
// out.
void wheel(ChartControl& chart, int y, int eighths) {
    const QPointF at(chart.width() / 2.0, y);
    QWheelEvent event(at, chart.mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() returns after the chart has handled the event, so a caller can check the new
    // view at once.
    QApplication::sendEvent(&chart, &event);
}

void mouse(ChartControl& chart, QEvent::Type type, int y, Qt::MouseButtons buttons) {
    const QPointF at(chart.width() / 2.0, y);
    // A move is not caused by a button, so it names none, and the buttons held down are passed
    // separately. On release that set is empty, because it describes the state after the event.
    QMouseEvent event(type, at, chart.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&chart, &event);
}

// The standard output of strativa-cli with these arguments.
QByteArray cliOutput(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(STRATIVA_CLI), arguments);
    // Waits up to 30 seconds for the tool to end, so that its whole output is there to be read.
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A screen shown at a fixed size, so that pointer heights mean the same depths every run.
ProfileScreen& shownProfile(ChartScreenRig& rig) {
    auto& screen = rig.app.screens.show<ProfileScreen>();
    screen.resize(1000, 700);
    // Lets the new size reach the charts before a test turns depths into pixel heights.
    flush();
    return screen;
}

TEST(ChartExploring, TheWheelZoomsAboutThePointerAndEveryChartFollows) {
    ChartScreenRig rig;
    rig.loadSounding(true, 120);
    ProfileScreen& screen = shownProfile(rig);
    ChartNavigator& navigator = toolsOf(screen).navigator();
    ChartControl& tip = *screen.charts[0];
    const auto full = navigator.fullRange();
    // The navigator's full range is the depth range of the charts themselves, so zooming out and
    // resetting return to what the chart first showed.
    EXPECT_EQ(full, tip.fullDepthRange());
    EXPECT_FALSE(navigator.view().has_value());

    const int y = static_cast<int>(tip.yOfDepth(2.0));
    // The pointer sits on a whole pixel, so the depth under it is read back from that pixel and
    // not taken to be exactly 2.0.
    const double under = tip.depthAtY(y);
    wheel(tip, y, 120);
    ASSERT_TRUE(navigator.view().has_value());
    const auto [lower, upper] = *navigator.view();
    // One step makes the visible span kZoomPerStep times the full one. The pointer decides where
    // the span lies, not how long it is.
    EXPECT_NEAR(upper - lower, ChartNavigator::kZoomPerStep * (full.second - full.first), 1e-9);
    // The depth under the pointer stays under it.
    EXPECT_NEAR(tip.depthAtY(y), under, 1e-6);
    // The wheel turned over one chart, and the others must show the same depths for the curves to
    // be read across.
    for (ChartControl* chart : screen.charts) {
        EXPECT_EQ(chart->view(), navigator.view());
    }
    // Zooming out beyond the full view is the full view.
    wheel(tip, y, -360);
    EXPECT_FALSE(navigator.view().has_value());
    EXPECT_FALSE(screen.charts[2]->view().has_value());
}

TEST(ChartExploring, DraggingPansWithinTheSoundingAndADoubleClickOrHomeResets) {
    ChartScreenRig rig;
    rig.loadSounding(true, 120);
    ProfileScreen& screen = shownProfile(rig);
    ChartNavigator& navigator = toolsOf(screen).navigator();
    ChartControl& sleeve = *screen.charts[1];
    const auto full = navigator.fullRange();
    const int middle = sleeve.height() / 2;
    // Three steps in leave room above and below the view. At the full range there would be nothing
    // to pan.
    wheel(sleeve, middle, 3 * 120);
    const auto zoomed = *navigator.view();

    // Dragging down by 30 pixels shows shallower depths: the content follows the pointer.
    const double depthAtPress = sleeve.depthAtY(middle);
    mouse(sleeve, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    mouse(sleeve, QEvent::MouseMove, middle + 30, Qt::LeftButton);
    mouse(sleeve, QEvent::MouseButtonRelease, middle + 30, Qt::NoButton);
    ASSERT_TRUE(navigator.view().has_value());
    // The first bound of a view is the shallower one, so a smaller value means that the view moved
    // up the sounding.
    EXPECT_LT(navigator.view()->first, zoomed.first);
    // Panning moves both bounds by the same amount, so the span stays as it was.
    EXPECT_NEAR(navigator.view()->second - navigator.view()->first, zoomed.second - zoomed.first,
                1e-9);
    // The depth that was under the pointer at the press is still under it 30 pixels further down.
    EXPECT_NEAR(sleeve.depthAtY(middle + 30), depthAtPress, 1e-6);
    EXPECT_EQ(screen.charts[0]->view(), navigator.view());

    // A long drag stops at the top of the sounding.
    mouse(sleeve, QEvent::MouseButtonPress, 10, Qt::LeftButton);
    mouse(sleeve, QEvent::MouseMove, sleeve.height() - 10, Qt::LeftButton);
    mouse(sleeve, QEvent::MouseButtonRelease, sleeve.height() - 10, Qt::NoButton);
    // The upper end of the view rests exactly on the start of the sounding, and none of the drag
    // carries it past.
    EXPECT_DOUBLE_EQ(navigator.view()->first, full.first);

    QTest::mouseDClick(&sleeve, Qt::LeftButton, {}, QPoint(20, middle));
    EXPECT_FALSE(navigator.view().has_value());

    // Zoomed again, because the double click has just cleared the view and the Home key needs one
    // to clear.
    wheel(sleeve, middle, 120);
    ASSERT_TRUE(navigator.view().has_value());
    auto* home = screen.findChild<QShortcut*>(QStringLiteral("HomeShortcut"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->key(), QKeySequence(Qt::Key_Home));
    // Emitting the signal tests the action without depending on which window has the focus. The
    // key itself is checked on the line above.
    emit home->activated();
    EXPECT_FALSE(navigator.view().has_value());
}

TEST(ChartExploring, TheReadoutGivesTheDepthAndTheNearestReadingOfEachChart) {
    ChartScreenRig rig;
    rig.loadSounding(true, 120);
    ProfileScreen& screen = shownProfile(rig);
    ChartNavigator& navigator = toolsOf(screen).navigator();
    ChartControl& ratio = *screen.charts[2];
    const Workspace& ws = rig.ws();
    // Rounded to the nearest pixel, so that reading 60 is the one closest to the pointer.
    const int y = static_cast<int>(std::lround(ratio.yOfDepth(ws.Depth(60))));
    mouse(ratio, QEvent::MouseMove, y, Qt::NoButton);

    const QString squared(QChar(0x00B2));
    // The depth is that of the pointer, with two decimals, while the values are those of reading
    // 60, to four significant digits. The pointer is over the ratio chart, yet the text lists all
    // three.
    const QString expected =
        QStringLiteral("Depth (ft): ") + QString::number(ratio.depthAtY(y), 'f', 2) +
        QStringLiteral("\nTip Resistance (ton/ft") + squared + QStringLiteral("): ") +
        QString::number(ws.QTip(60), 'g', 4) + QStringLiteral("\nSleeve Resistance (ton/ft") +
        squared + QStringLiteral("): ") + QString::number(ws.QSleeve(60), 'g', 4) +
        QStringLiteral("\nSleeve/Tip Ratio (%): ") + QString::number(ws.FrictionRatio(60), 'g', 4);
    QLabel* readout = navigator.readout();
    EXPECT_EQ(readout->objectName(), "Readout");
    EXPECT_TRUE(readout->isVisible());
    EXPECT_EQ(readout->text(), expected);
    // The readout must lie inside the screen, even for a pointer over the rightmost chart.
    EXPECT_TRUE(screen.rect().contains(readout->geometry()));

    QEvent leave(QEvent::Leave);
    // Leaving the chart hides the readout, so no old reading stays on show.
    QApplication::sendEvent(&ratio, &leave);
    EXPECT_FALSE(readout->isVisible());
}

// Each chart is drawn once as its screen shows, also when the screen is resized before it is
// drawn, and once for each new view; following the pointer and asking for the view the charts
// already show draw nothing more. The profile is made small enough for the offscreen display,
// which would otherwise fit it in (and so draw it again) a moment after it shows.
TEST(ChartExploring, EachChartIsDrawnOnceAsItsScreenShowsAndOnceForEachNewView) {
    ChartScreenRig rig;
    rig.loadSounding(false, 400);
    // Set before the screens open, so that each of them finds a water table at 1 m, a bare number
    // being taken in the chart units.
    rig.ws().ProjGWT = "1.0";
    auto& profile = rig.app.screens.show<ProfileScreen>();
    // Without this the screen's own minimum size could hold the resize below at a larger size.
    profile.setMinimumSize(0, 0);
    profile.resize(700, 500);
    click(profile.toolbar, "Next");
    click(profile.toolbar, "Next2");
    for (QAction* entry : profile.toolbar->button("Next")->menu()->actions()) {
        if (entry->data().toString() == "Robertson") {
            entry->trigger();
        }
    }
    // One flush after all four screens have opened and the profile has been resized. Each chart's
    // pending repaints come together here, which is why a single draw is expected.
    flush();
    const std::vector<ResultScreen*> screens{&profile, rig.app.screens.find<ClassificationScreen>(),
                                             rig.app.screens.find<UVScreen>(),
                                             rig.app.screens.find<SbtScreen>()};
    // Gives the number of draws of each chart on a screen, to be compared in one step with a list
    // of equal counts.
    const auto draws = [](const ResultScreen& screen) {
        std::vector<int> counts;
        for (const ChartControl* chart : screen.charts) {
            counts.push_back(chart->screenDraws());
        }
        return counts;
    };
    for (const ResultScreen* screen : screens) {
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->isVisible());
        EXPECT_EQ(draws(*screen), std::vector<int>(screen->charts.size(), 1))
            << screen->objectName().toStdString();
    }

    ChartControl& tip = *profile.charts[0];
    const std::vector<int> once(3, 1);
    const std::vector<int> twice(3, 2);
    const std::vector<int> thrice(3, 3);
    wheel(tip, tip.height() / 2, 120);
    flush();
    // A new view redraws the three charts together, each of them once.
    EXPECT_EQ(draws(profile), twice);
    // Eight pointer heights, from 40 to 180. The flush after each move gives a needless repaint
    // the chance to happen and be counted.
    for (int y = 40; y < 200; y += 20) {
        mouse(tip, QEvent::MouseMove, y, Qt::NoButton);
        flush();
    }
    EXPECT_TRUE(toolsOf(profile).navigator().readout()->isVisible());
    EXPECT_EQ(draws(profile), twice);
    // The full range is a new view for zoomed charts, so this reset costs a third draw. The Home
    // key afterwards finds the view already full and draws nothing.
    QTest::mouseDClick(&tip, Qt::LeftButton, {}, QPoint(20, 100));
    flush();
    EXPECT_EQ(draws(profile), thrice);
    emit profile.findChild<QShortcut*>(QStringLiteral("HomeShortcut"))->activated();
    flush();
    EXPECT_EQ(draws(profile), thrice);
    // Zooming belongs to one screen: the classification charts were not drawn again.
    EXPECT_EQ(draws(*screens[1]), std::vector<int>(screens[1]->charts.size(), 1));
}

TEST(ChartExploring, ThePrintedPageAlwaysShowsTheFullView) {
    ChartScreenRig rig;
    rig.loadSounding(false, 120);
    ProfileScreen& screen = shownProfile(rig);
    const auto drawnPage = printedPage(screen);
    const ReportPage page = drawnPage->page();
    // The page as it is before any zoom, kept for the comparison at the end.
    const QImage before = RenderReportImage(rig.ws(), page.count, page.charts, 50);
    wheel(*screen.charts[0], 100, 4 * 120);
    // Makes sure that the zoom took effect. Without it, equal images would prove nothing.
    ASSERT_TRUE(toolsOf(screen).navigator().view().has_value());
    const auto drawnAfter = printedPage(screen);
    const ReportPage after = drawnAfter->page();
    // QImage compares the pixels, so the printed curves, axes and titles must all be the same as
    // before the zoom.
    EXPECT_EQ(RenderReportImage(rig.ws(), after.count, after.charts, 50), before);
}

TEST(ResultToggles, LongSoundingsDrawLinesOnlyAndTheChoiceIsRemembered) {
    // Declared first, so that it is destroyed last: the rig and its screens are gone before the
    // settings file is given up.
    TemporarySettings settings;
    ChartScreenRig rig;
    rig.loadSounding(true, 1200, 0.05f, 0.02f);
    {
        ProfileScreen& screen = rig.app.screens.show<ProfileScreen>();
        // With 1200 readings the screen starts without markers and with the button already
        // pressed, although nothing has been chosen yet.
        for (ChartControl* chart : screen.charts) {
            EXPECT_FALSE(chart->markers());
        }
        QToolButton* lines = screen.toolbar->button(ResultTools::kLinesKey);
        ASSERT_NE(lines, nullptr);
        EXPECT_TRUE(lines->isChecked());
        lines->click();
        EXPECT_TRUE(screen.charts[1]->markers());
        // The click stores the choice, and false stands for markers shown.
        EXPECT_EQ(AppSettings::toggle(ResultTools::kLinesSetting), false);
        // The screen must really be gone, so that the next show() builds a new one, which has to
        // read the stored choice.
        rig.app.screens.destroy<ProfileScreen>();
        flush();
    }
    // The user's choice holds over the default for long soundings.
    ProfileScreen& again = rig.app.screens.show<ProfileScreen>();
    EXPECT_TRUE(again.charts[0]->markers());
}

TEST(ResultToggles, ShortSoundingsKeepTheirMarkers) {
    ChartScreenRig rig;
    rig.loadSounding(true, 120);
    ProfileScreen& screen = rig.app.screens.show<ProfileScreen>();
    // 120 readings are few enough to keep the markers, and the lines button starts up released,
    // the opposite of the sounding with 1200.
    EXPECT_TRUE(screen.charts[0]->markers());
    EXPECT_FALSE(screen.toolbar->button(ResultTools::kLinesKey)->isChecked());
}

TEST(ResultToggles, TheClassificationScreenStacksTheProbabilities) {
    TemporarySettings settings;
    ChartScreenRig rig;
    rig.loadSounding(false, 200);
    rig.app.screens.show<ProfileScreen>();
    // Goes through the flow directly, without a click on the toolbar, and still needs the profile
    // on show as the place it comes from.
    rig.app.flow.handle(ScreenOf<ProfileScreen>(), Intent::Next);
    ClassificationScreen* screen = rig.app.screens.find<ClassificationScreen>();
    ASSERT_NE(screen, nullptr);
    ChartControl& soil = *screen->charts[3];
    EXPECT_FALSE(soil.stacked());
    // The clay's brown, counted on the page: a band fills much more of it than a line.
    const auto brownPixels = [&] {
        const auto drawnPage = printedPage(*screen);
        const ReportPage page = drawnPage->page();
        const QImage image = RenderReportImage(rig.ws(), page.count, page.charts, 60);
        const QColor brown = ChartColour{128, 64, 32}.qColor();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts exact matches, so pixels blended with the background at the edge of a
                // line are left out.
                count += image.pixelColor(x, y) == brown ? 1 : 0;
            }
        }
        return count;
    };
    // Counted before the button is pressed. The page is drawn afresh at each call, so the second
    // count sees the stacked chart.
    const int lines = brownPixels();
    QToolButton* stacked = screen->toolbar->button(ResultTools::kStackedKey);
    ASSERT_NE(stacked, nullptr);
    stacked->click();
    EXPECT_TRUE(soil.stacked());
    // The button acts on the probability chart alone, because the layer panels have no shares to
    // stack.
    EXPECT_FALSE(screen->charts[0]->stacked());
    EXPECT_EQ(AppSettings::toggle(ResultTools::kStackedSetting), true);
    // Bands of clay must fill more than ten times the pixels that the clay line did, a margin that
    // a change in line width alone would hardly reach.
    EXPECT_GT(brownPixels(), 10 * lines);
    // No stacked view on the other screens.
    EXPECT_EQ(rig.app.screens.find<ProfileScreen>()->toolbar->button(ResultTools::kStackedKey),
              nullptr);
}

TEST(WaterTable, ADepthInEitherUnitIsDrawnInTheChartUnitsAcrossEveryDepthChart) {
    struct Case {
        const char* text;
        bool english;
        std::optional<double> depth;
    };
    // An empty depth means that no line is drawn. Spaces and the case of the unit are ignored, and
    // a number without a unit is in the chart units. So "2 m" on an English chart becomes 2 ×
    // 3.28084 = 6.56168 ft, and "3 FT" on an SI chart 3 × 0.3048 = 0.9144 m. A decimal comma or
    // another unit gives no line.
    for (const Case& c : {Case{"2.5", true, 2.5}, Case{" 2.5 ft", true, 2.5},
                          Case{"1.2m", false, 1.2}, Case{"1.2 M", false, 1.2},
                          // The other unit is converted with the program's constants.
                          Case{"2 m", true, 2 * 3.28084}, Case{"3 FT", false, 3 * 0.3048},
                          Case{"2,5", true, std::nullopt}, Case{"4 yd", false, std::nullopt},
                          Case{"unknown", false, std::nullopt}, Case{"", false, std::nullopt}}) {
        SCOPED_TRACE(c.text);
        ChartScreenRig rig;
        rig.loadSounding(c.english, 120);
        rig.ws().ProjGWT = c.text;
        ProfileScreen& profile = rig.app.screens.show<ProfileScreen>();
        // All three charts must carry the line, for it marks a depth and not a measured value.
        for (ChartControl* chart : profile.charts) {
            EXPECT_EQ(chart->waterTable(), c.depth);
        }
        // The slower checks of the U and V screen and of the printed page run for the SI cases
        // that have a depth.
        if (c.depth && !c.english) {
            rig.app.flow.handle(ScreenOf<ProfileScreen>(), Intent::NextUV);
            UVScreen* uv = rig.app.screens.find<UVScreen>();
            ASSERT_NE(uv, nullptr);
            EXPECT_EQ(uv->charts[1]->waterTable(), c.depth);
            // Blue across the page's charts.
            const auto drawnPage = printedPage(profile);
            const ReportPage page = drawnPage->page();
            const QImage image = RenderReportImage(rig.ws(), page.count, page.charts, 60);
            // This blue differs from the pure blue of the tip chart's title, so the title cannot
            // be taken for the line. The line must reach all three columns.
            EXPECT_EQ(columnsWithColour(image, 3, QColor(0, 90, 255)),
                      (std::vector<bool>{true, true, true}));
        }
    }
}

// The intake screens worked as the user would, up to the profile screen of a sample file.
class LoadedSounding : public IntakeTest {
  protected:
    // Loads the sample, confirms the plot and then the project information, which leads to the
    // profile. The messages are cleared at the end, so that a test counts just those that it
    // causes. The screen stays in the keeping of screens.
    ProfileScreen& plotSample() {
        OpenFileScreen& open = screens.show<OpenFileScreen>();
        open.loadChosenFile(kSample);
        click(child<QPushButton>(open, "CmdPlot"));
        click(child<QPushButton>(*screens.find<ProjectInfoScreen>(), "CmdOK"));
        flush();
        desktop.messages.clear();  // the number of records read
        ProfileScreen* profile = screens.find<ProfileScreen>();
        EXPECT_NE(profile, nullptr);
        return *profile;
    }
};

TEST_F(LoadedSounding, TheTablesSaveExactlyTheCommandLineToolsBytesAndCopyTabSeparated) {
    ProfileScreen& profile = plotSample();
    // Tells the command line tool to read the sample as the screens do, in English units and with
    // ten title lines. Otherwise the bytes below could not agree.
    const QStringList options{QStringLiteral("--file-units"), QStringLiteral("english"),
                              QStringLiteral("--title-lines"), QStringLiteral("10"), kSample};

    QTest::mouseClick(profile.toolbar->button(ResultTools::kTableKey), Qt::LeftButton);
    DataTableDialog* readings = toolsOf(profile).table();
    ASSERT_NE(readings, nullptr);
    EXPECT_TRUE(readings->isVisible());
    // One row for each reading, with none left out or added.
    EXPECT_EQ(readings->table()->model()->rowCount(), ws.NumPoints);
    // Headed with units on the screen; each column as wide as its contents, no value cut.
    const auto heading = [&](int column) {
        return readings->table()->model()->headerData(column, Qt::Horizontal).toString();
    };
    EXPECT_EQ(heading(1), ws.GraphUnits == kGraphUnitsEnglish ? "Depth (ft)" : "Depth (m)");
    EXPECT_EQ(heading(4), "Rf (%)");
    for (int column = 0; column < readings->table()->model()->columnCount(); ++column) {
        // Measures the text of the first row in the table's own font, and each column must be at
        // least that wide.
        EXPECT_GE(readings->table()->columnWidth(column),
                  readings->table()->fontMetrics().horizontalAdvance(
                      readings->table()->model()->index(0, column).data().toString()))
            << column;
    }
    const QString readingsPath = dir.filePath("readings.csv");
    desktop.saveReplies.push_back(readingsPath);
    click(child<QPushButton>(*readings, "CmdSaveCsv"));
    // Compares whole files, so the header, the number format and the line ends must match the
    // tool's as well.
    EXPECT_EQ(fileBytes(readingsPath), cliOutput(QStringList{"readings"} + options));

    click(child<QPushButton>(*readings, "CmdCopy"));
    const QString copied = QGuiApplication::clipboard()->text();
    // The copied text is the same table with tabs for commas, so a spreadsheet can take it cell by
    // cell. Swapping every comma is right here because no field contains one.
    EXPECT_EQ(copied, QString::fromUtf8(cliOutput(QStringList{"readings"} + options))
                          .replace(QLatin1Char(','), QLatin1Char('\t')));
    EXPECT_TRUE(copied.startsWith("index\tdepth\tqc\tfs\tratio\n1\t"));

    click(profile.toolbar->button(QStringLiteral("Next")));
    ClassificationScreen* classification = screens.find<ClassificationScreen>();
    ASSERT_NE(classification, nullptr);
    QTest::mouseClick(classification->toolbar->button(ResultTools::kTableKey), Qt::LeftButton);
    DataTableDialog* layers = toolsOf(*classification).table();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->table()->model()->columnCount(), 10);
    // Chosen without a suffix: the dialog adds ".csv" itself, so the file is looked for under the
    // longer name.
    const QString layersPath = dir.filePath("layers");
    desktop.saveReplies.push_back(layersPath);
    click(child<QPushButton>(*layers, "CmdSaveCsv"));
    EXPECT_EQ(fileBytes(layersPath + ".csv"), cliOutput(QStringList{"classify"} + options));
    EXPECT_TRUE(desktop.messages.empty());

    // The sounding itself is never written over.
    desktop.saveReplies.push_back(kSample);
    // Choosing the loaded sounding as the target must end in a message and leave the file alone.
    // It is the first message of this test, since none had come up to the line above.
    click(child<QPushButton>(*layers, "CmdSaveCsv"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("The CSV file could not be written"));
}

// A run of void records leaves a gap: its layers are blank in the table but for their number
// and depth, the layers either side keep every value, and the charts break the lines there.
TEST_F(LoadedSounding, TheLayerTableLeavesTheLayersInsideAGapBlank) {
    OpenFileScreen& open = screens.show<OpenFileScreen>();
    open.loadChosenFile(
        QStringLiteral(STRATIVA_TEST_DATA "/engine/classification/fixtures/gef-void-run.gef"));
    // back() needs a message to be there, so the test stops here if loading the file reported
    // nothing.
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_TRUE(desktop.messages.back().text.contains(
        "1 gap: 0.98-1.63 m: no readings there; the layers inside are left empty"));
    EXPECT_TRUE(child<QLabel>(open, "LblLoadedFile")
                    ->text()
                    .endsWith("1 gap: 0.98-1.63 m: the layers inside are left empty"));
    click(child<QPushButton>(open, "CmdPlot"));
    click(child<QPushButton>(*screens.find<ProjectInfoScreen>(), "CmdOK"));
    flush();
    ProfileScreen* profile = screens.find<ProfileScreen>();
    ASSERT_NE(profile, nullptr);
    click(profile->toolbar->button(QStringLiteral("Next")));
    ClassificationScreen* classification = screens.find<ClassificationScreen>();
    ASSERT_NE(classification, nullptr);
    QTest::mouseClick(classification->toolbar->button(ResultTools::kTableKey), Qt::LeftButton);
    DataTableDialog* layers = toolsOf(*classification).table();
    ASSERT_NE(layers, nullptr);
    const QAbstractItemModel& model = *layers->table()->model();
    // Row index 16 is read below, which takes at least 17 rows.
    ASSERT_GE(model.rowCount(), 17);
    for (int row = 9; row <= 16; ++row) {  // layers 10 to 17
        // Rows count from 0 and layers from 1, so rows 10 to 15 are layers 11 to 16, the empty
        // ones. Rows 9 and 16, layers 10 and 17, are the full neighbours on either side.
        const bool empty = row >= 10 && row <= 15;
        EXPECT_EQ(model.data(model.index(row, 0)).toString(), QString::number(row + 1));
        EXPECT_FALSE(model.data(model.index(row, 1)).toString().isEmpty()) << row;
        // Starts at column 2, because the number and the depth in the first two columns are filled
        // in for every layer.
        for (int column = 2; column < model.columnCount(); ++column) {
            EXPECT_EQ(model.data(model.index(row, column)).toString().isEmpty(), empty)
                << "layer " << row + 1 << " column " << column;
        }
    }
}

TEST_F(LoadedSounding, SaveReportWritesTheThreePagesInOrder) {
    ProfileScreen& profile = plotSample();
    const QString path = dir.filePath("report.pdf");
    // The answer must be queued before the click, which opens the save dialog.
    desktop.saveReplies.push_back(path);
    QTest::mouseClick(profile.toolbar->button(ResultTools::kReportKey), Qt::LeftButton);
    // The pages are drawn from the results: no result screen was built for them, not even
    // one waiting to be deleted.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // The list of top-level windows still includes those waiting for deletion, so this check
        // has to run before the flush below, which would remove them from sight.
        EXPECT_NE(window->objectName(), "Frm_Tumay01");
        EXPECT_NE(window->objectName(), "Frm_UandV");
    }
    // From here on closed screens are really gone, so the remaining checks see the lasting state.
    flush();
    // No water table is known: the one message says why the fourth page is left out.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.contains("no water table is known"));
    EXPECT_EQ(screens.find<ClassificationScreen>(), nullptr);
    EXPECT_EQ(screens.find<UVScreen>(), nullptr);

    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    // An A4 page lying on its side, 297 by 210 mm, which is 841.89 by 595.276 points. The second
    // form allows for whole points.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+841.89 x 595.276 pts|842 x 595")))
        << info.toStdString();
    // A form feed ends each page of the extracted text. The last one would leave an empty piece
    // behind, which is skipped.
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    const char* titles[] = {"Tip Resistance", "Probability of Soil Types",
                            "Soil Classification Index U"};
    // The titles are listed in page order, so the test fails if a page is missing or if two have
    // changed places. Each page also repeats the file name and the chart units.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(titles[i]));
        EXPECT_TRUE(pages[i].contains("File: english-10-title-lines.txt"));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Chart units: ft, ton/ft") + QChar(0x00B2)));
    }
    // The first page holds the profile alone; a text search across a page that had run into the
    // next would find this title too.
    EXPECT_FALSE(pages[0].contains("Probability of Soil Types"));
}

TEST_F(LoadedSounding, KeysReachEveryToolbarButtonAndActOnTheScreen) {
    ProfileScreen& profile = plotSample();
    for (QToolButton* button : profile.toolbar->findChildren<QToolButton*>()) {
        // Buttons without a key are not entries of the toolbar, so nothing is asked of them.
        if (!button->property("key").toString().isEmpty()) {
            EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << button->objectName().toStdString();
        }
    }
    // Space on a focused toolbar button presses it.
    QToolButton* report = profile.toolbar->button(ResultTools::kReportKey);
    // An empty answer stands for a cancelled dialog. Once it has been used up, the dialog must
    // have opened, and no file is written.
    desktop.saveReplies.push_back(std::nullopt);
    report->setFocus();
    QTest::keyClick(report, Qt::Key_Space);
    EXPECT_TRUE(desktop.saveReplies.empty());

    const std::vector<std::pair<const char*, QKeySequence>> keys = {
        {"PrintShortcut", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"PdfShortcut", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"BackShortcut", QKeySequence(Qt::Key_Escape)},
        {"HelpShortcut", QKeySequence(Qt::Key_F1)},
    };
    // Checks the keys by shortcut name. What two of them do is tested below through their signals,
    // apart from the key press itself.
    for (const auto& [name, key] : keys) {
        auto* shortcut = profile.findChild<QShortcut*>(name);
        ASSERT_NE(shortcut, nullptr) << name;
        EXPECT_EQ(shortcut->key(), key) << name;
    }
    // Ctrl+S asks for the PDF's name.
    desktop.saveReplies.push_back(std::nullopt);
    emit profile.findChild<QShortcut*>("PdfShortcut")->activated();
    EXPECT_TRUE(desktop.saveReplies.empty());
    // Esc goes back to the project information.
    emit profile.findChild<QShortcut*>("BackShortcut")->activated();
    // Going back closes the screen by way of posted events, so it is looked for after the flush.
    flush();
    EXPECT_EQ(screens.find<ProfileScreen>(), nullptr);
}

TEST_F(LoadedSounding, AResultScreenCannotShrinkBelowTheSizeThatShowsAllItsControls) {
    ProfileScreen& profile = plotSample();
    // Asks for far less than the controls need. Qt holds the window at its minimum size, which is
    // the size checked next.
    profile.resize(100, 100);
    flush();
    EXPECT_EQ(profile.size(), profile.minimumSize());
    // Every toolbar button lies whole inside the toolbar, and the toolbar and the project
    // strip inside the window.
    EXPECT_TRUE(profile.rect().contains(profile.toolbar->geometry()));
    // At the smallest size the toolbar and the strip still have to fit whole, so the minimum must
    // follow from their contents and not from the charts alone.
    EXPECT_TRUE(profile.rect().contains(profile.projectStrip->geometry()));
    for (QToolButton* button : profile.toolbar->findChildren<QToolButton*>()) {
        if (!button->property("key").toString().isEmpty()) {
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            // Tests the button's place within the toolbar, because a button can count as visible
            // and yet be cut off at the edge.
            EXPECT_TRUE(profile.toolbar->rect().contains(button->geometry()))
                << button->objectName().toStdString();
        }
    }
}

TEST_F(LoadedSounding, ResultScreensOpenAtEightyPercentOfTheScreenInProportion) {
    ProfileScreen& profile = plotSample();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The design client area (792 x 549) scaled to fit 80 % of the screen either way, but
    // never below the minimum size.
    const double scale = std::min(0.8 * available.width() / 792, 0.8 * available.height() / 549);
    const QSize fitted(qRound(792 * scale), qRound(549 * scale));
    // The order matters: the size is first cut to the screen and then raised to the minimum, so
    // the minimum wins on a small display.
    EXPECT_EQ(profile.size(), fitted.boundedTo(available.size()).expandedTo(profile.minimumSize()));
    // 0.8 × 549 is 439.2, which rounds to 439 pixels, the same floor of 80 % that the profile
    // tests check in twips.
    EXPECT_GE(profile.minimumHeight(), qRound(0.8 * 549));
}

TEST_F(LoadedSounding, SettingsAreWrittenAndReadBack) {
    TemporarySettings settings;
    {
        OpenFileScreen& open = screens.show<OpenFileScreen>();
        click(child<QRadioButton>(open, "Opt_Units_2"));
        auto* lines = child<QComboBox>(open, "CombTitleLines");
        lines->setCurrentIndex(3);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it to have the choice taken up.
        emit lines->activated(3);
        // Destroyed and built anew, so that the values checked below come from the settings file
        // and not from widgets left over.
        screens.destroy<OpenFileScreen>();
        flush();
    }
    OpenFileScreen& again = screens.show<OpenFileScreen>();
    EXPECT_TRUE(child<QRadioButton>(again, "Opt_Units_2")->isChecked());
    // The chart units are SI as well, although the test clicked the file units alone.
    EXPECT_TRUE(child<QRadioButton>(again, "Opt_GraphUnits_1")->isChecked());
    EXPECT_EQ(child<QComboBox>(again, "CombTitleLines")->currentText(), "3");
    // The restored choices reach the workspace too, not just the buttons, so a file loaded next is
    // read with them.
    EXPECT_EQ(ws.FileUnits, kFileUnitsSI);
    EXPECT_EQ(ws.GraphUnits, kGraphUnitsSI);
    EXPECT_EQ(ws.NumTitleLines, 3);

    AppSettings::setLastFolder(QStringLiteral("/data/soundings"));
    AppSettings::setWindowSize(QStringLiteral("Frm_CPTData"), QSize(1000, 640));
    // Adds two files more than the list holds. The list keeps six, so after f0 to f7 it runs from
    // f7 down to f2.
    for (int i = 0; i < AppSettings::kRecentFiles + 2; ++i) {
        AppSettings::addRecentFile(QStringLiteral("/data/f%1.txt").arg(i));
    }
    // f3 is already in the list. It moves to the front and is not added twice, which leaves f3,
    // f7, f6, f5, f4 and f2.
    AppSettings::addRecentFile(QStringLiteral("/data/f3.txt"));
    // A fresh reader of the same file sees it all.
    AppSettings::useFile(settings.path);
    EXPECT_EQ(AppSettings::lastFolder(), "/data/soundings");
    EXPECT_EQ(AppSettings::windowSize(QStringLiteral("Frm_CPTData")), QSize(1000, 640));
    const QStringList recent = AppSettings::recentFiles();
    ASSERT_EQ(recent.size(), AppSettings::kRecentFiles);
    EXPECT_EQ(recent.front(), "/data/f3.txt");
    EXPECT_EQ(recent[1], "/data/f7.txt");
    EXPECT_EQ(recent.count("/data/f3.txt"), 1);

    // A remembered window size is the size the screen opens at; the size the user gives it
    // is remembered when it closes.
    screens.destroyAll();
    flush();
    // The sample needs English units and ten title lines, while the first part of this test stored
    // SI and 3. They are stored again before the open-file screen is built and reads them.
    AppSettings::setFileUnits(Units::English);
    AppSettings::setGraphUnits(Units::English);
    AppSettings::setTitleLines(10);
    ProfileScreen& profile = plotSample();
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(profile.size(),
              QSize(1000, 640).boundedTo(available).expandedTo(profile.minimumSize()));
    // A little above the minimum in both directions, so that the resize is not held back and the
    // stored size can be told from the minimum.
    const QSize given = profile.minimumSize() + QSize(10, 20);
    profile.resize(given);
    // Closing the window is what stores its size, so nothing is read back before this and the
    // flush.
    profile.close();
    flush();
    EXPECT_EQ(AppSettings::windowSize(QStringLiteral("Frm_CPTData")), given);
    // Loading the sample through the open-file screen has put it among the recent files.
    EXPECT_TRUE(AppSettings::recentFiles().contains(kSample));
}

TEST_F(LoadedSounding, AFileOnTheCommandLineIsLoadedAsTheFileDialogWould) {
    // Given a file, the flow starts on the open-file screen with the file already loaded, and the
    // splash screen is passed over.
    QWidget& first = app.flow.start({kSample});
    EXPECT_EQ(&first, screens.find<OpenFileScreen>());
    EXPECT_EQ(screens.find<SplashScreen>(), nullptr);
    EXPECT_EQ(ws.LoadedFileName, kSample.toStdString());
    EXPECT_EQ(ws.NumPoints, 300);
    EXPECT_TRUE(child<QPushButton>(first, "CmdPlot")->isEnabled());
    ASSERT_EQ(desktop.messages.size(), 1u);  // the number of records read
    EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Information);

    // All screens are cleared, so that the second start, without a file, begins from nothing and
    // shows the splash screen.
    screens.destroyAll();
    flush();
    EXPECT_EQ(app.flow.start({}).objectName(), "Frm_Splash");
}

TEST_F(LoadedSounding, AFileDroppedOnTheOpenFileScreenIsLoaded) {
    OpenFileScreen& open = screens.show<OpenFileScreen>();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kSample)});
    // A drag must be accepted as it enters before Qt offers the drop, so both events are sent in
    // the order that a real drag gives them.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&open, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&open, &drop);
    EXPECT_EQ(ws.LoadedFileName, kSample.toStdString());
    EXPECT_TRUE(child<QPushButton>(open, "CmdPlot")->isEnabled());

    // Two files, or something that is no file, are not taken.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(kSample), QUrl::fromLocalFile(kSample)});
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so an accepted event could come from nothing but the screen's own
    // handling.
    refused.setAccepted(false);
    QApplication::sendEvent(&open, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
}  // namespace strativa::test
