// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main function of a benchmark program that draws with Qt: offscreen unless a platform is
// named, one application object for the whole run.
#include <benchmark/benchmark.h>

#include <QApplication>

namespace strativa::bench {

inline int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace strativa::bench
