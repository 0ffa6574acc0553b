// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "engine/workspace/Message.h"

class QDialog;
class QPrinter;
class QWidget;

namespace strativa {

// The seam between the screens and the desktop: message boxes, the mouse pointer, file
// dialogs, modal display, the printer and the end of the program. The application uses
// QtDesktop; tests use a recording implementation that answers dialogs, so that no test
// ever blocks on a modal window.
class Desktop {
  public:
    virtual ~Desktop() = default;

    virtual void showMessage(QWidget* parent, Message::Icon icon, const QString& title,
                             const QString& text) = 0;

    // The screen-wide mouse pointer: hourglass on, back to the default.
    virtual void setWaitCursor() = 0;
    virtual void restoreCursor() = 0;

    // Open dialog for an existing file; nullopt when the user cancels.
    virtual std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter) = 0;

    // Open dialog for several existing files; nullopt when the user cancels. A desktop that
    // cannot ask cancels.
    virtual std::optional<QStringList> chooseOpenFiles(QWidget* /*parent*/,
                                                       const QString& /*filter*/) {
        return std::nullopt;
    }

    // Dialog for an existing folder; nullopt when the user cancels. A desktop that cannot ask
    // cancels.
    virtual std::optional<QString> chooseFolder(QWidget* /*parent*/, const QString& /*caption*/) {
        return std::nullopt;
    }

    // How far a piece of work on another thread has come, and whether the user asked it to
    // stop: the work sets `done` and `total`, the desktop sets `cancel`.
    struct Progress {
        std::atomic<std::size_t> done{0};
        std::atomic<std::size_t> total{0};
        std::atomic<bool> cancel{false};
    };

    // Runs `work` on a thread of its own and returns when it has ended, while a window shows
    // `label` and how far it has come, with a Cancel button that sets `progress.cancel`; the
    // screens go on being drawn meanwhile. `work` must not touch any widget. A desktop without a
    // person runs it at once.
    virtual void runInBackground(QWidget* /*parent*/, const QString& /*label*/,
                                 Progress& /*progress*/, const std::function<void()>& work) {
        work();
    }

    // Save dialog; nullopt when the user cancels.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& caption,
                                                  const QString& filter,
                                                  const QString& suggestedName) = 0;

    // Lets the user choose one of `items` (the one at `current` offered first); the index
    // chosen, or nullopt when the user cancels. A desktop that cannot ask cancels.
    virtual std::optional<int> chooseItem(QWidget* /*parent*/, const QString& /*title*/,
                                          const QString& /*label*/, const QStringList& /*items*/,
                                          int /*current*/) {
        return std::nullopt;
    }

    // Shows `dialog` modal and returns when it has been closed (hidden or destroyed).
    virtual void runModal(QDialog& dialog) = 0;

    // The system's default printer, or nullptr when none is available.
    virtual std::unique_ptr<QPrinter> defaultPrinter() = 0;

    // Ends the program at once.
    virtual void quit() = 0;

    // Title of the application's own message boxes.
    static QString applicationTitle() { return QStringLiteral("Strativa"); }

    // Helper for engine messages.
    void show(QWidget* parent, const Message& message) {
        showMessage(parent, message.icon, QString::fromStdString(message.title),
                    QString::fromStdString(message.text));
    }
};

}  // namespace strativa
