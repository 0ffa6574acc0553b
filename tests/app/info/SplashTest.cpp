// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/flow/AppState.h"
#include "app/info/SplashScreen.h"
#include "app/intake/OpenFileScreen.h"
#include "app/shell/AppContext.h"
#include "app/widgets/ConePicture.h"
#include "support/RecordingDesktop.h"

namespace strativa {
namespace {

// Counts the times a widget is shown.
class ShowCounter : public QObject {
  public:
    // expectHandedOver wants exactly one, so a hand-over that ran twice would show here.
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shows;
        }
        // Returning false passes the event on, so the watched screen still handles its own show
        // event.
        return false;
    }
};

// Starts the program's flow for each test, then lets a test end the splash in its own way and
// checks the common outcome with expectHandedOver.
class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state.flow.start();
        splash = state.screens.find<SplashScreen>();
        ASSERT_NE(splash, nullptr);
        openFile = state.screens.find<OpenFileScreen>();
        ASSERT_NE(openFile, nullptr);
        // The counter is installed after start(), so it counts only shows from here on; the first
        // test checks that the screen is still hidden at that point.
        openFile->installEventFilter(&counter);
        timer = splash->findChild<QTimer*>("Timer1");
        ASSERT_NE(timer, nullptr);
    }

    // Lets the deferred deletion of a destroyed screen happen.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // A missing label reads as an empty string and so fails the comparison with the expected
    // caption.
    QString labelText(const char* name) const {
        auto* label = splash->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }

    bool labelBold(const char* name) const {
        auto* label = splash->findChild<QLabel*>(name);
        return label && label->font().bold();
    }

    // Settles first, because the splash is deleted later and not at once. Then the splash and its
    // timer must be gone, and the same open-file screen be shown once, with the wait pointer
    // released.
    void expectHandedOver() {
        settle();
        EXPECT_TRUE(splash.isNull());
        EXPECT_TRUE(timer.isNull()) << "the splash timer must not survive the splash";
        EXPECT_EQ(state.screens.find<SplashScreen>(), nullptr);
        // Stops here if the screen was replaced, since openFile is a plain pointer and is used
        // just below.
        ASSERT_EQ(state.screens.find<OpenFileScreen>(), openFile);
        EXPECT_TRUE(openFile->isVisible());
        EXPECT_FALSE(openFile->isModal());
        EXPECT_EQ(counter.shows, 1);
        EXPECT_EQ(desktop.cursorEvents, (std::vector<QString>{"wait", "default"}));
        EXPECT_EQ(desktop.waitDepth, 0);
    }

    test::RecordingDesktop desktop;
    AppState state{desktop};
    // QPointers, because both objects are deleted while the test still looks at them.
    QPointer<SplashScreen> splash;
    QPointer<QTimer> timer;
    OpenFileScreen* openFile = nullptr;
    ShowCounter counter;
};

TEST_F(SplashTest, LoadSizesTheSplashShowsTheWaitPointerAndPreparesTheOpenFileScreenHidden) {
    const QSize display = QGuiApplication::primaryScreen()->geometry().size();
    // On a display of 800 by 600 this gives 520 by 360.
    EXPECT_EQ(splash->size(),
              QSize(qRound(0.65 * display.width()), qRound(0.6 * display.height())));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(openFile->isVisible());
    EXPECT_EQ(desktop.cursorEvents, std::vector<QString>{"wait"});
    // The open-file screen's creation steps have run already.
    EXPECT_EQ(state.ws.NumTitleLines, 10);
    EXPECT_EQ(state.ws.FileUnits, kFileUnitsEnglish);
    auto* titleLines = openFile->findChild<QComboBox*>("CombTitleLines");
    ASSERT_NE(titleLines, nullptr);
    EXPECT_EQ(titleLines->currentText(), "10");

    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    // In milliseconds, so the splash stays 4.8 seconds when nobody touches it.
    EXPECT_EQ(timer->interval(), 4800);

    EXPECT_EQ(labelText("Label6"), "Quorvia - CPT*");
    EXPECT_TRUE(labelBold("Label6"));
    EXPECT_EQ(labelText("lblVersion"), "Version 3.0");
    EXPECT_TRUE(labelBold("lblVersion"));
    EXPECT_EQ(labelText("Label7"),
              "* Zhang, Z. and Tumay, M.T. (1999). Statistical to fuzzy approach toward CPT soil "
              "classification. Journal of Geotechnical and Geoenvironmental Engineering, ASCE, "
              "125(3), March 1999, 179-186.");
    EXPECT_NE(splash->findChild<ConePicture*>("ConeImage"), nullptr);
    for (const char* line : {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6"}) {
        EXPECT_NE(splash->findChild<QWidget*>(line), nullptr) << line;
    }
}

TEST_F(SplashTest, TimerHandsOverToTheOpenFileScreen) {
    // Raises the timer's signal directly, so the test need not wait out the interval.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    expectHandedOver();
}

TEST_F(SplashTest, CharacterKeyHandsOverAtOnce) {
    QTest::keyClick(splash, Qt::Key_A);
    expectHandedOver();
}

TEST_F(SplashTest, EnterIsACharacterKeyButShiftAloneIsNot) {
    // Shift pressed alone carries no text, so the splash has to stay after events and deletions
    // have been handled.
    QTest::keyClick(splash, Qt::Key_Shift);
    settle();
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(openFile->isVisible());

    QTest::keyClick(splash, Qt::Key_Return);
    expectHandedOver();
}

TEST_F(SplashTest, ClickOnALabelHandsOverAtOnce) {
    // The click lands on a child widget, not on the splash itself, and must still count.
    QTest::mouseClick(splash->findChild<QLabel*>("Label7"), Qt::LeftButton);
    expectHandedOver();
}

TEST_F(SplashTest, EventsArrivingBeforeTheSplashIsDeletedAreIgnored) {
    // A click and the timer's tick queued behind the key: only the first one counts.
    QTest::keyClick(splash, Qt::Key_Space);
    // The key has already handed over, but the deletion is still pending, so the splash can
    // receive the click and the tick that follow.
    ASSERT_FALSE(splash.isNull());
    QTest::mouseClick(splash, Qt::LeftButton);
    QMetaObject::invokeMethod(timer, "timeout");
    expectHandedOver();
}

}  // namespace
}  // namespace strativa
