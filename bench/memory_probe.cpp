// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory (VmHWM) of the desktop program with all three result screens open, beside a
// bare QApplication with one shown QWidget. Each case runs in a process of its own, since a
// peak never goes down:
//
//   memory_probe                      runs every case below and prints a table
//   memory_probe bare                 QApplication + one QWidget
//   memory_probe screens FILE LINES   FILE loaded with LINES title lines as SI readings, then
//                                     project information, profile, classification and U and V
//                                     screens shown as on the normal path
//
// The Qt platform is offscreen unless QT_QPA_PLATFORM says otherwise.
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/flow/AppState.h"
#include "app/intake/ProjectInfoScreen.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/AppContext.h"
#include "app/shell/NullDesktop.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/reading/LoadSounding.h"

namespace strativa {
namespace {

// Peak resident set of this process in KiB.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

int Bare(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget widget;
    widget.resize(800, 600);
    widget.show();
    Settle();
    std::printf("%ld\n", PeakKiB());
    return 0;
}

int ResultScreens(int argc, char** argv, const std::string& file, int titleLines) {
    QApplication app(argc, argv);
    NullDesktop desktop;
    desktop.onMessage = [](const QString& text) {
        std::fprintf(stderr, "message: %s\n", text.toStdString().c_str());
    };
    AppState state(desktop);
    Workspace& ws = state.ws;
    ws.DataFileName = file;
    ws.NumTitleLines = static_cast<std::int16_t>(titleLines);
    ws.GraphUnits = kGraphUnitsSI;
    LoadOptions options;
    options.titleLines = ws.NumTitleLines;
    if (!LoadSounding(ws, file, options).succeeded()) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    if (!ConvertToChartUnits(ws, std::nullopt).ok()) {
        std::fprintf(stderr, "cannot convert %s\n", file.c_str());
        return 1;
    }
    state.screens.show<ProjectInfoScreen>();
    state.screens.show<ProfileScreen>();
    state.flow.handle(ScreenOf<ProfileScreen>(), Intent::Next);
    state.flow.handle(ScreenOf<ProfileScreen>(), Intent::NextUV);
    if (state.screens.find<ClassificationScreen>() == nullptr ||
        state.screens.find<UVScreen>() == nullptr) {
        return 1;
    }
    Settle();
    std::printf("%ld\n", PeakKiB());
    state.screens.destroyAll();
    Settle();
    return 0;
}

// 4000 SI readings down to 300 m: the largest sounding, 3000 layers of 0.1 m.
std::string WriteLargestSounding() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("strativa-memory-probe-" + std::to_string(getpid()) + ".txt");
    std::ofstream out(path, std::ios::binary);
    char line[80];
    for (int i = 0; i < kMaxReadings; ++i) {
        std::snprintf(line, sizeof line, "%.4f,%.4f,%.4f\r\n", 0.05 + 0.075025 * i,
                      2.0 + 1.5 * std::sin(0.01 * i) + 0.002 * i,
                      0.04 + 0.02 * std::cos(0.013 * i));
        out << line;
    }
    return path.string();
}

long RunCase(const std::string& arguments) {
    // popen runs a shell, so the path of this program is read before.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = self + " " + arguments;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    long kib = -1;
    if (std::fscanf(pipe, "%ld", &kib) != 1) {
        kib = -1;
    }
    return ::pclose(pipe) == 0 ? kib : -1;
}

int All() {
    const std::string largest = WriteLargestSounding();
    const std::string sample = std::string(STRATIVA_SAMPLES) + "/si-sounding.txt";
    struct Case {
        const char* what;
        std::string arguments;
    };
    const Case cases[] = {
        {"bare QApplication + one QWidget (baseline)", "bare"},
        {"three result screens, samples/si-sounding.txt (320 readings)",
         "screens " + sample + " 3"},
        {"three result screens, 4000 readings, 3000 layers", "screens " + largest + " 0"},
    };
    int status = 0;
    for (const Case& c : cases) {
        const long kib = RunCase(c.arguments);
        if (kib < 0) {
            status = 1;
        }
        std::printf("%-64s %8.1f MiB peak (VmHWM)\n", c.what, kib / 1024.0);
    }
    std::error_code ignored;
    std::filesystem::remove(largest, ignored);
    return status;
}

}  // namespace
}  // namespace strativa

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bare") {
        return strativa::Bare(argc, argv);
    }
    if (mode == "screens" && argc > 3) {
        return strativa::ResultScreens(argc, argv, argv[2], std::atoi(argv[3]));
    }
    return strativa::All();
}
