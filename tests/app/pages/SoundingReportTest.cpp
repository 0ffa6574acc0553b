// SPDX-License-Identifier: GPL-3.0-or-later
// The pages drawn from results: the whole sounding from one classification, without any
// screen, and the same charts the result screens show.
#include "app/pages/SoundingReport.h"

#include <gtest/gtest.h>
#include <QApplication>

#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartTestSupport.h"

namespace strativa::test {
namespace {

// The default method, its runs counted.
struct CountingClassifier {
    int* calls;
    ClassifyOutcome operator()(const MethodInput& input, MethodResults& results) const {
        ++*calls;
        return SoundingReport::DefaultMethod()(input, results);
    }
};

TEST(SoundingReport, TheWholeSoundingIsDrawnFromOneClassificationWithoutAnyScreen) {
    ChartScreenRig rig;
    rig.loadSounding(false, 200);
    int calls = 0;
    const SoundingReport report(rig.ws(), {}, CountingClassifier{&calls});
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rig.app.screens.all().empty());
    ASSERT_EQ(report.pages().size(), 3u);
    EXPECT_EQ(report.pages()[0].count, 3);
    EXPECT_EQ(report.pages()[1].count, 4);
    EXPECT_EQ(report.pages()[2].count, 3);

    // The profile alone needs no classification.
    calls = 0;
    const SoundingReport profile(rig.ws(), {FindPageKind("profile")}, {},
                                 CountingClassifier{&calls});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(profile.pages().size(), 1u);
}

// A batch draws file after file without an event loop: everything a report made is gone with
// it at once, nothing left waiting for a deferred delete.
TEST(SoundingReport, ItsChartsAreFreedWithIt) {
    ChartScreenRig rig;
    rig.loadSounding(false, 200);
    const qsizetype before = QApplication::allWidgets().size();
    {
        const SoundingReport report(rig.ws());
        ASSERT_TRUE(report.ok());
        EXPECT_GT(QApplication::allWidgets().size(), before);  // its charts
    }
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

TEST(SoundingReport, ASoundingThatCannotBeClassifiedGivesItsReasonAndNoPages) {
    ChartScreenRig rig;
    rig.loadSounding(false, 3, 0.05f, 0.05f);  // fewer than two layers
    int calls = 0;
    const SoundingReport report(rig.ws(), {}, CountingClassifier{&calls});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.failure(), "The sounding is too shallow to classify: fewer than two layers");
    EXPECT_TRUE(report.pages().empty());
}

// Every chart of a page received exactly the operations the screen's chart received: the
// screens show the pages' descriptions.
template <class Screen>
void expectScreenShowsItsPage(ChartScreenRig& rig, const Screen& screen, std::size_t page) {
    const SoundingReport report(rig.ws());
    ASSERT_TRUE(report.ok());
    const ReportPage& drawn = report.pages().at(page);
    for (std::size_t k = 0; k < screen.charts.size(); ++k) {
        SCOPED_TRACE(k);
        QStringList printed = drawn.charts[k]->log();
        printed.removeIf([](const QString& line) { return line.startsWith("preparePrinting"); });
        EXPECT_EQ(printed, screen.charts[k]->log());
        EXPECT_EQ(drawn.charts[k]->depthAxis(), screen.charts[k]->depthAxis());
        EXPECT_EQ(drawn.charts[k]->markers(), screen.charts[k]->markers());
        EXPECT_EQ(drawn.charts[k]->waterTable(), screen.charts[k]->waterTable());
    }
}

TEST(SoundingReport, TheResultScreensShowThePagesCharts) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "SI");
        ChartScreenRig rig;
        rig.loadSounding(english, 160);
        rig.ws().ProjGWT = english ? "2.5" : "1.2 m";
        expectScreenShowsItsPage(rig, rig.app.screens.show<ProfileScreen>(), 0);
        expectScreenShowsItsPage(rig, openFromProfile<ClassificationScreen>(rig, "Next"), 1);
        expectScreenShowsItsPage(rig, openFromProfile<UVScreen>(rig, "Next2"), 2);
    }
}

}  // namespace
}  // namespace strativa::test
