// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPrinter>
#include <functional>

#include "app/shell/Desktop.h"

namespace strativa {

// The desktop of a run without a person: no pointer, every dialog cancelled, no modal wait,
// no printer and no end of the program to carry out. Messages are counted and, when
// `onMessage` is set, handed to it (the report program writes them to standard error), so
// no message box ever waits for a click.
class NullDesktop : public Desktop {
  public:
    void showMessage(QWidget*, Message::Icon, const QString&, const QString& text) override {
        ++messages;
        if (onMessage) {
            onMessage(text);
        }
    }
    void setWaitCursor() override {}
    void restoreCursor() override {}
    std::optional<QString> chooseOpenFile(QWidget*, const QString&) override { return {}; }
    std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&,
                                          const QString&) override {
        return {};
    }
    void runModal(QDialog&) override {}
    std::unique_ptr<QPrinter> defaultPrinter() override { return nullptr; }
    void quit() override {}

    std::function<void(const QString& text)> onMessage;
    int messages = 0;
};

}  // namespace strativa
