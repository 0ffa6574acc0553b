// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/flow/ScreenFlow.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/widgets/ChartTestSupport.h"

namespace strativa {
namespace {

using test::ChartScreenRig;

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A classification that fails is reported once, over the profile screen, whichever way it was
// asked for, and leaves no half-loaded screen behind.
TEST(ScreenFlow, AClassificationThatFailsIsReportedOverTheProfileAndNotKept) {
    for (const Intent intent : {Intent::Next, Intent::NextUV, Intent::SaveReport}) {
        ChartScreenRig rig;
        rig.loadSounding(false, 3, 0.05f, 0.05f);  // 0.15 m: fewer than two layers
        ProfileScreen& profile = rig.app.screens.show<ProfileScreen>();
        rig.desktop.saveReplies = {QStringLiteral("/nonexistent/never-asked.pdf")};
        rig.app.flow.handle(ScreenOf<ProfileScreen>(), intent);
        settle();
        ASSERT_EQ(rig.desktop.messages.size(), 1u);
        EXPECT_EQ(rig.desktop.messages[0].icon, Message::Icon::Critical);
        EXPECT_EQ(rig.desktop.messages[0].text,
                  "The sounding is too shallow to classify: fewer than two layers");
        EXPECT_EQ(rig.app.screens.find<ClassificationScreen>(), nullptr);
        EXPECT_EQ(rig.app.screens.find<UVScreen>(), nullptr);
        EXPECT_EQ(rig.app.screens.find<ProfileScreen>(), &profile);
        EXPECT_EQ(rig.desktop.saveReplies.size(), 1u);  // no save dialog was shown
    }
}

TEST(ScreenFlow, AnIntentWithoutARowChangesNothing) {
    ChartScreenRig rig;
    rig.loadSounding(true);
    rig.app.screens.show<ProfileScreen>();
    rig.app.flow.handle(ScreenOf<ProfileScreen>(), Intent::Confirmed);
    rig.app.flow.handle(ScreenOf<UVScreen>(), Intent::Next);
    settle();
    EXPECT_NE(rig.app.screens.find<ProfileScreen>(), nullptr);
    EXPECT_EQ(rig.app.screens.all().size(), 1u);
    EXPECT_TRUE(rig.desktop.messages.empty());
    EXPECT_EQ(rig.desktop.quits, 0);
}

// Next may carry the key of the classification method; the screen it opens loads with that
// method, and a key no method has is refused with the keys there are.
TEST(ScreenFlow, TheMethodAnIntentCarriesIsTheOneTheOpenedScreenRuns) {
    ChartScreenRig rig;
    rig.loadSounding(false, 120);
    rig.app.screens.show<ProfileScreen>();
    rig.app.flow.handle<ProfileScreen>({Intent::Next, "no-such-method"});
    settle();
    ASSERT_EQ(rig.desktop.messages.size(), 1u);
    EXPECT_TRUE(rig.desktop.messages[0].text.contains("zhang-tumay"))
        << rig.desktop.messages[0].text.toStdString();
    EXPECT_EQ(rig.app.screens.find<ClassificationScreen>(), nullptr);

    rig.app.flow.handle<ProfileScreen>({Intent::Next, "zhang-tumay"});
    const ClassificationScreen* screen = rig.app.screens.find<ClassificationScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->loaded());
    EXPECT_EQ(screen->results().method, "zhang-tumay");
    EXPECT_EQ(rig.desktop.messages.size(), 1u);
}

// The standard rows come from each screen's registration: Back, Help and Exit act alike on
// the three result screens, Exit on a screen drawn from a classification closing them all.
TEST(ScreenFlow, TheResultScreensShareTheirStandardRows) {
    struct Case {
        ScreenId from;
        bool closesAll;
    };
    for (const Case& c :
         {Case{ScreenOf<ProfileScreen>(), false}, Case{ScreenOf<ClassificationScreen>(), true},
          Case{ScreenOf<UVScreen>(), true}}) {
        SCOPED_TRACE(c.from.name());
        ChartScreenRig rig;
        rig.loadSounding(false, 120);
        rig.app.screens.show<ProfileScreen>();
        rig.app.flow.handle<ProfileScreen>(Intent::Next);
        rig.app.flow.handle<ProfileScreen>(Intent::NextUV);
        const auto resultScreens = [&rig] {
            return int(rig.app.screens.find<ProfileScreen>() != nullptr) +
                   int(rig.app.screens.find<ClassificationScreen>() != nullptr) +
                   int(rig.app.screens.find<UVScreen>() != nullptr);
        };
        ASSERT_EQ(resultScreens(), 3);
        rig.app.flow.handle(c.from, Intent::Help);
        EXPECT_EQ(rig.desktop.modalRuns, 1);
        rig.app.flow.handle(c.from, Intent::Exit);
        settle();
        EXPECT_EQ(rig.desktop.quits, 1);
        EXPECT_EQ(resultScreens(), c.closesAll ? 0 : 2);
    }
}

}  // namespace
}  // namespace strativa
