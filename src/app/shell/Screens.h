// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include "app/shell/WindowSizing.h"

namespace strativa {

struct AppContext;

// Each screen exists at most once. The registry creates a screen on first use (and hands it
// to the screen flow, which connects it and loads a result screen) and forgets it when it is
// destroyed, so that the next use
// starts again from the design state. Screens are top-level widgets constructed as
// T(AppContext&); closing one by its window frame destroys it (WA_DeleteOnClose).
class Screens {
  public:
    explicit Screens(AppContext& context) : context_(context) {}
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;
    ~Screens() {
        for (auto& [type, screen] : screens_) {
            delete screen.data();
        }
    }

    // The existing screen of type T, or nullptr.
    template <class T>
    T* find() const {
        auto it = screens_.find(typeid(T));
        return it == screens_.end() ? nullptr : qobject_cast<T*>(it->second.data());
    }

    // The screen of type T, created (hidden) if it does not exist.
    template <class T>
    T& get() {
        if (T* existing = find<T>()) {
            return *existing;
        }
        auto* screen = new T(context_);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screens_[typeid(T)] = screen;
        if (onCreated_) {
            onCreated_(typeid(T), *screen);
        }
        return *screen;
    }

    // Shows the screen (creating it if needed) not modal and brings it forward.
    template <class T>
    T& show() {
        T& screen = get<T>();
        if (!screen.isVisible()) {
            // Centred on the window it is opened from, inside the screen.
            QWidget* from = QApplication::activeWindow();
            PlaceWindow(screen, from != &screen ? from : nullptr);
        }
        screen.show();
        screen.raise();
        screen.activateWindow();
        return screen;
    }

    // Destroys the screen if it exists. It disappears at once and is deleted when control
    // returns to the event loop, so a screen may destroy itself from its own handlers.
    template <class T>
    void destroy() {
        auto it = screens_.find(typeid(T));
        if (it == screens_.end()) {
            return;
        }
        QPointer<QWidget> screen = it->second;
        screens_.erase(it);
        release(screen);
    }

    // Destroys every screen (the end of the program).
    void destroyAll() {
        auto all = std::move(screens_);
        screens_.clear();
        for (auto& [type, screen] : all) {
            release(screen);
        }
    }

    // Every live screen, for tests and checks.
    std::vector<QWidget*> all() const {
        std::vector<QWidget*> result;
        for (const auto& [type, screen] : screens_) {
            if (screen) {
                result.push_back(screen.data());
            }
        }
        return result;
    }

    // Called with every screen the registry creates, once its load step has run: the screen
    // flow connects the screen's intents there.
    void setOnCreated(std::function<void(std::type_index, QWidget&)> onCreated) {
        onCreated_ = std::move(onCreated);
    }

  private:
    static void release(const QPointer<QWidget>& screen) {
        if (screen) {
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            screen->hide();
            screen->deleteLater();
        }
    }

    AppContext& context_;
    std::map<std::type_index, QPointer<QWidget>> screens_;
    std::function<void(std::type_index, QWidget&)> onCreated_;
};

}  // namespace strativa
