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
// grid, the desktop seam and the chart counters. The application (or a test) owns them. The
// screen registry is not among them: only the screen flow opens and closes screens.
struct AppContext {
    Workspace& ws;
    DepthGrid& grid;
    Desktop& desktop;
    PlotCounters& counters;
};

}  // namespace strativa
