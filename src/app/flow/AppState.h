// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/flow/ScreenFlow.h"
#include "app/shell/AppContext.h"

namespace strativa {

// Owns the workspace, the grid, the screen registry and the screen flow of one run of the
// program (or of one test) and hands them out as an AppContext.
struct AppState {
    // The context is built first: it only stores references. The registry creates screens
    // with it, and the flow wires every screen the registry creates.
    explicit AppState(Desktop& desktop)
        : context{ws, grid, desktop, counters, asRead}, screens(context), flow(context, screens) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Workspace ws;
    DepthGrid grid;
    PlotCounters counters;
    Workspace asRead;
    AppContext context;
    Screens screens;
    ScreenFlow flow;
};

}  // namespace strativa
