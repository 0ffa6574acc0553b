// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>
#include <type_traits>

#include "app/flow/AppState.h"
#include "app/info/AboutDialog.h"
#include "app/shell/AppContext.h"
#include "app/shell/QtDesktop.h"

namespace strativa {
namespace {

// Runs `step` on the modal window of type W once it is up (the call that shows it does not
// return until it is closed).
template <class W = QWidget>
void whenModal(std::type_identity_t<std::function<void(W&)>> step) {
    // Allocated on the heap because this function returns before the window exists. The caller
    // arms it first and then makes the blocking call, whose own event loop delivers the timeouts.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        // The cast gives null for no modal window and for one of another type, so the poll goes on
        // waiting. That lets a wait for a QMessageBox be armed while a file dialog is still the
        // active one.
        auto* modal = qobject_cast<W*>(QApplication::activeModalWidget());
        if (modal && modal->isVisible()) {
            // Stopped before the step runs: a step may process events itself, and a timer still
            // running would start it a second time.
            poll->stop();
            poll->deleteLater();
            step(*modal);
        }
    });
    poll->start();
}

void typeIntoFileDialog(QWidget& modal, const QString& path) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    // This is the object name of the name box in Qt's own file dialog; a native system dialog has
    // no such child, and the assertion would report it.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // As a user would: type once the folder is listed. The dialog selects its file name box
    // when the listing arrives, and characters typed before that would be overwritten.
    QTest::qWait(300);
    // The typed path would otherwise be added to whatever name the box already holds.
    name->clear();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
}

// The work runs on its own thread while the progress window answers: its Cancel, clicked, asks
// the work to stop, and the call returns once the work has.
TEST(QtDesktopTest, BackgroundWorkShowsProgressAndStopsOnCancel) {
    QtDesktop desktop;
    Desktop::Progress progress;
    bool clicked = false;
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, &clicked] {
        // Goes by object name through all top-level windows, so the window is found whether or not
        // it is modal. While it has no button yet, the next timeout tries again.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("ProgressDialog") && window->isVisible()) {
                if (auto* cancel = window->findChild<QPushButton*>()) {
                    poll->stop();
                    poll->deleteLater();
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    clicked = true;
                    return;
                }
            }
        }
    });
    poll->start();
    bool stopped = false;
    // The work may capture locals by reference because this call does not return before the work
    // has ended; `stopped` is read only after that.
    desktop.runInBackground(nullptr, QStringLiteral("Working..."), progress, [&] {
        progress.total = 100;
        // Ten seconds at most: a window that never answers fails the test, not the run.
        for (int i = 0; i < 10000 && !progress.cancel; ++i) {
            // Cycles through 0 to 99, so at i = 250 it is 50. It stays below the total of 100, and
            // the work never reports itself complete.
            progress.done = static_cast<std::size_t>(i % 100);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Stays false when the loop ran out of rounds instead of being cancelled.
        stopped = progress.cancel;
    });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(stopped);
}

TEST(QtDesktopTest, OpenDialogTakesATypedPathAndEnterButOnlyAnExistingFile) {
    QTemporaryDir folder;
    const QString existing = folder.filePath("sounding.txt");
    // Created empty: only its existence matters to the dialog, not its contents.
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QtDesktop desktop;
    whenModal([&](QWidget& modal) { typeIntoFileDialog(modal, existing); });
    EXPECT_EQ(desktop.chooseOpenFile(nullptr, "ASCII Files (*.txt)"), existing);

    // A name that does not exist is not accepted: the dialog says so and stays open.
    bool notice = false;
    bool stillOpen = false;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        // Armed before the name is typed, because Return brings up the notice inside the key
        // click, which does not come back until the box is closed.
        whenModal<QMessageBox>([&](QMessageBox& box) {
            notice = true;
            box.close();
        });
        typeIntoFileDialog(dialog, folder.filePath("missing.txt"));
        // Lets a close that is still pending take effect before visibility is read.
        QApplication::processEvents();
        stillOpen = dialog.isVisible();
        // The dialog is still open, so it must be dismissed here for chooseOpenFile to return; the
        // rejection is what gives the empty result.
        dialog.reject();
    });
    EXPECT_EQ(desktop.chooseOpenFile(nullptr, "ASCII Files (*.txt)"), std::nullopt);
    EXPECT_TRUE(notice);
    EXPECT_TRUE(stillOpen);
}

TEST(QtDesktopTest, MessageBoxShowsIconTitleTextAndOk) {
    QtDesktop desktop;
    struct Case {
        Message::Icon icon;
        QMessageBox::Icon shown;
    };
    for (const Case& c : {Case{Message::Icon::Critical, QMessageBox::Critical},
                          Case{Message::Icon::Information, QMessageBox::Information}}) {
        // These start at values that differ from the expected ones, so a step that never ran
        // cannot pass. They are filled while the box is up and compared after it has closed.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        bool onlyOk = false;
        whenModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            onlyOk = box->buttons().size() == 1 && box->button(QMessageBox::Ok) != nullptr;
            // Ends the modal display, so that showMessage can return.
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        // The blanks at both ends show that title and text reach the box untrimmed.
        desktop.showMessage(nullptr, c.icon, " Title ", " Text with blanks ");
        EXPECT_EQ(icon, c.shown);
        EXPECT_EQ(title, " Title ");
        EXPECT_EQ(text, " Text with blanks ");
        EXPECT_TRUE(onlyOk);
    }
}

TEST(QtDesktopTest, WaitPointerIsSetAndRestored) {
    QtDesktop desktop;
    desktop.setWaitCursor();
    // Null means that no override is in force. Qt keeps overrides on a stack, so null again after
    // one restore shows that just one had been pushed.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    desktop.restoreCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtDesktopTest, ModalDisplayEndsWhenTheScreenDestroysItself) {
    QtDesktop desktop;
    AppState state(desktop);
    // The QPointer turns null when the dialog is destroyed, which is how the test sees that it has
    // gone.
    QPointer<AboutDialog> about = &state.screens.get<AboutDialog>();
    bool blocking = false;
    whenModal([&](QWidget& modal) {
        // Compared before the click, while the dialog still exists.
        blocking = &modal == about.data();
        QTest::mouseClick(modal.findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
    });
    desktop.runModal(*about);
    // No event loop runs in the test body once runModal has returned, so deletions put off with
    // deleteLater are carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(blocking);
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(state.screens.find<AboutDialog>(), nullptr);
}

TEST(QtDesktopTest, ModalDisplayEndsWhenTheWindowIsClosedByItsFrame) {
    QtDesktop desktop;
    AppState state(desktop);
    QPointer<AboutDialog> about = &state.screens.get<AboutDialog>();
    // close() sends the same close event as the window frame does, without touching the OK button.
    // The dialog must still be destroyed and dropped from the screens, as in the test above.
    whenModal([](QWidget& modal) { modal.close(); });
    desktop.runModal(*about);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(state.screens.find<AboutDialog>(), nullptr);
}

}  // namespace
}  // namespace strativa
