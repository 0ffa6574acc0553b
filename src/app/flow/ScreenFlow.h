#pragma once

#include <QObject>
#include <QStringList>
#include <typeindex>

#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "app/shell/Screens.h"

class QWidget;

namespace strativa {

// The screens of the program, as the transition table names them.
enum class ScreenId {
    Splash,
    OpenFile,
    Viewer,
    ProjectInfo,
    ConeFactors,
    About,
    Help,
    Profile,
    Classification,
    UV,
};

// The program's navigation: which screens open, close, hide or come forward when a screen
// reports an intent. The whole map is one table in ScreenFlow.cpp, row by row; the screens
// themselves never create, include or destroy another screen. Every screen the registry
// creates is connected to the flow as it is created.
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

    // Carries out what the table says for `intent` on the screen `from`; nothing when the
    // table has no row for it.
    void handle(ScreenId from, Intent intent);

  private:
    void connectScreen(std::type_index type, QWidget& screen);
    void saveReport(QWidget* origin);

    AppContext& context_;
    Screens& screens_;
};

}  // namespace strativa
