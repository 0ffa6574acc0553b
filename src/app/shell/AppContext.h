// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "app/shell/Desktop.h"
#include "engine/classification/DepthGrid.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The two shared chart counters: the series count and the points per series of the chart
// being filled. The plot routines set them and pass them to the chart's data transfers.
struct PlotCounters {
    std::int16_t PlotSeries = 0;
    std::int16_t PlotPoints = 0;
};

// Everything a screen works with, handed to it explicitly: the one workspace, the one depth
// grid, the desktop seam, the chart counters and the readings as read. The application (or a test)
// owns them. The screen registry is not among them: only the screen flow opens and closes screens.
struct AppContext {
    Workspace& ws;
    DepthGrid& grid;
    Desktop& desktop;
    PlotCounters& counters;
    // The sounding as the profile had it before its cleaning (qc <= 0 set to 1, fs < 0 to 0):
    // for the methods that work on the readings as the file gives them.
    Workspace& asRead;
};

}  // namespace strativa
