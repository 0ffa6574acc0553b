// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/reading/LoadSounding.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The load options of a command line: format, title lines, file units, AGS4 location and the
// long-sounding choice.
LoadOptions LoadOptionsOf(const CliOptions& options);

// Does what the desktop program does between choosing the file and drawing the charts:
// reads the file in its format (with the chosen title lines and units for a plain file),
// prints the reader's warnings on standard error, converts the readings into the chart
// units (with the cone factors for millivolt files; SI for a file that gave its units unless
// --graph-units says otherwise) and cleans them as the CPT data profile screen does. The
// project texts start from the file's header. Returns the one line to tell the user when that
// fails. Where `asRead` is given it receives the sounding before the cleaning: converted into
// the chart units, every reading as the file gives it.
std::optional<std::string> PrepareSounding(const CliOptions& options, Workspace& ws,
                                           Workspace* asRead = nullptr);

// The options of a method beyond the sounding (--water-depth, --area-ratio, --unit-weight),
// checked: throws UsageError for a value that is no number or out of range.
MethodChoices MethodChoicesOf(const CliOptions& options);

// The plain files' u2 column of --u2-column (4 or 5; 0 when not given). Refuses any other
// value, and the option for files of millivolts.
int U2ColumnOf(const CliOptions& options);

// The extra options that carry them, for the commands that classify.
const std::vector<ExtraOption>& MethodChoiceOptions();

}  // namespace strativa
