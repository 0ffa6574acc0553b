// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "ReferencePipeline.h"
#include "engine/classification/methods/ClassificationMethod.h"

namespace strativa::test {
namespace {

// Runs the strativa-cli program on small sounding files written into a temporary folder and checks
// its exit code, standard output and standard error. The parameterised part generates a sounding,
// passes it both to the program and to the Ref functions, and compares the two results float by
// float. The remaining tests fix the exact texts: rows, messages, usage and escaped characters.
// Across them an exit code of 0 means success, 1 a file that cannot be read, converted or
// classified, and 2 a command line that is refused. Each test makes its own TempDir, so none
// depends on the files of another.
const char* const kClassifyHeader = "layer,depth,qc,fs,ratio,U,V,sand,silt,clay";
const char* const kReadingsHeader = "index,depth,qc,fs,ratio";

// The shortest text that reads back to the same float, as std::to_chars writes it.
std::string Shown(float value) {
    // std::to_chars writes no terminating zero, so the end of the text comes from the pointer it
    // returns. The fixed format keeps exponents out: 0.33f gives "0.33".
    char buffer[32];
    return std::string(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
}

// A sounding file: `titleLines` lines of text, then "depth,qc,fs" records written with the
// given decimals, and the readings as the reader takes them from that text.
struct Fixture {
    // Both members describe the same records: the text goes to the program, the readings to the
    // reference functions. A change to one without the other makes the Pipeline comparison
    // meaningless.
    std::string text;
    std::vector<RefReading> readings;
};

// The seed fixes the sequence of std::mt19937, so a failing row fails again on the next run.
// Depths grow by `step` from `firstDepth`: with 0.1 and 0.164, record i = 2 lies at 0.428.
Fixture MakeFixture(int titleLines, int count, double firstDepth, double step, double tipScale,
                    unsigned seed) {
    Fixture fixture;
    for (int i = 0; i < titleLines; ++i) {
        // The title lines hold commas and numbers on purpose: they must be skipped by their count,
        // not because they look unlike data. They end in CR LF, as the records do.
        fixture.text += "Title line " + std::to_string(i + 1) + ", 1 2 3\r\n";
    }
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < count; ++i) {
        // Clays, silts and sands in bands, with a few non-positive tips and negative sleeves
        // that the cleaning replaces.
        const double band = 1.0 + 0.8 * std::sin(i / 25.0);
        // The band runs from 0.2 to 1.8 and the random factor from 0.5 to 1.5, so a tip is 0.1 to
        // 2.7 times tipScale: 6 to 162 for a scale of 60. Records 7, 48, 89 and so on get -0.5
        // instead.
        const double tip = (i % 41 == 7) ? -0.5 : tipScale * band * (0.5 + unit(random));
        // The sleeve is a share of the tip that grows as the band falls: at most 0.045 / 1.0 of it
        // in the middle band, but up to 0.205 where the band is 0.2. A tip of -0.5 makes its
        // sleeve negative too, so such a record tests both replacements at once.
        const double sleeve = (i % 37 == 5) ? -0.01 : tip * (0.005 + 0.04 * unit(random) / band);
        char line[96];
        std::snprintf(line, sizeof line, "%.3f,%.4f,%.5f\r\n", firstDepth + step * i, tip, sleeve);
        fixture.text += line;
        float d = 0, q = 0, s = 0;
        // The readings are scanned back from the printed line, not taken from the doubles above.
        // Printing rounds to 3, 4 and 5 decimals, and the program sees only that rounded text; the
        // unrounded values would differ from its floats.
        std::sscanf(line, "%f,%f,%f", &d, &q, &s);
        // The fourth value, the ratio, is not in the file and starts at 0.
        fixture.readings.push_back({d, q, s, 0});
    }
    return fixture;
}

// Exact values of a row, for the failure message.
std::string Exact(const std::vector<float>& values) {
    std::string text;
    for (const float v : values) {
        char buffer[32];
        // Hexadecimal notation shows every bit of the value, so two floats that differ only in the
        // last bit, and might look alike in a short decimal form, are told apart in the message.
        std::snprintf(buffer, sizeof buffer, " %a", double(v));
        text += buffer;
    }
    return text;
}

// Splits a CSV row into its values after the first column: "3,1.2,30" gives 1.2 and 30. A row
// without a comma gives an empty list, because npos + 1 wraps to 0 and the loop is not entered. An
// empty field counts as 0, since std::strtof finds no number in it.
std::vector<float> ParseRow(const std::string& line) {
    std::vector<float> values;
    std::size_t start = line.find(',') + 1;  // skip the row number
    while (start != 0 && start <= line.size()) {
        const std::size_t end = line.find(',', start);
        // For the last field `end` is npos, which makes the count very large; substr then stops at
        // the end of the line.
        values.push_back(std::strtof(line.substr(start, end - start).c_str(), nullptr));
        // After the last field `start` goes one past line.size() to end the loop. A start equal to
        // line.size() still stands for an empty field after a trailing comma.
        start = end == std::string::npos ? line.size() + 1 : end + 1;
    }
    return values;
}

// The sounding and its settings are given twice: `options` is what the program is told, the other
// members are what the generator and the reference functions are told. Both must say the same, or
// the comparison fails without a fault in the program. The name becomes part of the test's name,
// so it must be unique and use only letters and digits.
struct PipelineCase {
    const char* name;
    RefUnits units;
    std::vector<std::string> options;
    bool englishGraph;
    // Both are 0 in the cases whose file is not in millivolts.
    float tipFactor, sleeveFactor;
    int titleLines;
    double firstDepth, step, tipScale;
};

class Pipeline : public ::testing::TestWithParam<PipelineCase> {};

// Lists and then classifies the same file, and compares each float for equality, without a
// tolerance. This works because the program prints text that reads back to the same float, so any
// difference comes from the calculation, not from the printing.
TEST_P(Pipeline, GivesTheFloatsOfAnIndependentImplementation) {
    const PipelineCase& c = GetParam();
    TempDir dir;
    const Fixture fixture = MakeFixture(c.titleLines, 400, c.firstDepth, c.step, c.tipScale, 11);
    std::vector<std::string> args = c.options;
    args.push_back(dir.Write("sounding.txt", fixture.text));

    // A copy, so the fixture keeps the readings as they stand in the file.
    std::vector<RefReading> readings = fixture.readings;
    // This comes before RefClassify, which needs its result, and before the rows are compared: the
    // listing is checked against `readings` as they stand after this call.
    const bool feet = RefPrepare(readings, c.units, c.englishGraph, c.tipFactor, c.sleeveFactor);
    const std::vector<RefLayer> layers = RefClassify(readings, feet);
    // Guards against a comparison that passes because there is next to nothing to compare.
    ASSERT_GT(layers.size(), 50u);

    // The command goes in front of the options and the file. Only this first argument is exchanged
    // for the second run, so both runs get the same settings.
    args.insert(args.begin(), "readings");
    const CliRun listed = RunCli(dir, args);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.err, "");
    const auto readingLines = Lines(listed.out);
    // One line more than there are readings, for the header; reading i therefore stands in line i
    // + 1.
    ASSERT_EQ(readingLines.size(), readings.size() + 1);
    EXPECT_EQ(readingLines[0], kReadingsHeader);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const auto& r = readings[i];
        const std::vector<float> expected{r.depth, r.tip, r.sleeve, r.ratio};
        const std::vector<float> actual = ParseRow(readingLines[i + 1]);
        ASSERT_EQ(actual, expected)
            << "reading " << i + 1 << ":" << Exact(actual) << " against" << Exact(expected);
    }

