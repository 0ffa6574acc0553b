// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/Resizer.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QToolBar>
#include <QWidget>

namespace strativa::test {
namespace {

// A form of 400 by 300 pixels: a toolbar across the top, two charts side by side that touch,
// and a box beneath them.
struct Form {
    QWidget form;
    QToolBar* toolbar = new QToolBar(&form);
    QLabel* left = new QLabel(&form);
    QLabel* right = new QLabel(&form);
    QLabel* box = new QLabel(&form);
    Resizer* resizer = nullptr;

    Form() {
        form.resize(400, 300);
        toolbar->setGeometry(0, 0, 400, 30);
        left->setGeometry(10, 40, 190, 200);
        right->setGeometry(200, 40, 190, 200);
        box->setGeometry(10, 250, 380, 40);
        resizer = new Resizer(&form, QSize(400, 300));
        resizer->setObjectName("ReSize1");
        resizer->capture();
        form.show();  // a hidden form gets its resize events only when shown
    }
};

TEST(Resizer, ScalesEveryControlInProportionWithTheForm) {
    Form f;
    f.form.resize(800, 450);
    EXPECT_EQ(f.left->geometry(), QRect(20, 60, 380, 300));
    EXPECT_EQ(f.right->geometry(), QRect(400, 60, 380, 300));
    EXPECT_EQ(f.box->geometry(), QRect(20, 375, 760, 60));
    // The toolbar spans the width and keeps the height of its buttons.
    EXPECT_EQ(f.toolbar->geometry(), QRect(0, 0, 800, 30));

    // An odd size: the two charts still touch.
    f.form.resize(577, 311);
    EXPECT_EQ(f.left->geometry().right() + 1, f.right->geometry().left());

    // Back to the design size: the design geometry again.
    f.form.resize(400, 300);
    EXPECT_EQ(f.left->geometry(), QRect(10, 40, 190, 200));
}

TEST(Resizer, StopsShrinkingAtTheSmallestSizeItWasGiven) {
    Form f;
    // Settings 3 and 4 in twips at 15 twips per pixel: 300 by 240 pixels.
    f.resizer->setMinimumWidthTwips(4500.0);
    f.resizer->setMinimumHeightTwips(3600.0);
    EXPECT_EQ(f.resizer->minimumWidthTwips(), 4500.0);
    EXPECT_EQ(f.resizer->minimumHeightTwips(), 3600.0);
    f.form.resize(200, 150);
    EXPECT_EQ(f.right->geometry(), QRect(150, 32, 143, 160));
}

TEST(Resizer, AControlRemovedAfterCaptureIsLeftAlone) {
    Form f;
    delete f.box;
    f.form.resize(800, 600);
    EXPECT_EQ(f.left->geometry(), QRect(20, 80, 380, 400));
}

}  // namespace
}  // namespace strativa::test
