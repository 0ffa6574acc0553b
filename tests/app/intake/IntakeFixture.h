// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Common ground of the intake screen tests: one application state on a recording desktop,
// scratch data files, and helpers that work the real widgets with mouse and key events.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/flow/AppState.h"
#include "app/shell/AppContext.h"
#include "support/RecordingDesktop.h"

namespace strativa::test {

class IntakeTest : public ::testing::Test {
  protected:
    ~IntakeTest() override {
        app.screens.destroyAll();
        flush();
    }

    // Lets screens destroyed by their own handlers go, as the event loop would.
    static void flush() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A data file of `titles` title lines and `records` records "depth,qc,fs" with CR LF.
    QString soundingFile(const QString& name, int titles, int records) {
        QByteArray bytes;
        for (int i = 1; i <= titles; ++i) {
            bytes += "Title line " + QByteArray::number(i) + "\r\n";
        }
        for (int i = 1; i <= records; ++i) {
            bytes += QByteArray::number(i) + ".5," + QByteArray::number(10 * i) + ",0.25\r\n";
        }
        return writeFile(name, bytes);
    }

    template <class W>
    static W* child(const QWidget& parent, const QString& name) {
        W* widget = parent.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    static void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        // Near the left edge: option buttons take clicks on their indicator and caption only.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }

    // Types `text` with one key event per character, also for characters beyond ASCII that
    // QTest::keyClicks cannot map to a key.
    static void type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
        }
    }

    // The next control that Tab moves to from `widget`.
    static QWidget* nextTab(QWidget* widget) {
        QWidget* next = widget->nextInFocusChain();
        while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        return next;
    }

    RecordingDesktop desktop;
    AppState app{desktop};
    Workspace& ws = app.ws;
    Screens& screens = app.screens;
    QTemporaryDir dir;
};

}  // namespace strativa::test