    args[0] = "classify";
    const CliRun classified = RunCli(dir, args);
    ASSERT_EQ(classified.exitCode, 0) << classified.err;
    EXPECT_EQ(classified.err, "");
    const auto layerLines = Lines(classified.out);
    ASSERT_EQ(layerLines.size(), layers.size() + 1);
    EXPECT_EQ(layerLines[0], kClassifyHeader);
    for (std::size_t k = 0; k < layers.size(); ++k) {
        // ParseRow drops the first column, so the layer number, counted from 1, is checked here on
        // its own.
        ASSERT_EQ(layerLines[k + 1].substr(0, layerLines[k + 1].find(',')), std::to_string(k + 1));
        const std::vector<float> expected(layers[k].begin(), layers[k].end());
        const std::vector<float> actual = ParseRow(layerLines[k + 1]);
        ASSERT_EQ(actual, expected)
            << "layer " << k + 1 << ":" << Exact(actual) << " against" << Exact(expected);
    }
}

// The cases also fix the defaults. "English" passes no option, yet expects 10 title lines, English
// file units and an English chart. "SI" gives only the file units and expects an SI chart, while
// "Millivolts" expects an English one with the factors 50 and 0.5. Changing a default in the
// program means changing these rows.
INSTANTIATE_TEST_SUITE_P(
    AllUnitSystems, Pipeline,
    ::testing::Values(
        PipelineCase{"English", RefUnits::English, {}, true, 0, 0, 10, 0.1, 0.164, 60},
        PipelineCase{"EnglishToSI",
                     RefUnits::English,
                     {"--graph-units", "si"},
                     false,
                     0,
                     0,
                     10,
                     0.1,
                     0.164,
                     60},
        PipelineCase{"SI",
                     RefUnits::SI,
                     {"--file-units", "si", "--title-lines", "0"},
                     false,
                     0,
                     0,
                     0,
                     0.02,
                     0.05,
                     6},
        PipelineCase{"SIToEnglish",
                     RefUnits::SI,
                     {"--file-units=si", "--graph-units=english", "--title-lines=3"},
                     true,
                     0,
                     0,
                     3,
                     0.02,
                     0.05,
                     6},
        // Millivolt soundings starting deeper than one layer, with default and own factors.
        PipelineCase{"Millivolts",
                     RefUnits::Millivolts,
                     {"--file-units", "mv"},
                     true,
                     50,
                     0.5,
                     10,
                     1.5,
                     0.05,
                     0.12},
        PipelineCase{"MillivoltsToSI",
                     RefUnits::Millivolts,
                     {"--file-units", "mv", "--graph-units", "si", "--tip-factor", "47.5",
                      "--sleeve-factor", "0.45", "--title-lines", "15"},
                     false,
                     47.5f,
                     0.45f,
                     15,
                     1.5,
                     0.05,
                     0.12}),
    [](const auto& info) { return std::string(info.param.name); });

