#include "app/flow/ScreenFlow.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/charts/ChartTestSupport.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"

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
        rig.app.flow.handle(ScreenId::Profile, intent);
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
    rig.app.flow.handle(ScreenId::Profile, Intent::Confirmed);
    rig.app.flow.handle(ScreenId::UV, Intent::Next);
    settle();
    EXPECT_NE(rig.app.screens.find<ProfileScreen>(), nullptr);
    EXPECT_EQ(rig.app.screens.all().size(), 1u);
    EXPECT_TRUE(rig.desktop.messages.empty());
    EXPECT_EQ(rig.desktop.quits, 0);
}

}  // namespace
}  // namespace strativa
