// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "app/shell/Screens.h"

class QWidget;

namespace strativa {

// A screen of the program, known by its class: ScreenOf<ProfileScreen>(). The classes the
// flow knows are the registrations of ScreenFlow.cpp, one list.
using ScreenId = std::type_index;
template <class T>
ScreenId ScreenOf() {
    return typeid(T);
}

// The program's navigation: which screens open, close, hide or come forward when a screen
// reports an intent. Every screen is registered once in ScreenFlow.cpp with the standard rows
// it has (Back, Print, Pdf, Save Report, Help, Exit, Cancel, Close); the rows that are not
// standard are one table there; the screens themselves never create, include or destroy
// another screen. Every screen the registry creates is connected to the flow as it is
// created, and a result screen is loaded then, with the method the intent that opened it
// carries.
class ScreenFlow : public QObject {
    Q_OBJECT

  public:
    ScreenFlow(AppContext& context, Screens& screens);
    ~ScreenFlow() override;
    ScreenFlow(const ScreenFlow&) = delete;
    ScreenFlow& operator=(const ScreenFlow&) = delete;

    // Starts the program. `arguments` are those after the program's name (Qt's own taken
    // out). With a data file named there ("strativa FILE", or "strativa -- FILE" for a name
    // that starts with "-") the open-file screen comes up at once and loads that file as its
    // file dialog would; otherwise the splash screen opens, with the open-file screen created
    // hidden behind it. Returns the screen shown first.
    QWidget& start(QStringList arguments = {});

    // Carries out what the rows say for `intent` on the screen `from`; nothing when there is
    // no row for it.
    void handle(ScreenId from, const Intent& intent);
    template <class T>
    void handle(const Intent& intent) {
        handle(ScreenOf<T>(), intent);
    }

  private:
    void connectScreen(std::type_index type, QWidget& screen);
    void saveReport(QWidget* origin);

    AppContext& context_;
    Screens& screens_;
    // The payload of the intent being carried out: the method a result screen it opens loads.
    std::string method_;
};

}  // namespace strativa
