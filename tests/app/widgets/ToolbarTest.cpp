// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/Toolbar.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>

namespace strativa::test {
namespace {

const std::vector<ToolbarButton> kButtons = {
    {"Back      ", "Back", "Back to previous form", ":/icons/back.svg", {}},
    {"Classify Soil   ",
     "Next",
     "Select Classification Method  ",
     ":/icons/next.svg",
     {{"Tumay & Zhang (1999) Method", "Tumay1"}, {"Robertson & Campanella (19**)", "Robertson"}}},
    {"Print All     ", "Print", "", ":/icons/print.svg", {}},
};

// Whether the icon's 24-pixel picture is empty or wholly transparent.
bool drawsNothing(const QIcon& icon) {
    const QImage image = icon.pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

TEST(Toolbar, ButtonsCarryCaptionKeyTooltipAndIcon) {
    QWidget form;
    Toolbar toolbar(&form, kButtons);
    EXPECT_EQ(toolbar.objectName(), "Toolbar1");
    for (const ToolbarButton& definition : kButtons) {
        SCOPED_TRACE(definition.key.toStdString());
        QToolButton* button = toolbar.button(definition.key);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), definition.caption);  // trailing blanks kept
        EXPECT_EQ(button->property("key").toString(), definition.key);
        EXPECT_EQ(button->toolTip(), definition.tooltip);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // A toolbar that has never been shown (a screen drawn onto a page) loads no icons.
        EXPECT_TRUE(drawsNothing(button->icon()));
    }
    EXPECT_EQ(toolbar.button("Exit"), nullptr);

    // The icons come with the first showing and change no button's size (an icon-only
    // button included), so a layout made while hidden stays right.
    toolbar.button("Print")->setToolButtonStyle(Qt::ToolButtonIconOnly);
    std::vector<QSize> hiddenHints;
    for (const ToolbarButton& definition : kButtons) {
        hiddenHints.push_back(toolbar.button(definition.key)->sizeHint());
    }
    const QSize hiddenHint = toolbar.sizeHint();
    form.show();
    EXPECT_EQ(toolbar.sizeHint(), hiddenHint);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        EXPECT_EQ(toolbar.button(kButtons[i].key)->sizeHint(), hiddenHints[i]);
    }
    for (const ToolbarButton& definition : kButtons) {
        SCOPED_TRACE(definition.key.toStdString());
        EXPECT_FALSE(drawsNothing(toolbar.button(definition.key)->icon()));
    }
    // A button added to a toolbar on screen gets its icon at once.
    QToolButton* added = toolbar.addButton({"Exit", "Exit", "", ":/icons/exit.svg", {}});
    EXPECT_FALSE(drawsNothing(added->icon()));
}

TEST(Toolbar, AClickEmitsTheKeyOfTheButtonOrOfTheMenuEntry) {
    QWidget form;
    Toolbar toolbar(&form, kButtons);
    form.show();
    QSignalSpy clicks(&toolbar, &Toolbar::buttonClicked);

    QTest::mouseClick(toolbar.button("Back"), Qt::LeftButton);
    toolbar.click("Print");
    toolbar.click("Nothing");  // no such button: nothing happens

    // The face of the drop-down button acts with its own key, an entry with the entry's.
    QToolButton* classify = toolbar.button("Next");
    EXPECT_EQ(classify->popupMode(), QToolButton::MenuButtonPopup);
    QTest::mouseClick(classify, Qt::LeftButton, {}, QPoint(5, classify->height() / 2));
    ASSERT_NE(classify->menu(), nullptr);
    const QList<QAction*> entries = classify->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    // The doubled ampersand shows as one: the caption's "&" is not taken as a mnemonic.
    EXPECT_EQ(entries[0]->text(), "Tumay && Zhang (1999) Method");
    EXPECT_EQ(entries[0]->data().toString(), "Tumay1");
    EXPECT_EQ(entries[1]->data().toString(), "Robertson");
    entries[1]->trigger();

    ASSERT_EQ(clicks.size(), 4);
    EXPECT_EQ(clicks[0][0].toString(), "Back");
    EXPECT_EQ(clicks[1][0].toString(), "Print");
    EXPECT_EQ(clicks[2][0].toString(), "Next");
    EXPECT_EQ(clicks[3][0].toString(), "Robertson");
}

TEST(Toolbar, EveryIconIsAValidDrawing) {
    QWidget form;
    Toolbar toolbar(&form, {});  // loads the icon resource
    for (const char* name : {"back", "next", "uv", "print", "pdf", "exit", "about", "help", "open",
                             "table", "report", "lines", "stacked"}) {
        SCOPED_TRACE(name);
        QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
        EXPECT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), QSize(24, 24));
    }
}

}  // namespace
}  // namespace strativa::test
