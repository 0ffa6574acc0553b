// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "cli/FileLists.h"
#include "engine/workspace/NumberText.h"

namespace strativa {

namespace {

// Turns the arguments after the command's name into a CliOptions in one pass from left to right.
// Each argument is a FILE, the end of the options, a request for help or an option; the value of a
// shared option goes through its strict parser here, and that of a command's own option is stored
// as text in extra. The first fault throws UsageError, so a caller never gets a half-checked
// result. The chart units are settled after the loop, because their default depends on
// --file-units, which may come later than --graph-units.
std::int16_t parseTitleLines(const std::string& text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "10x" reads as 10 and is caught
    // by the test of end. A number too large for int sets error. The upper bound also makes the
    // cast to 16 bits lossless.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > 15) {
        throw UsageError("--title-lines needs a whole number from 0 to 15, not '" + text + "'");
    }
    return static_cast<std::int16_t>(value);
}

// A factor is read as the nearest single-precision value of its text, in the number syntax
// of the cone factors screen and the data files. As on that screen, a factor of zero or below
// is refused: it would turn every reading into nothing or its opposite (qc 1 everywhere after
// the cleaning, a sounding of clay).
float parseFactor(const std::string& name, const std::string& text) {
    std::string fault;
    const std::optional<float> value = ParseSingle(text, fault);
    if (!value) {
        throw UsageError(name + " needs a number in MPa per mV, not '" + text + "'");
    }
    // Written as "not above zero" rather than "zero or below" because every comparison with NaN is
    // false: in this form NaN is refused too.
    if (!(*value > 0.0f)) {
        throw UsageError(name + " needs a number above zero in MPa per mV, not '" + text + "'");
    }
    return *value;
}

Units parseFileUnits(const std::string& text) {
    if (text == "mv") {
        return Units::Millivolts;
    }
    if (text == "english") {
        return Units::English;
    }
    if (text == "si") {
        return Units::SI;
    }
    throw UsageError("--file-units needs mv, english or si, not '" + text + "'");
}

// Millivolts are a unit of files only, so "mv" is refused here although --file-units takes it.
Units parseGraphUnits(const std::string& text) {
    if (text == "english") {
        return Units::English;
    }
    if (text == "si") {
        return Units::SI;
    }
    throw UsageError("--graph-units needs english or si, not '" + text + "'");
}

FileFormat parseFormat(const std::string& text) {
    if (const std::optional<FileFormat> format = FormatFromKey(text)) {
        return *format;
    }
    // The keys come from FormatKeysText, as they do in the usage, so both name the same formats.
    throw UsageError("--format needs " + FormatKeysText(", ", " or ") + ", not '" + text + "'");
}

// 1 takes every reading. 0 is refused, since it is no step through the readings.
int parseEvery(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 1000) {
        throw UsageError("--every needs a whole number from 1 to 1000, not '" + text + "'");
    }
    return value;
}

// Unlike a factor, a depth may be zero or negative.
float parseDepth(const std::string& name, const std::string& text) {
    std::string fault;
    const std::optional<float> value = ParseSingle(text, fault);
    if (!value) {
        throw UsageError(name + " needs a depth in the file's units, not '" + text + "'");
    }
    return *value;
}

// Every name listed here takes a value; ParseCliOptions relies on that. A new name also needs its
// own branch there, or its value would land in extra. --help is absent because it is handled
// before the lookup.
const std::vector<std::string> kSharedOptions{"--file-units", "--graph-units",   "--title-lines",
                                              "--tip-factor", "--sleeve-factor", "--format",
                                              "--every",      "--depth-from",    "--depth-to"};