// The three records show the cleaning as well. In the second, the tip -3 becomes 1 and the sleeve
// -0.4 becomes 0, which gives a ratio of 0. In the third, 9 / 30 * 100 would be 30, but the
// listing stops at 20.
TEST(Cli, WritesOneRowPerReadingInTheShortestTextThatReadsBack) {
    TempDir dir;
    const std::string file = dir.Write("s.txt", "0.33,21.9,0.2\n0.49,-3,-0.4\n1.2,30,9\n");
    const CliRun run = RunCli(dir, {"readings", "--title-lines", "0", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each value reads back to the float the reader took ("%.9g" wrote 0.200000003 for 0.2).
    EXPECT_EQ(run.out, std::string(kReadingsHeader) + "\n" + "1," + Shown(0.33f) + "," +
                           Shown(21.9f) + ",0.2," + Shown(0.2f / 21.9f * 100) +
                           "\n2,0.49,1,0,0\n3,1.2,30,9,20\n");
    // Checks the helper itself: if Shown lost digits, the expected row above would be wrong as
    // well.
    EXPECT_EQ(std::strtof(Shown(0.2f / 21.9f * 100).c_str(), nullptr), 0.2f / 21.9f * 100);
}

// --method names a row of the method table; the default is the first, zhang-tumay.
TEST(Cli, ClassifiesWithTheMethodItIsGiven) {
    TempDir dir;
    const std::string file = dir.Write("s.txt", "0.1,10,0.1\n0.5,12,0.2\n1.2,30,0.4\n");
    const CliRun byDefault = RunCli(dir, {"classify", "--title-lines", "0", file});
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err;
    // rfind with position 0 looks for the text only at the very start, so a result of 0 means
    // "begins with". The other tests use the same form.
    EXPECT_EQ(byDefault.out.rfind(std::string(kClassifyHeader) + "\n", 0), 0u);
    // The option is accepted before and after the file, and with its value as a separate argument
    // or behind an equals sign.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"classify", "--method", "zhang-tumay", "--title-lines", "0",
                                   file},
          std::vector<std::string>{"classify", "--title-lines", "0", file,
                                   "--method=zhang-tumay"}}) {
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, byDefault.out);
    }
    // "Tumay1" is a button key in the toolbar test, not a method key of the command line. The file
    // has only 3 lines and no --title-lines is given, so reading it with the default of 10 would
    // end with exit code 1; the 2 shows that the option is refused first.
    const CliRun unknown = RunCli(dir, {"classify", "--method", "Tumay1", file});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(Lines(unknown.err).at(0),
              "strativa-cli: --method needs " + MethodKeys() + ", not 'Tumay1'");
    EXPECT_EQ(unknown.out, "");
    const std::string usage = RunCli(dir, {"--help"}).out;
    EXPECT_NE(usage.find("classify option: --method KEY"), std::string::npos) << usage;
}

