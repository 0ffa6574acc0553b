// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommands.h"

#include <algorithm>
#include <cstdio>

#include "cli/FileLists.h"
#include "cli/SoundingPipeline.h"
#include "cli/TerminalText.h"
#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/output/CsvTables.h"

namespace strativa {

namespace {

// Holds the table of commands and everything derived from it: the usage text, the check of a whole
// command line, and the printing of errors and warnings. The parser and the usage both read
// CliCommandTable, so an option added there is accepted and documented at once. ParseCommandLine
// looks up the command, lets ParseCliOptions split the rest by that command's options, adds the
// listed FILEs, and then applies the rules that join several options. Those rules must come last,
// because some of them depend on the final number of FILEs.
const ExtraOption kTableOutDir{
    "--out-dir", "DIR",
    "write one CSV per FILE into DIR, named after it (x.txt gives DIR/x.csv); without it "
    "several FILEs give one CSV with a leading column file"};

// The options that name FILEs in bulk (FileLists.h).
const std::vector<ExtraOption> kListOptions{
    {kFilesFromOption, "LIST",
     "also take the FILEs named in LIST (- for standard input), one a line"},
    {kNullOption, "", "the names in the --files-from LIST are ended by NUL bytes, not lines"},
    {kFolderOption, "DIR",
     "also take every sounding file directly in DIR (named *.gef, *.txt, ... as the file "
     "dialog shows them), in byte order of the names"},
};

// Takes the options by value and appends the list options to that copy, so in the usage they
// follow the command's own options.
std::vector<ExtraOption> withLists(std::vector<ExtraOption> options) {
    options.insert(options.end(), kListOptions.begin(), kListOptions.end());
    return options;
}

// Not used by report, whose own --location also fills a text of the page header.
const ExtraOption kAgsLocation{"--location", "ID",
                               "AGS4: the location to load (default the first)"};

// The --method option and the tables of the methods, from the method table.
ExtraOption methodOption() {
    // The default named in the help is the first entry of the method table, so reordering that
    // table changes this text. The table must not be empty, since front() is called on it.
    return {"--method", "KEY",
            "the classification method: " + MethodKeys() + " (default " +
                std::string(ClassificationMethods().front().key) + ")"};
}

// Describes the CSV of each method in turn, with the column names taken from ResultsCsvHeader, so
// this text follows a change of the columns by itself.
std::string classifySynopsis() {
    std::string text = "[options] FILE...";
    bool first = true;
    for (const ClassificationMethod& method : ClassificationMethods()) {
        std::string header = ResultsCsvHeader(method.columns, method.tableRows);
        // The header's last character is dropped so that the method's key can follow on the same
        // line. pop_back needs a header that is not empty.
        header.pop_back();
        // The first method continues the line that holds "[options] FILE..."; each later one
        // starts an indented line of its own.
        text += first ? "    " : "\n                     ";
        text += method.tableRows == ColumnScope::Layer ? "one CSV row per layer:  "
                                                       : "one CSV row per reading: ";
        text += header;
        // With a single method there is nothing to tell apart, and its key is left out.
        if (ClassificationMethods().size() > 1) {
            text += " (" + std::string(method.key) + ")";
        }
        first = false;
    }
    return text;
}

std::vector<ExtraOption> classifyOptions() {
    std::vector<ExtraOption> options = withLists({kTableOutDir, kAgsLocation, methodOption()});
    const std::vector<ExtraOption>& choices = MethodChoiceOptions();
    options.insert(options.end(), choices.begin(), choices.end());
    return options;
}

// --list, --section and --pdf each choose what the command writes. The parser accepts them in any
// combination; ParseCommandLine then insists on exactly one.
std::vector<ExtraOption> siteOptions() {
    std::vector<ExtraOption> options = withLists({
        {"--list", "", "write the site table: one row per sounding (an AGS4 location is one)"},
        {"--section", "",
         "write the soundings projected onto the section line, by distance along it"},
        {"--pdf", "OUT",
         "write the pages of the map and the section (the method's bands, qc beside) to this "
         "PDF file; a long line runs over several pages"},
        {"--method", "KEY",
         "the bands of the section on the pages: " + MethodKeys() +
             " (zhang-tumay: sand, silt and clay; robertson: the soil behaviour type zone, "
             "needs the water table; default " +
             std::string(ClassificationMethods().front().key) + ")"},
        {"--line", "X1,Y1,X2,Y2[,...]",
         "the section line as a polyline in the site's coordinates (default: the "
         "least-squares line through the placed soundings)"},
        {"--band", "W",
         "project only the soundings within a band W m wide about the line (W/2 either "
         "side; default: every placed sounding)"},
    });
    const std::vector<ExtraOption>& choices = MethodChoiceOptions();
    options.insert(options.end(), choices.begin(), choices.end());
    return options;
}

// The caller has already passed its options through withLists, so the choices of the methods end
// up after the list options in the usage.
std::vector<ExtraOption> reportOptions(std::vector<ExtraOption> options) {
    const std::vector<ExtraOption>& choices = MethodChoiceOptions();
    options.insert(options.end(), choices.begin(), choices.end());
    return options;
}

}  // namespace

const std::vector<CliCommand>& CliCommandTable() {
    // Built on the first call and kept until the program ends, so the returned reference, and
    // iterators into the table, stay valid.
    static const std::vector<CliCommand> commands{
        {"classify", classifySynopsis(), classifyOptions()},
        {"readings", "[options] FILE...    one CSV row per reading: index,depth,qc,fs,ratio",
         withLists({kTableOutDir, kAgsLocation})},
        {"inspect",
         "[options] FILE       what was recognised in the file, without classifying: format, "
         "columns\n"
         "                     and units, records, records left out, locations, header values, "
         "warnings",
         {kAgsLocation}},
        {"report",
         "--screen profile|classification|uv|sbt|all --pdf OUT [--png OUT] [project texts] "
         "[options] FILE    the printed page of a result screen, or all of them\n"
         "       strativa-cli report --screen profile|classification|uv|sbt|all --out-dir DIR "
         "[project texts] [options] FILE...",
         reportOptions(withLists({
             {"--screen", "NAME",
              "profile, classification, uv or sbt (soil behaviour type): the screen whose page "
              "is written; all: the pages in that order in one PDF, sbt when a water table is "
              "known (no --png)"},
             {"--pdf", "OUT", "write the printed page to this PDF file (one FILE)"},
             {"--out-dir", "DIR",
              "write each FILE's page into DIR, named after it: x.txt gives DIR/x.pdf"},
             {"--png", "OUT", "also render the page into this PNG image"},
             {"--project-number", "TEXT", "project number of the page header"},
             {"--title", "TEXT", "project title"},
             {"--location", "TEXT", "location/number; for an AGS4 file also the location loaded"},
             {"--gwt", "TEXT", "ground water table"},
             {"--cone-no", "TEXT", "cone number"},
             {"--date", "TEXT", "date/time"},
         }))},
        {"site",
         "--list|--section|--pdf OUT [--method KEY] [--line X1,Y1,X2,Y2[,...]] [--band W] "
         "[options] FILE...\n"
         "                     the soundings of a site: --list one CSV row per sounding:\n"
         "                     name,file,format,x,y,crs,surface_level,depth_from,depth_to,"
         "readings,u2,warnings;\n"
         "                     --section one row per sounding on the section line:\n"
         "                     name,file,distance,offset,top_elevation,bottom_elevation "
         "(or _depth)",
         siteOptions()},
    };
    return commands;
}

std::string CliUsage() {
    std::string text;
    for (const CliCommand& command : CliCommandTable()) {
        // The text is empty only before the first command. The other lines get seven spaces, the
        // width of "usage: ", so that the program names line up.
        text += text.empty() ? "usage: " : "       ";
        text += "strativa-cli " + command.name + ' ' + command.synopsis + '\n';
    }
    text += "       strativa-cli --version    the program's name and version\n";
    text += SharedOptionsUsage();
    // A second pass over the table, so that the commands' own options come after the shared ones.
    // An option that several commands accept, such as --out-dir, is listed once for each of them.
    for (const CliCommand& command : CliCommandTable()) {
        for (const ExtraOption& option : command.options) {
            std::string left = option.name;
            if (!option.valueName.empty()) {
                left += ' ' + option.valueName;
            }
            // Pads the left column to 33 characters but keeps at least one space before the help.
            // "--out-dir DIR" has 13 characters and grows to 33; a text of 40 would become 41.
            // Because of the max, resize never cuts the name short.
            left.resize(std::max<std::size_t>(left.size() + 1, 33), ' ');
            text += command.name + " option: " + left + option.help + '\n';
        }
    }
    return text;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Must come before the lookup, which reads args[0].
    if (args.empty()) {
        throw UsageError("no command given");
    }
    const auto& commands = CliCommandTable();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CliCommand& c) { return c.name == args[0]; });
    if (command == commands.end()) {
        // "help", or a request for the usage after a command the tool does not know.
        const auto optionsEnd = std::find(args.begin(), args.end(), "--");
        // The search stops at "--", since what follows it is a FILE: "foo --help" asks for the
        // usage, while "foo -- --help" is an unknown command. A bare "--help" is found too,
        // because the search starts at the first argument.
        if (args[0] == "help" || std::find(args.begin(), optionsEnd, "--help") != optionsEnd ||
            std::find(args.begin(), optionsEnd, "-h") != optionsEnd) {
            line.help = true;
            return line;
        }
        throw UsageError("unknown command '" + args[0] + "'");
    }
    line.command = command->name;
    line.options = ParseCliOptions({args.begin() + 1, args.end()}, command->options);
    line.help = line.options.help;
    // After --help the options are incomplete, as the parser stops there. Skipping the lists also
    // means that a request for help never waits for names on standard input.
    if (!line.help) {
        if (const auto failure = AddListedFiles(line.options)) {
            throw UsageError(*failure);
        }
    }
    // FindMethod gives null for a key it does not know, and the error then names the keys that
    // exist. Without --method nothing is checked here.
    if (const auto method = line.options.extra.find("--method");
        method != line.options.extra.end() && FindMethod(method->second) == nullptr) {
        throw UsageError("--method needs " + MethodKeys() + ", not '" + method->second + "'");
    }
    MethodChoicesOf(line.options);  // refuses a value that is no number or out of range
    U2ColumnOf(line.options);
    if (line.command == "report" && !line.help) {
        const bool outDir = line.options.extra.count("--out-dir") != 0;
        if (outDir &&
            (line.options.extra.count("--pdf") != 0 || line.options.extra.count("--png") != 0)) {
            throw UsageError(
                "--out-dir names the pages after their files; give it without --pdf "
                "and --png");
        }
        // Counted after the lists were added, so --folder with a single sounding in it still goes
        // with --pdf, while two FILEs from any source need --out-dir.
        if (!outDir && line.options.files.size() > 1) {
            throw UsageError(
                "--pdf takes the page of one FILE; the pages of several FILEs are "
                "written with --out-dir DIR");
        }
    }
    // Each count is 0 or 1, since the map holds a name once even if it was repeated. None given
    // adds up to 0 and --list with --pdf to 2, and both are refused.
    if (line.command == "site" && !line.help &&
        line.options.extra.count("--list") + line.options.extra.count("--section") +
                line.options.extra.count("--pdf") !=
            1) {
        throw UsageError("site needs one of --list, --section and --pdf OUT");
    }
    return line;
}

void PrintError(const std::string& line) {
    // The newline is added after TerminalText, so it is the one line break that is not escaped.
    const std::string shown = "strativa-cli: " + TerminalText(line) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

void PrintWarning(const std::string& line) {
    const std::string shown = "strativa-cli: warning: " + TerminalText(line) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

// Returning the status lets a command end with "return UsageFailure(...)", as inspect does. The
// usage does not go through TerminalText, since its line breaks must stay.
int UsageFailure(const std::string& line) {
    PrintError(line);
    std::fputs(CliUsage().c_str(), stderr);
    return kExitUsage;
}

}  // namespace strativa