// An argument that reads as an option rather than as a value: "--", "--name", "-h". A
// negative number such as "-0.5" is a value.
bool looksLikeOption(const std::string& arg) {
    // A lone "-" is too short to be an option, which lets "--files-from -" name standard input.
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    const char c = arg[1];
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& args,
                           const std::vector<ExtraOption>& extras) {
    CliOptions options;
    // Left empty until --graph-units is seen, so that English by choice can be told from English
    // by default.
    std::optional<Units> graphUnits;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" count as FILEs, and so does everything after "--",
        // including a second "--".
        if (optionsEnded || arg.size() < 2 || arg.rfind("-", 0) != 0) {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once, so the arguments after it are not looked at and a missing FILE is no
        // error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        // Splits at the first "=", so "--title=a=b" gives the value "a=b". Without one, find
        // returns npos and substr keeps the whole argument.
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto extra = std::find_if(extras.begin(), extras.end(),
                                        [&](const ExtraOption& e) { return e.name == name; });
        const bool shared =
            std::find(kSharedOptions.begin(), kSharedOptions.end(), name) != kSharedOptions.end();
        if (!shared && extra == extras.end()) {
            throw UsageError("unknown option '" + name + "'");
        }
        // extra may be dereferenced only when the option is not shared; the check above has then
        // made sure that it was found.
        const bool takesValue = shared || !extra->valueName.empty();
        std::string value;
        if (equals != std::string::npos) {
            if (!takesValue) {
                throw UsageError(name + " takes no value");
            }
            value = arg.substr(equals + 1);
        } else if (takesValue) {
            if (i + 1 == args.size()) {
                throw UsageError(name + " needs a value");
            }
            value = args[++i];
            // Only a value in an argument of its own is tested. It catches a forgotten value, as
            // in "--pdf --png x", which would otherwise swallow the next option.
            if (looksLikeOption(value)) {
                throw UsageError(name + " needs a value, not the option '" + value + "' (write " +
                                 name + "=" + value + " for a value that begins with -)");
            }
        }
        // The options that name FILEs are, like the FILEs, not part of optionArgs.
        if (name != kFilesFromOption && name != kNullOption && name != kFolderOption) {
            options.optionArgs.push_back(arg);
            if (equals == std::string::npos && takesValue) {
                options.optionArgs.push_back(value);
            }
        }

        if (name == "--file-units") {
            options.fileUnits = parseFileUnits(value);
        } else if (name == "--graph-units") {
            graphUnits = parseGraphUnits(value);
        } else if (name == "--title-lines") {
            options.titleLines = parseTitleLines(value);
        } else if (name == "--tip-factor") {
            options.tipFactor = parseFactor(name, value);
        } else if (name == "--sleeve-factor") {
            options.sleeveFactor = parseFactor(name, value);
        } else if (name == "--format") {
            options.format = parseFormat(value);
        } else if (name == "--every") {
            options.longSounding.everyNth = parseEvery(value);
        } else if (name == "--depth-from") {
            options.longSounding.depthFrom = parseDepth(name, value);
        } else if (name == "--depth-to") {
            options.longSounding.depthTo = parseDepth(name, value);
        } else {
            // A flag is stored with an empty value, so callers test for its presence with count. A
            // repeated option keeps its last value.
            options.extra[name] = value;
        }
    }
    // --null alone names no FILE and does not count. With a list, files may still be empty here;
    // AddListedFiles fills it afterwards.
    const bool listed =
        options.extra.count(kFilesFromOption) != 0 || options.extra.count(kFolderOption) != 0;
    if (options.files.empty() && !listed) {
        throw UsageError("no FILE given");
    }
    if (!options.files.empty()) {
        options.file = options.files.front();
    }
    options.graphUnitsGiven = graphUnits.has_value();
    // As the open-file screen does: SI readings are charted in SI unless told otherwise.
    options.graphUnits =
        graphUnits.value_or(options.fileUnits == Units::SI ? Units::SI : Units::English);
    return options;
}

// The defaults and ranges in this text are written by hand: keep them in step with the initial
// values in CliOptions and the limits in parseTitleLines.
std::string SharedOptionsUsage() {
    return "options: --format " + FormatKeysText("|", "|") +
           " (default auto: recognised from the file)\n"
           "         --file-units mv|english|si       (default english; plain files and "
           "columns\n"
           "                                          without a unit: GEF-CPT, AGS4 and tables "
           "with\n"
           "                                          units are read in m and MPa)\n"
           "         --graph-units english|si         (default: si when --file-units si or the "
           "file\n"
           "                                          gives its units, else english)\n"
           "         --title-lines N                  (0 to 15, default 10; plain files only)\n"
           "         --every N                        (take every N-th reading: for soundings "
           "of more\n"
           "                                          than 4000 readings)\n"
           "         --depth-from D --depth-to D      (take the readings within these depths, "
           "in the\n"
           "                                          file's depth unit)\n"
           "         --tip-factor F --sleeve-factor F (millivolt files; defaults 50 and 0.5 MPa "
           "per mV)\n"
           "         --help                           (this text)\n"
           "         --                               (ends the options: every argument after it "
           "is a FILE,\n"
           "                                          so a file name may begin with -)\n";
}

}  // namespace strativa