TEST(Cli, ReportsAFileItCannotReadOrClassify) {
    TempDir dir;
    const std::string missing = dir.Path("missing.txt");
    const std::string sixFields = dir.Write("six.txt", "1,2,3,4,5,6\n2,2,3,4,5,6\n");
    // One file serves three purposes: it ends within 4 title lines, it is too shallow for two
    // layers, and with 0 title lines it can still be listed.
    const std::string shallow = dir.Write("shallow.txt", "0.05,10,0.1\n0.1,10,0.1\n0.15,10,0.1\n");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"classify", missing},
         "strativa-cli: Could not read data from file: " + missing + ": no such file\n"},
        {{"readings", "--title-lines", "0", sixFields},
         "strativa-cli: Could not read data from file: " + sixFields +
             ": line 1: a record has 3 to 5 values; the first data line has 6\n"},
        {{"readings", "--title-lines", "4", shallow},
         "strativa-cli: Could not read data from file: " + shallow +
             ": the file ends within its 4 title lines; with 0 title lines instead of 4 the "
             "file reads (3 records): check the number of title lines\n"},
        {{"classify", "--title-lines", "0", "--file-units", "si", shallow},
         "strativa-cli: The sounding is too shallow to classify: fewer than two layers: " +
             shallow + "\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, 1) << c.err;
        EXPECT_EQ(run.err, c.err);
        // A failed run leaves standard output empty, without even the header row, so a script that
        // reads it never takes a partial table for a result.
        EXPECT_EQ(run.out, "") << c.err;
    }
    // The shallow sounding can still be listed.
    EXPECT_EQ(RunCli(dir, {"readings", "--title-lines", "0", shallow}).exitCode, 0);
}

TEST(Cli, ReportsAConversionThatDoesNotFitASingleFloat) {
    TempDir dir;
    // 3e38 still fits a float, whose largest value is about 3.4e38, so reading succeeds. Any
    // conversion factor above about 1.13 takes it out of range, which makes the conversion the
    // step that fails.
    const std::string file = dir.Write("huge.txt", "0.1,3e38,1\n0.5,3e38,1\n");
    const CliRun run = RunCli(dir, {"readings", "--title-lines", "0", "--file-units", "si",
                                    "--graph-units", "english", file});
    EXPECT_EQ(run.exitCode, 1);
    // The reader's warning about such a qc comes first, then the one error line.
    const std::vector<std::string> lines = Lines(run.err);
    // Exactly two lines although both records overflow: the error is reported once, not for each
    // reading.
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind("strativa-cli: warning: " + file + ": qc is above 150 MPa", 0), 0u);
    EXPECT_EQ(
        lines[1].rfind("strativa-cli: The readings cannot be converted into the chart units", 0),
        0u)
        << run.err;
    EXPECT_EQ(run.out, "");
}

