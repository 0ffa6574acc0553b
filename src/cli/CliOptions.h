// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reading/LoadSounding.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// A command line the tool cannot run: unknown option, bad value, missing file. The message
// is one line; the tool prints it with the usage and exits with kExitUsage.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // unreadable file or a sounding that cannot be classified
inline constexpr int kExitUsage = 2;

// An option that only one command accepts, e.g. the output path of a report.
struct ExtraOption {
    std::string name;       // with its dashes: "--output"
    std::string valueName;  // shown in the usage; empty for a flag without value
    std::string help;
};

// The options every command shares: the choices of the open-file screen and of the cone
// factors screen, plus the file.
struct CliOptions {
    // As given, in order; at least one once the lists of --files-from and --folder are added
    // (AddListedFiles).
    std::vector<std::string> files;
    std::string file;  // the file being worked on: the first, or one of a batch
    Units fileUnits = Units::English;
    Units graphUnits = Units::English;
    bool graphUnitsGiven = false;  // a file that gives its units is charted in SI otherwise
    std::int16_t titleLines = 10;
    FileFormat format = FileFormat::Auto;
    // How a sounding longer than the capacity is taken: --every N, --depth-from, --depth-to.
    LongSoundingChoice longSounding;
    float tipFactor = 50.0f;    // MPa per mV
    float sleeveFactor = 0.5f;  // MPa per mV
    // Values of the command's extra options that were given, by name ("" for a flag).
    std::map<std::string, std::string> extra;
    // The arguments that were options, with their values, in the order given: the command
    // line without its FILEs and without the options that name FILEs (--files-from, --null,
    // --folder).
    std::vector<std::string> optionArgs;
    // --help or -h stood where an option may stand: the caller shows the usage instead.
    bool help = false;
};

// Parses the arguments that follow the command name. Options come as "--name value" or
// "--name=value", in any order around the FILEs; "--" ends the options, so that a FILE may
// begin with "-". A separate value that looks like an option ("--title --help") is refused:
// a text that begins with "-" is given as "--title=-x". Throws UsageError.
CliOptions ParseCliOptions(const std::vector<std::string>& args,
                           const std::vector<ExtraOption>& extras = {});

// The lines of the usage that describe the shared options.
std::string SharedOptionsUsage();

}  // namespace strativa
