// SPDX-License-Identifier: GPL-3.0-or-later
// Open Site on a folder to the section drawn, as one whole process: the site screen of the
// desktop program loads and classifies every sounding of the folder on every processor (the
// progress window of the real desktop up meanwhile), shows its section and paints it; then the
// process ends at once. It prints the time from the folder chosen to the section painted:
//   site_screen_probe DIR
// (bench/site-section.sh runs it under GNU time for the peak memory).
#include <QApplication>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/flow/AppState.h"
#include "app/shell/QtDesktop.h"
#include "app/shell/QtStartup.h"
#include "app/site/SectionChart.h"
#include "app/site/SiteScreen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: site_screen_probe DIR\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    strativa::PrepareQtStartup();
    QApplication app(argc, argv);
    strativa::FinishQtStartup();
    strativa::QtDesktop desktop;
    strativa::AppState state(desktop);
    auto& site = state.screens.show<strativa::SiteScreen>();
    const auto start = std::chrono::steady_clock::now();
    site.openFolder(QString::fromLocal8Bit(argv[1]));
    if (!site.loaded()) {
        std::fputs("site_screen_probe: the site did not load\n", stderr);
        return 1;
    }
    site.findChild<QTabWidget*>(QStringLiteral("SiteTabs"))->setCurrentIndex(3);
    auto* chart = site.findChild<strativa::SectionChart*>(QStringLiteral("SectionChart"));
    QObject::connect(chart, &QCustomPlot::afterReplot, [&] {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%zu soundings, %zu on the section: drawn after %.2f s\n",
                    site.site().soundings.size(), site.section().columns.size(), took.count());
        std::fflush(stdout);
        std::_Exit(0);
    });
    chart->replot();
    return app.exec();
}
