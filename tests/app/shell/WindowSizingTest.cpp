// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/WindowSizing.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace strativa::test {
namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(PlaceWindow, OpensCentredOnTheWindowItCameFromAndInsideTheScreen) {
    const QRect area = available();
    QWidget anchor;
    anchor.setGeometry(area.x() + 40, area.y() + 30, area.width() / 2, area.height() / 2);
    anchor.show();

    QWidget window;
    window.resize(200, 120);
    PlaceWindow(window, &anchor);
    EXPECT_EQ(window.size(), QSize(200, 120));
    EXPECT_LE((window.geometry().center() - anchor.frameGeometry().center()).manhattanLength(), 2);

    // Placed once: a second call leaves a window the user moved where it is.
    window.move(area.topLeft());
    PlaceWindow(window, &anchor);
    EXPECT_EQ(window.pos(), area.topLeft());

    // Near the screen's edge the window is kept inside; without an anchor it is centred on
    // the screen.
    anchor.move(area.right() - 60, area.bottom() - 40);
    QWidget edge;
    edge.resize(300, 200);
    PlaceWindow(edge, &anchor);
    EXPECT_TRUE(area.contains(edge.geometry())) << edge.x() << "," << edge.y();
    QWidget alone;
    alone.resize(100, 80);
    PlaceWindow(alone, nullptr);
    EXPECT_LE((alone.geometry().center() - area.center()).manhattanLength(), 2);
}

TEST(PlaceWindow, AWindowLargerThanTheScreenIsShrunkToIt) {
    const QRect area = available();
    QWidget window;
    window.resize(area.width() + 300, area.height() + 200);
    PlaceWindow(window, nullptr);
    EXPECT_TRUE(area.contains(window.geometry()));
    EXPECT_EQ(window.size(), area.size());
}

}  // namespace
}  // namespace strativa::test
