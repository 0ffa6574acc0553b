// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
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
