#pragma once

#include "app/flow/ScreenFlow.h"
#include "app/shell/AppContext.h"

namespace strativa {

// Owns the workspace, the grid, the screen registry and the screen flow of one run of the
// program (or of one test) and hands them out as an AppContext.
struct AppState {
    // The context is built first: it only stores references, and the registry it names is
    // constructed next, from it; the flow then wires every screen the registry creates.
    explicit AppState(Desktop& desktop)
        : context{ws, grid, desktop, screens, counters}, screens(context), flow(context) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Workspace ws;
    DepthGrid grid;
    PlotCounters counters;
    AppContext context;
    Screens screens;
    ScreenFlow flow;
};

}  // namespace strativa