// The factor options read numbers as the cone factors screen and the data files do: a
// leading plus sign and an exponent are part of the syntax, "inf" and a decimal comma are not.
TEST(Cli, ReadsFactorsInTheProgramsOneNumberSyntax) {
    TempDir dir;
    const std::string file = dir.Write("mv.txt", "0.1,0.2,0.04\n0.5,0.3,0.05\n");
    const CliRun plain = RunCli(dir, {"readings", "--file-units", "mv", "--title-lines", "0",
                                      "--tip-factor", "50", "--sleeve-factor", "0.5", file});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // "+50" and "5e-1" are the 50 and 0.5 of the plain run in another notation, so the two outputs
    // must match byte for byte.
    const CliRun signed_ = RunCli(dir, {"readings", "--file-units", "mv", "--title-lines", "0",
                                        "--tip-factor", "+50", "--sleeve-factor", "5e-1", file});
    ASSERT_EQ(signed_.exitCode, 0) << signed_.err;
    EXPECT_EQ(signed_.out, plain.out);
    // "1e99" is well formed but beyond the range of a float, and gets the same message as text
    // that is no number. These runs leave out --title-lines, which the two-line file would need,
    // so exit code 2 also shows that factors are checked before the file is read.
    for (const char* refused : {"inf", "0,5", "1e99"}) {
        const CliRun run =
            RunCli(dir, {"readings", "--file-units", "mv", "--sleeve-factor", refused, file});
        EXPECT_EQ(run.exitCode, 2) << refused;
        EXPECT_EQ(Lines(run.err).at(0), std::string("strativa-cli: --sleeve-factor needs a number "
                                                    "in MPa per mV, not '") +
                                            refused + "'");
    }
}

