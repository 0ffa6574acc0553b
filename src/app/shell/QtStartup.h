#pragma once

namespace strativa {

// What both Qt programs (the desktop program and strativa-report) do before their
// application object exists:
// - hashes get a fixed seed: the PDF writer lists a page's fonts in hash order, so with a
//   random seed the same page would give different bytes in every run;
// - Qt's note that XDG_RUNTIME_DIR is unset (as under cron, ssh or a build service) is not
//   printed: it asks nothing of the user. Every other message of Qt is printed as Qt would.
void PrepareQtStartup();

}  // namespace strativa
