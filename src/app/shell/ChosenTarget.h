// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

#include "engine/output/OutputFiles.h"

namespace strativa {

// Checks a file name chosen in a save dialog before anything is drawn for it, and gives the
// bytes of the name for the write routine. Refused, with the reason: a name that is no text in
// the system's encoding (the dialog shows it with replacement characters, and writing that
// would make another file than the one chosen), `input` (the data file whose readings are
// shown), and every target CheckOutputTargets refuses.
WriteOutcome CheckChosenTarget(const QString& chosen, const std::string& input, std::string& bytes);

}  // namespace strativa
