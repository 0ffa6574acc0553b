// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/shell/Desktop.h"

namespace strativa::test {

// A desktop seam for tests: records every message, pointer change, dialog and quit, and
// answers the file dialogs and modal screens from scripted replies, so no test blocks.
class RecordingDesktop : public Desktop {
  public:
    struct ShownMessage {
        Message::Icon icon;
        QString title;
        QString text;
    };

    void showMessage(QWidget* parent, Message::Icon icon, const QString& title,
                     const QString& text) override;
    void setWaitCursor() override;
    void restoreCursor() override;
    std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter) override;
    std::optional<QStringList> chooseOpenFiles(QWidget* parent, const QString& filter) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& caption) override;
    void runInBackground(QWidget* parent, const QString& label, Progress& progress,
                         const std::function<void()>& work) override;
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& caption,
                                          const QString& filter,
                                          const QString& suggestedName) override;
    std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& label,
                                  const QStringList& items, int current) override;
    void runModal(QDialog& dialog) override;
    std::unique_ptr<QPrinter> defaultPrinter() override;
    void quit() override { ++quits; }

    // Replies to the next file dialogs, in order; nullopt answers Cancel. With none left
    // the dialog is cancelled.
    std::deque<std::optional<QString>> openReplies;
    std::deque<std::optional<QString>> saveReplies;

    // Replies to the next dialogs for several files and for a folder, in order; nullopt
    // answers Cancel. With none left the dialog is cancelled.
    std::deque<std::optional<QStringList>> openFilesReplies;
    std::deque<std::optional<QString>> folderReplies;

    // Work run in the background: the label of each, in order. `onBackground` (when set) is
    // called on the test's thread whenever the work's progress has moved, as the progress
    // window would see it; it may set `cancel` as the window's Cancel does.
    std::vector<QString> backgroundLabels;
    std::function<void(Progress&)> onBackground;

    // Replies to the next choices among items, in order: an index, or nullopt for Cancel.
    // With none left the choice is cancelled. Each choice offered is recorded.
    std::deque<std::optional<int>> itemReplies;
    struct OfferedChoice {
        QString title;
        QStringList items;
        int current;
    };
    std::vector<OfferedChoice> choices;

    // Called with each modal dialog while it is shown; it clicks the dialog's widgets. When
    // empty (or it leaves the dialog open) the dialog is closed as if by its frame.
    std::function<void(QDialog&)> onModal;

    // Called with the name a save dialog proposes.
    std::function<void(const QString&)> onSaveDialog;

    // Called when a message is shown (the message has been recorded already).
    std::function<void(const ShownMessage&)> onMessage;

    // When set, the default printer writes a PDF here; otherwise there is no printer.
    std::optional<QString> printerPdfPath;

    std::vector<ShownMessage> messages;
    std::vector<QString> openFilters;
    std::vector<QString> cursorEvents;  // "wait" and "default", in order
    int waitDepth = 0;                  // wait pointers not yet restored
    int modalRuns = 0;
    int quits = 0;
};

}  // namespace strativa::test
