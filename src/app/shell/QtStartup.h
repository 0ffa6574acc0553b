// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace strativa {

// What both Qt programs (the desktop program and strativa-report) do before their
// application object exists:
// - hashes get a fixed seed: the PDF writer lists a page's fonts in hash order, so with a
//   random seed the same page would give different bytes in every run;
// - Qt's note that XDG_RUNTIME_DIR is unset (as under cron, ssh or a build service) is not
//   printed: it asks nothing of the user. Every other message of Qt is printed as Qt would.
void PrepareQtStartup();

// What both Qt programs do right after their application object exists, which sets the C
// library's locale from the environment: numbers go back to the C form (a point as decimal
// mark), so that every number the program writes or reads with the C library (a header value,
// a message, the page) is the same in every locale.
void FinishQtStartup();

}  // namespace strativa
