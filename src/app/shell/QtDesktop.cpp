// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/QtDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTimer>
#include <thread>

#include "app/shell/AppSettings.h"

namespace strativa {

void QtDesktop::showMessage(QWidget* parent, Message::Icon icon, const QString& title,
                            const QString& text) {
    QMessageBox box(
        icon == Message::Icon::Critical ? QMessageBox::Critical : QMessageBox::Information, title,
        text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDesktop::setWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtDesktop::restoreCursor() {
    QApplication::restoreOverrideCursor();
}

// Qt's own dialog rather than the desktop's: it behaves the same on every desktop and under a
// bare X server, and a full path typed into its file name box followed by Enter chooses that
// file, so the program can be driven by keyboard alone.
QString QtDesktop::startFolder() const {
    // The folder of this run's last dialog, else the one remembered from an earlier run.
    return lastFolder_.isEmpty() ? AppSettings::lastFolder() : lastFolder_;
}

std::optional<int> QtDesktop::chooseItem(QWidget* parent, const QString& title,
                                         const QString& label, const QStringList& items,
                                         int current) {
    bool accepted = false;
    const QString chosen =
        QInputDialog::getItem(parent, title, label, items, current, false, &accepted);
    if (!accepted) {
        return std::nullopt;
    }
    const int index = static_cast<int>(items.indexOf(chosen));
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::optional<QString> QtDesktop::runFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(path).absolutePath();
    AppSettings::setLastFolder(lastFolder_);
    return path;
}

std::optional<QString> QtDesktop::chooseOpenFile(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent, QString(), startFolder(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

std::optional<QStringList> QtDesktop::chooseOpenFiles(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent, QString(), startFolder(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (!runFileDialog(dialog)) {
        return std::nullopt;
    }
    return dialog.selectedFiles();
}

std::optional<QString> QtDesktop::chooseFolder(QWidget* parent, const QString& caption) {
    QFileDialog dialog(parent, caption, startFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    const std::optional<QString> chosen = runFileDialog(dialog);
    if (chosen) {
        // The next dialog starts in the folder chosen, not beside it.
        lastFolder_ = *chosen;
        AppSettings::setLastFolder(lastFolder_);
    }
    return chosen;
}

// The work runs on its own thread; a local event loop keeps the screens drawn and the progress
// window answering until the thread has ended. Cancel only asks: the window stays until the
// work has stopped.
void QtDesktop::runInBackground(QWidget* parent, const QString& label, Progress& progress,
                                const std::function<void()>& work) {
    std::atomic<bool> finished{false};
    QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("ProgressDialog"));
    dialog.setWindowTitle(Desktop::applicationTitle());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(300);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.cancel = true;
        dialog.setLabelText(QStringLiteral("Stopping..."));
        dialog.show();
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        const auto total = static_cast<int>(progress.total.load());
        if (total > 0 && dialog.maximum() != total) {
            dialog.setMaximum(total);
        }
        if (total > 0) {
            dialog.setValue(
                static_cast<int>(std::min(progress.done.load(), progress.total.load())));
        }
    });
    std::thread worker([&] {
        work();
        finished = true;
    });
    poll.start(50);
    loop.exec();
    worker.join();
}

std::optional<QString> QtDesktop::chooseSaveFile(QWidget* parent, const QString& caption,
                                                 const QString& filter,
                                                 const QString& suggestedName) {
    QFileDialog dialog(parent, caption, startFolder(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!suggestedName.isEmpty()) {
        dialog.selectFile(suggestedName);
    }
    return runFileDialog(dialog);
}

// QDialog::exec returns when the dialog is hidden (its own button destroys the screen, which
// hides it first) and when it is deleted; a screen that deletes itself on close is deleted by
// exec on the way out, so the caller must not touch `dialog` afterwards.
void QtDesktop::runModal(QDialog& dialog) {
    dialog.exec();
}

std::unique_ptr<QPrinter> QtDesktop::defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return nullptr;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void QtDesktop::quit() {
    QApplication::closeAllWindows();
    QApplication::quit();
}

}  // namespace strativa
