#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/pages/PageSpec.h"
#include "app/results/ResultTools.h"
#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "app/shell/Resizer.h"
#include "app/shell/Toolbar.h"
#include "app/shell/Twips.h"

namespace strativa {

class ProjectStrip;

// What the three result screens share: design geometry in twips, the resizer sizes they
// give when they load, the classification of the two classification screens and the
// meaning of their toolbar keys.

// The resizer of a result screen whose controls stand at their design geometry: it scales
// them from there, and is given 0.8 × the screen's width and 0.8 × its height, in twips.
inline Resizer* AttachResizer(QWidget& form) {
    auto* resizer = new Resizer(&form, form.size());
    resizer->setObjectName(QStringLiteral("ReSize1"));
    resizer->capture();
    resizer->setMinimumWidthTwips(0.8 * (form.width() * twipsPerPixelX(form)));
    resizer->setMinimumHeightTwips(0.8 * (form.height() * twipsPerPixelY(form)));
    return resizer;
}

// The opening of every result screen's load, its controls at their design geometry: the
// resizer, the caption (`caption` followed by the loaded file's name) and the project strip.
Resizer* BeginResultLoad(QWidget& screen, ProjectStrip& strip, const Workspace& ws,
                         const QString& caption);

// Classifies the sounding for a classification screen that is loading with the hourglass up.
// When it cannot be done the pointer goes back to the default and the message for the user
// is returned; the screen flow shows it over the profile screen, which stays, and does not
// keep the screen that was loading.
std::optional<QString> ClassifyForScreen(AppContext& context);

// What a result screen's toolbar key asks for: Back, Next (Classify Soil), NextUV (Plot U
// & V), Print, Pdf, SaveReport or Exit; nothing for a key of a drop-down entry or one the
// screen handles itself.
std::optional<Intent> ResultToolbarIntent(const QString& key);

// Gives a loaded result screen its result tools (exploring, table, report, toggles, keys) and
// makes its toolbar keys and the tools' Help reach the screen flow as the screen's intents.
template <class Screen>
ResultTools* AttachResultTools(Screen& screen, AppContext& context, Toolbar& toolbar,
                               std::vector<ChartControl*> charts, ResultTools::Table table,
                               ChartControl* stackable, int points) {
    auto* tools =
        new ResultTools(screen, context, toolbar, std::move(charts), table, stackable, points);
    QObject::connect(&toolbar, &Toolbar::buttonClicked, &screen, [&screen](const QString& key) {
        if (const std::optional<Intent> what = ResultToolbarIntent(key)) {
            emit screen.intent(*what);
        }
    });
    QObject::connect(tools, &ResultTools::intent, &screen, &Screen::intent);
    return tools;
}

}  // namespace strativa
