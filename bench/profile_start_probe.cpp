// SPDX-License-Identifier: GPL-3.0-or-later
// Start to the CPT data profile screen painted, as one whole process: the desktop program's
// own start given a data file (the open-file screen with the file loaded), the load message
// accepted, "Plot Cone Data", OK on the project information, and the profile screen shown
// until each of its charts has been painted since its last replot and nothing queued before is
// left (PaintedExit); then the process ends at once. Run it as a whole process beside
// three_charts_floor, the same points in a bare window:
//   profile_start_probe FILE
// It prints the profile window's size (to give the floor the same size) and how often each
// chart was drawn on standard error.
// User settings are not read, so every run starts from the defaults and nothing is stored.
#include <qcustomplot.h>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <vector>

#include "PaintedExit.h"

#include "app/flow/AppState.h"
#include "app/shell/QtDesktop.h"
#include "app/shell/QtStartup.h"
#include "app/widgets/ChartControl.h"

namespace {

// Answers the screens as a user would.
class StartScript : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
            } else if (watched->objectName() == QLatin1String("Frm_Titles")) {
                clickLater(*static_cast<QWidget*>(watched), "CmdOK");
            } else if (watched->objectName() == QLatin1String("Frm_CPTData")) {
                profile = static_cast<QWidget*>(watched);
            }
        }
        return false;
    }

    static void clickLater(QWidget& screen, const char* button) {
        auto* target = screen.findChild<QPushButton*>(QLatin1String(button));
        if (target != nullptr) {
            QMetaObject::invokeMethod(target, &QPushButton::click, Qt::QueuedConnection);
        }
    }

    // The profile's charts once it is shown.
    std::vector<QCustomPlot*> plots() const {
        std::vector<QCustomPlot*> plots;
        if (profile != nullptr && profile->isVisible()) {
            for (const auto* chart : profile->findChildren<strativa::ChartControl*>()) {
                plots.push_back(chart->plot());
            }
        }
        return plots;
    }

    // The profile window's size and how often each chart was drawn.
    void report() const {
        std::fprintf(stderr, "profile window %dx%d, chart draws:", profile->width(),
                     profile->height());
        for (const auto* chart : profile->findChildren<strativa::ChartControl*>()) {
            std::fprintf(stderr, " %d", chart->screenDraws());
        }
        std::fputc('\n', stderr);
    }

    QPointer<QWidget> profile;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: profile_start_probe FILE\n", stderr);
        return 2;
    }
    strativa::PrepareQtStartup();
    QApplication app(argc, argv);
    strativa::FinishQtStartup();
    StartScript script;
    app.installEventFilter(&script);
    const strativa::bench::PaintedExit end([&script] { return script.plots(); },
                                           [&script] { script.report(); });

    strativa::QtDesktop desktop;
    strativa::AppState state(desktop);
    QWidget& first = state.flow.start(QApplication::arguments().mid(1));
    StartScript::clickLater(first, "CmdPlot");
    return QApplication::exec();
}