TEST(Cli, ExplainsAUsageErrorWithTheUsage) {
    TempDir dir;
    const std::string file = dir.Write("s.txt", "0.1,1,0\n1,1,0\n");
    // Only the first line of standard error differs from case to case; the loop below checks what
    // they share, the usage text that follows it.
    const struct {
        std::vector<std::string> args;
        std::string firstLine;
    } cases[] = {
        {{}, "strativa-cli: no command given"},
        {{"plot", file}, "strativa-cli: unknown command 'plot'"},
        {{"classify"}, "strativa-cli: no FILE given"},
        {{"classify", "--colour", "red", file}, "strativa-cli: unknown option '--colour'"},
        {{"classify", "--file-units", "metric", file},
         "strativa-cli: --file-units needs mv, english or si, not 'metric'"},
        {{"readings", "--graph-units", "mv", file},
         "strativa-cli: --graph-units needs english or si, not 'mv'"},
        {{"readings", "--title-lines", "16", file},
         "strativa-cli: --title-lines needs a whole number from 0 to 15, not '16'"},
        {{"readings", "--title-lines", "2.5", file},
         "strativa-cli: --title-lines needs a whole number from 0 to 15, not '2.5'"},
        {{"readings", "--tip-factor", "fifty", file},
         "strativa-cli: --tip-factor needs a number in MPa per mV, not 'fifty'"},
        {{"readings", file, "--sleeve-factor"}, "strativa-cli: --sleeve-factor needs a value"},
        // A factor of zero or below, refused as the cone factors screen refuses it.
        {{"readings", "--tip-factor", "0", file},
         "strativa-cli: --tip-factor needs a number above zero in MPa per mV, not '0'"},
        {{"readings", "--tip-factor", "-50", file},
         "strativa-cli: --tip-factor needs a number above zero in MPa per mV, not '-50'"},
        {{"classify", "--sleeve-factor=-0", file},
         "strativa-cli: --sleeve-factor needs a number above zero in MPa per mV, not '-0'"},
        {{"report", "--screen", "uv", "--pdf", dir.Path("p.pdf"), "--sleeve-factor", "-0.5", file},
         "strativa-cli: --sleeve-factor needs a number above zero in MPa per mV, not '-0.5'"},
        {{"report", "--screen", "uv", "--pdf", dir.Path("p.pdf"), file, file},
         "strativa-cli: --pdf takes the page of one FILE; the pages of several FILEs are written "
         "with --out-dir DIR"},
        {{"report", "--screen", "uv", "--out-dir", dir.Path(""), "--pdf", dir.Path("p.pdf"), file},
         "strativa-cli: --out-dir names the pages after their files; give it without --pdf and "
         "--png"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.firstLine;
        const auto lines = Lines(run.err);
        ASSERT_GE(lines.size(), 3u) << c.firstLine;
        EXPECT_EQ(lines[0], c.firstLine);
        EXPECT_EQ(lines[1].rfind("usage: strativa-cli classify [options] FILE", 0), 0u);
        EXPECT_EQ(run.out, "") << c.firstLine;
    }
    // Help that was asked for is a success: the usage goes to standard output with exit code 0,
    // and no FILE is needed, though "classify" alone is an error above.
    const CliRun help = RunCli(dir, {"classify", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: strativa-cli classify", 0), 0u);
    EXPECT_EQ(help.err, "");
}

TEST(Cli, RefusesAnOptionWhereAValueShouldBeAndTakesFilesAfterDoubleDash) {
    TempDir dir;
    const std::string file = dir.Write("-s.txt", "0.1,1,0\n1,1,0\n");
    // Each of these command lines must end in option, value, file, because the loop finds the
    // option and the refused value by counting from the end.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "--screen", "uv", "--pdf", dir.Path("p.pdf"),
                                   "--title", "--help", file},
          std::vector<std::string>{"readings", "--title-lines", "--", file},
          std::vector<std::string>{"readings", "--file-units", "-h", file}}) {
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.exitCode, 2) << args[args.size() - 2];
        const std::string option = args[args.size() - 3];
        const std::string value = args[args.size() - 2];
        EXPECT_EQ(Lines(run.err).at(0),
                  "strativa-cli: " + option + " needs a value, not the option '" + value +
                      "' (write " + option + "=" + value + " for a value that begins with -)");
        EXPECT_EQ(run.out, "");
    }
    // The refused report names this path, so a page here would mean that the program had started
    // work before checking its arguments.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("p.pdf")));

    // A negative number is a value; "--name=-text" passes a text that begins with a dash.
    EXPECT_EQ(RunCli(dir, {"readings", "--file-units", "mv", "--depth-from", "-5",
                           "--title-lines=0", "--", file})
                  .exitCode,
              0);
    // A file named "-s.txt" in the working folder: read after "--", an unknown option before.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back right after the two runs
    // and before their results are checked; tests that run later would otherwise start in this
    // folder.
    std::filesystem::current_path(std::filesystem::path(file).parent_path());
    const CliRun listed = RunCli(dir, {"readings", "--title-lines", "0", "--", "-s.txt"});
    const CliRun unknown = RunCli(dir, {"readings", "--title-lines", "0", "-s.txt"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The header and the two records.
    EXPECT_EQ(Lines(listed.out).size(), 3u);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(Lines(unknown.err).at(0), "strativa-cli: unknown option '-s.txt'");
    const std::string usage = RunCli(dir, {"--help"}).out;
    EXPECT_NE(usage.find("--                               (ends the options: every argument "
                         "after it is a FILE,\n"),
              std::string::npos)
        << usage;
}

// classify and readings start without Qt and without loading any shared object: strativa-cli
// is linked statically, C library included, so no dynamic loader runs (a sanitizer build links
// the shared runtimes its sanitizers need, but no Qt either).
TEST(Cli, LoadsNoQtAndNoSharedObject) {
    // ldd writes "not a dynamic executable" to standard error, so that is joined to the output
    // being read. The path is quoted because popen hands the command to a shell.
    FILE* pipe = popen(("ldd " + ShellQuoted(STRATIVA_CLI) + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string libraries;
    char buffer[4096];
    // Reads until nothing more comes, as ldd's output may exceed one buffer, and only then closes
    // the pipe to get the exit status.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        libraries.append(buffer, got);
    }
    const int status = pclose(pipe);
#ifdef STRATIVA_SHARED_CPP_RUNTIME
    ASSERT_EQ(status, 0) << libraries;
    // Finding the C library shows that ldd really listed something; without this, an empty listing
    // would pass the checks for absent libraries below.
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    for (const char* shared : {"libQt", "libqcustomplot"}) {
        EXPECT_EQ(libraries.find(shared), std::string::npos) << shared << " in\n" << libraries;
    }
#else
    // For a static program ldd fails, so here a status other than 0 is the expected result.
    EXPECT_NE(status, 0) << libraries;
    EXPECT_NE(libraries.find("not a dynamic executable"), std::string::npos) << libraries;
#endif
}

// Texts from a file reach the terminal with their control characters shown escaped: an
// escape sequence cannot act on it, a zero byte cannot cut the message, and a header text a
// report fits into the page is named as the file's, not as an option that was never given.
TEST(Cli, MessagesShowControlCharactersEscapedAndNameWhatWasCut) {
    TempDir dir;
    std::string rows;
    for (int i = 1; i <= 200; ++i) {
        // 200 records from 0.05 to 10 m deep with tips from 1.02 to 5 MPa, deep enough for the
        // reports below to draw a page.
        rows += std::to_string(0.05 * i) + " " + std::to_string(1.0 + 0.02 * i) + " 0.04\n";
    }
    const std::string gef = dir.Write(
        "hostile.gef",
        "#GEFID= 1, 1, 0\n#PROJECTNAME= Quay\n#PROJECTID= CPT, P\x1b[31mRED\x1b[0m\n#TESTID= "
        "CPT\xe2\x80\xae-0001-NORTH-"
        "LONG\n#COLUMN= 3\n#COLUMNINFO= 1, m, penetration length, 1\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\n#COLUMNINFO= 3, MPa, sleeve friction, 3\n"
        "#EOH=\n" +
            rows);
    const std::string coned = dir.Write(
        "coned.gef",
        "#GEFID= 1, 1, 0\n#MEASUREMENTTEXT= 4, S10-CFIIP.1721, cone\n#COLUMN= 3\n"
        "#COLUMNINFO= 1, m, penetration length, 1\n#COLUMNINFO= 2, MPa, cone resistance, 2\n"
        "#COLUMNINFO= 3, MPa, sleeve friction, 3\n#EOH=\n" +
            rows);
    // The length is passed because a string built from the pointer alone would stop at the zero
    // byte, the 19th. The 28 bytes reach past it and past the escape that follows.
    const std::string zero =
        dir.Write("zero.txt", std::string("0.1,1.0,0.02\n0.2,a\0b\x1b[2J,0.02\n", 28));
    // No file is written under this name: the message about the missing file is what has to show
    // the name escaped.
    const std::string named = dir.Path("cpt\x1b]0;owned\x07.txt");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string out;  // part of standard output
        std::string err;  // the whole of standard error
    } cases[] = {
        {"a zero byte and an escape in a record",
         {"readings", "--title-lines", "0", zero},
         1,
         "",
         "strativa-cli: Could not read data from file: " + zero +
             ": line 2: value 'a\\x00b\\x1b[2J' is not a number\n"},
        {"an escape in a file name",
         {"classify", named},
         1,
         "",
         "strativa-cli: Could not read data from file: " + dir.Path("cpt\\x1b]0;owned\\x07.txt") +
             ": no such file\n"},
        {"escapes and a bidirectional control in the header, inspected",
         {"inspect", gef},
         0,
         "project number: P\\x1b[31mRED\\x1b[0m\nlocation: CPT\\u202e-0001-NORTH-LONG\n",
         ""},
        {"header texts fitted into the page",
         {"report", "--screen", "uv", "--pdf", dir.Path("page.pdf"), gef},
         0,
         "",
         "strativa-cli: warning: the file's project number (in place of --project-number): "
         "control characters are left out\n"
         "strativa-cli: warning: the file's location (in place of --location) is cut to its "
         "first 15 characters: 'CPT\\u202e-0001-NORTH'\n"},
        {"a cone number the box does not take, left out whole",
         {"report", "--screen", "uv", "--pdf", dir.Path("page.pdf"), coned},
         0,
         "",
         "strativa-cli: warning: the file's cone no (in place of --cone-no) is left out: only "
         "the characters 0123456789.- are taken\n"},
        {"a header text given as an option",
         {"report", "--screen", "uv", "--pdf", dir.Path("page.pdf"), "--location",
          "LOCATION-0001-NORTH", "--project-number", "P", gef},
         0,
         "",
         "strativa-cli: warning: --location is cut to its first 15 characters: "
         "'LOCATION-0001-N'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // An empty c.out is found in any text, so those cases leave standard output open, while
        // standard error must match in full.
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_EQ(run.err, c.err);
        // Looks for the raw escape byte in both streams; the visible text \x1b consists of
        // ordinary characters and does not match.
        EXPECT_EQ((run.out + run.err).find('\x1b'), std::string::npos);
    }
}

}  // namespace
}  // namespace strativa::test
