// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QPointer>
#include <thread>

namespace strativa::test {

// Stands in for the desktop in tests: calls leave their traces in public fields, and dialogs take
// their answers from the front of a queue for their kind, so a test queues replies in the order
// the dialogs will come. The hooks run inside the calls, on the calling thread, before the call
// returns. A message is stored before its hook runs, and the hook's reference points into
// `messages`, so it holds only until another message is added.
void RecordingDesktop::showMessage(QWidget*, Message::Icon icon, const QString& title,
                                   const QString& text) {
    messages.push_back({icon, title, text});
    if (onMessage) {
        onMessage(messages.back());
    }
}

void RecordingDesktop::setWaitCursor() {
    cursorEvents.push_back(QStringLiteral("wait"));
    ++waitDepth;
}

// A restore without a wait before it is still recorded, but the depth stays at 0.
void RecordingDesktop::restoreCursor() {
    cursorEvents.push_back(QStringLiteral("default"));
    if (waitDepth > 0) {
        --waitDepth;
    }
}

std::optional<QString> RecordingDesktop::chooseOpenFile(QWidget*, const QString& filter) {
    openFilters.push_back(filter);
    if (openReplies.empty()) {
        return std::nullopt;
    }
    // The reply is copied out first, since pop_front destroys the element that front refers to.
    auto reply = openReplies.front();
    openReplies.pop_front();
    return reply;
}

std::optional<QStringList> RecordingDesktop::chooseOpenFiles(QWidget*, const QString& filter) {
    // Both open dialogs add to the same list of filters, in call order, though their replies are
    // queued apart.
    openFilters.push_back(filter);
    if (openFilesReplies.empty()) {
        return std::nullopt;
    }
    auto reply = openFilesReplies.front();
    openFilesReplies.pop_front();
    return reply;
}

std::optional<QString> RecordingDesktop::chooseFolder(QWidget*, const QString&) {
    if (folderReplies.empty()) {
        return std::nullopt;
    }
    auto reply = folderReplies.front();
    folderReplies.pop_front();
    return reply;
}

// The work runs on a thread of its own, as on the desktop; a watcher on this thread hands each
// change of the progress to `onBackground`.
void RecordingDesktop::runInBackground(QWidget*, const QString& label, Progress& progress,
                                       const std::function<void()>& work) {
    backgroundLabels.push_back(label);
    std::atomic<bool> finished{false};
    // The worker uses these locals by reference, so it must be joined before they go. An exception
    // leaving `work` would end the program, as on any std::thread.
    std::thread worker([&] {
        work();
        finished = true;
    });
    std::size_t seen = 0;
    while (!finished) {
        const std::size_t done = progress.done.load();
        // Progress is sampled, not queued: if `done` goes from 0 to 3 between two looks, the hook
        // runs once.
        if (onBackground && done != seen) {
            seen = done;
            onBackground(progress);
        }
        std::this_thread::yield();
    }
    worker.join();
    // Work that ended before its progress was watched still shows its last progress, as the
    // desktop's window does before it closes.
    if (onBackground && progress.done.load() != seen) {
        onBackground(progress);
    }
}

std::optional<int> RecordingDesktop::chooseItem(QWidget*, const QString& title, const QString&,
                                                const QStringList& items, int current) {
    // The offer is recorded before the reply is looked up, so a cancelled choice is listed too.
    // The reply is not checked against the number of items.
    choices.push_back({title, items, current});
    if (itemReplies.empty()) {
        return std::nullopt;
    }
    const std::optional<int> reply = itemReplies.front();
    itemReplies.pop_front();
    return reply;
}

std::optional<QString> RecordingDesktop::chooseSaveFile(QWidget*, const QString&, const QString&,
                                                        const QString& suggestedName) {
    // The hook runs before the queue is read, so it can still add the reply for this very dialog.
    if (onSaveDialog) {
        onSaveDialog(suggestedName);
    }
    if (saveReplies.empty()) {
        return std::nullopt;
    }
    auto reply = saveReplies.front();
    saveReplies.pop_front();
    return reply;
}

void RecordingDesktop::runModal(QDialog& dialog) {
    ++modalRuns;
    // The hook or an event may delete the dialog; the guard then turns null and the dialog is not
    // touched again.
    QPointer<QDialog> guard(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    // show returns at once, unlike exec, so events are processed by hand: here to bring the dialog
    // up, later to deliver what the hook and the closing set off.
    dialog.show();
    QApplication::processEvents();
    if (onModal && guard) {
        onModal(*guard);
    }
    QApplication::processEvents();
    if (guard && guard->isVisible()) {
        guard->close();
    }
    QApplication::processEvents();
}

std::unique_ptr<QPrinter> RecordingDesktop::defaultPrinter() {
    if (!printerPdfPath) {
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // With PDF output the pages go to the file, so no real printer is needed.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(*printerPdfPath);
    return printer;
}

}  // namespace strativa::test
