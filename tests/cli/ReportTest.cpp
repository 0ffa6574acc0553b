// SPDX-License-Identifier: GPL-3.0-or-later
// strativa-cli report: the printed page of each result screen as a PDF (and a PNG), and
// its exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace strativa::test {
namespace {

// Output of a shell command (pdfinfo, pdftotext).
std::string shell(const std::string& command) {
    // The program's standard error is not captured here. When the pipe cannot be opened the result
    // is an empty string, so a caller's text search fails with a test message instead of a crash.
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    std::size_t got = 0;
    // A zero count ends the loop at end of output. Only the bytes just read are appended, because
    // the buffer has no terminating null and the last block is usually shorter than 4096.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    // Waits for the program to end. Its exit status is not looked at, so a tool that is not
    // installed shows up only as empty text in the checks of the caller.
    pclose(pipe);
    return output;
}

// An SI sounding of 200 readings down to 10 m, without title lines.
std::string siSounding() {
    std::ostringstream out;
    for (int i = 1; i <= 200; ++i) {
        // Two layers with the change between 5.00 m and 5.05 m: readings 1 to 100 rise from 0.71
        // to 1.70, and from reading 101 on the value swings by at most 0.4 around 9.0. The
        // friction steps from 0.03 to 0.05 at the same reading.
        const double qc = i > 100 ? 9.0 + 0.4 * std::sin(0.3 * i) : 0.7 + 0.01 * i;
        out << 0.05 * i << ' ' << qc << ' ' << (i > 100 ? 0.05 : 0.03) << '\n';
    }
    return out.str();
}

std::vector<std::string> reportArgs(const std::string& screen, const std::string& pdf,
                                    const std::string& file) {
    // The command word stays first and the file last, since the tests insert further options at
    // begin() + 1. SI units and zero title lines describe the text of siSounding(), and the tests
    // look for the header values given here on the page.
    return {"report",       "--screen", screen,          "--pdf",      pdf,
            "--file-units", "si",       "--title-lines", "0",          "--project-number",
            "P-77",         "--title",  "Quay wall",     "--location", "CPT 3",
            "--gwt",        "1.2m",     "--cone-no",     "10-9",       "--date",
            "2024-05-01",   file};
}

TEST(Report, WritesThePrintedPageOfEachScreen) {
    TempDir dir;
    const std::string file = dir.Write("sounding.txt", siSounding());
    for (const std::string screen : {"profile", "classification", "uv"}) {
        SCOPED_TRACE(screen);
        const std::string pdf = dir.Path(screen + ".pdf");
        const std::string png = dir.Path(screen + ".png");
        auto args = reportArgs(screen, pdf, file);
        // The option and its value go in right after the command word, as a pair, so the rest of
        // the list keeps its order.
        args.insert(args.begin() + 1, {"--png", png});
        const CliRun run = RunCli(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string info = shell("pdfinfo " + ShellQuoted(pdf));
        // The blanks are part of the match: pdfinfo pads its labels to a fixed column, so the
        // number must be searched for with the same padding.
        EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
        // The final dash sends the text to standard output, where shell() can read it.
        const std::string text = shell("pdftotext -layout " + ShellQuoted(pdf) + " -");
        for (const char* expected :
             {"P-77", "Title: Quay wall", "CPT 3", "GWT: 1.2m", "Cone No: 10-9", "2024-05-01"}) {
            EXPECT_NE(text.find(expected), std::string::npos) << expected << '\n' << text;
        }
        ASSERT_TRUE(std::filesystem::exists(png));
        // Existence alone would also accept an empty picture file, so a minimum size is asked for
        // as well.
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
    }
}

// The project's GWT of 1.2 m is a water table, so the soil behaviour type page comes fourth.
TEST(Report, ScreenAllWritesThePagesInOrder) {
    TempDir dir;
    const std::string file = dir.Write("levee.txt", siSounding());
    const std::string pdf = dir.Path("all.pdf");
    const CliRun run = RunCli(dir, reportArgs("all", pdf, file));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string info = shell("pdfinfo " + ShellQuoted(pdf));
    EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
    // pdfinfo gives the page size in points; A4 is 595 by 842, so the larger number comes first on
    // a landscape page.
    EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;  // landscape
    const char* titles[] = {"Tip Resistance", "Probability of Soil Types",
                            "Soil Classification Index U",
                            "Normalised Soil Behaviour Type (Qtn - Fr)"};
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        // The same number for first and last page extracts just that page, so a right title on the
        // wrong page fails. Pages count from 1 and the array from 0, hence page - 1 below.
        const std::string text = shell("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                       std::to_string(page) + " " + ShellQuoted(pdf) + " -");
        EXPECT_NE(text.find(titles[page - 1]), std::string::npos) << text;
        // The header shows the bare file name, although the command was given the full path.
        EXPECT_NE(text.find("File: levee.txt"), std::string::npos) << text;
        EXPECT_NE(text.find("Chart units: m, MPa"), std::string::npos) << text;
        EXPECT_NE(text.find("Title: Quay wall"), std::string::npos) << text;
    }
    // One page only goes into a PNG.
    auto withPng = reportArgs("all", dir.Path("again.pdf"), file);
    withPng.insert(withPng.begin() + 1, {"--png", dir.Path("all.png")});
    // Asking for a PNG of all pages is a usage error, so the exit code is 2 and not the 1 of a
    // failed run.
    EXPECT_EQ(RunCli(dir, withPng).exitCode, 2);
}

std::string fileBytes(const std::string& path) {
    std::ostringstream text;
    // Binary mode keeps the bytes as they are, which the comparisons need. A file that cannot be
    // opened yields an empty string.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Sets an environment variable for one scope (nullptr: unset), then puts it back.
class ScopedEnvironment {
  public:
    // Only the pointer to the name is kept, so the name must outlive the object; the tests pass
    // string literals.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the text that getenv points to.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Locals are destroyed in reverse order, so two objects for the same variable unwind rightly:
    // the inner one puts back the outer one's value, then the outer one puts back the original.
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    // Without a value the variable was not set at all, which differs from being set to an empty
    // string and is restored by unsetting it.
    std::optional<std::string> old_;
};

TEST(Report, TheSameInputGivesTheSameBytesWithSourceDateEpoch) {
    TempDir dir;
    const std::string file = dir.Write("sounding.txt", siSounding());
    const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1700000000");
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    std::vector<std::string> pdfs, pngs;
    // The two runs write under different names, so equal bytes also show that the output name does
    // not get into the files.
    for (const std::string run : {"1", "2"}) {
        auto args = reportArgs("classification", dir.Path(run + ".pdf"), file);
        args.insert(args.begin() + 1, {"--png", dir.Path(run + ".png")});
        const CliRun result = RunCli(dir, args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Nothing on standard error, not even Qt's note about XDG_RUNTIME_DIR.
        EXPECT_EQ(result.err, "");
        pdfs.push_back(fileBytes(dir.Path(run + ".pdf")));
        pngs.push_back(fileBytes(dir.Path(run + ".png")));
    }
    // Compared inside EXPECT_TRUE so that a difference does not print two whole binary files into
    // the test log.
    EXPECT_TRUE(pdfs[0] == pdfs[1]);
    EXPECT_TRUE(pngs[0] == pngs[1]);
    // 1700000000 seconds after the start of 1970 is 14 November 2023, 22:13:20 UTC. pdfinfo must
    // read the same moment from the file below.
    EXPECT_NE(pdfs[0].find("/CreationDate (D:20231114221320Z)"), std::string::npos);
    const std::string info = shell("pdfinfo " + ShellQuoted(dir.Path("1.pdf")));
    EXPECT_NE(info.find("Nov 14 22:13:20 2023 UTC"), std::string::npos) << info;

    // Hides the valid value set above until the end of the test. Text that is not a number must be
    // refused as a usage error, with the variable named in the message.
    const ScopedEnvironment bad("SOURCE_DATE_EPOCH", "yesterday");
    const CliRun refused = RunCli(dir, reportArgs("uv", dir.Path("3.pdf"), file));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("SOURCE_DATE_EPOCH"), std::string::npos) << refused.err;
}

// With SOURCE_DATE_EPOCH the bytes depend on nothing of the environment: not the time zone
// (the creation date is written in UTC), not the locale (the axis numbers and header values
// keep a point as decimal mark). The German locale is there where the test dependencies are
// installed; without it that row is passed over.
TEST(Report, TheBytesDoNotDependOnTheTimeZoneOrTheLocale) {
    TempDir dir;
    // A header ground water level goes through the C library's number text on its way to
    // the page.
    const std::string file = dir.Write(
        "sounding.gef",
        "#GEFID= 1, 1, 0\n#COLUMN= 3\n#COLUMNINFO= 1, m, penetration length, 1\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\n#COLUMNINFO= 3, MPa, sleeve friction, 3\n"
        "#MEASUREMENTVAR= 14, 1.25, m, water level\n#EOH=\n" +
            [] {
                std::string rows;
                for (int i = 1; i <= 200; ++i) {
                    // std::to_string follows the numeric locale of this process, so the rows have
                    // decimal points only while that is "C".
                    rows +=
                        std::to_string(0.05 * i) + " " + std::to_string(1.0 + 0.02 * i) + " 0.04\n";
                }
                return rows;
            }());
    const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1700000000");
    // This call only finds out whether the locale is installed: setlocale returns null if it is
    // not. The next line sets "C" again, so that number text made in this process keeps its point.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, "C");
    // A null entry unsets the variable. LC_ALL overrides LANG, so the last row leaves LC_ALL unset
    // for LANG to take effect. The first row needs no German locale and is thus never skipped,
    // which makes it the reference for the others.
    const struct {
        const char* tz;
        const char* lcAll;
        const char* lang;
    } environments[] = {
        {"UTC", "C", nullptr},
        {"Asia/Tokyo", "C", nullptr},
        {"America/St_Johns", nullptr, nullptr},
        {"UTC", "de_DE.UTF-8", nullptr},
        {"Asia/Tokyo", nullptr, "de_DE.UTF-8"},
    };
    std::string pdf0, png0;
    for (const auto& e : environments) {
        const std::string name =
            std::string(e.tz) + " " + (e.lcAll ? e.lcAll : "-") + " " + (e.lang ? e.lang : "-");
        SCOPED_TRACE(name);
        if (!german && ((e.lcAll && std::string(e.lcAll) != "C") || e.lang)) {
            std::cout << "skipped (no de_DE.UTF-8 locale here): " << name << '\n';
            continue;
        }
        // These last for one turn of the loop; their destructors restore the old values on every
        // way out of it, including the continue below.
        const ScopedEnvironment tz("TZ", e.tz);
        const ScopedEnvironment lcAll("LC_ALL", e.lcAll);
        const ScopedEnvironment lang("LANG", e.lang);
        auto args = reportArgs("classification", dir.Path("page.pdf"), file);
        args.insert(args.begin() + 1, {"--png", dir.Path("page.png")});
        // The water level from the file's header, not the option.
        args.erase(std::find(args.begin(), args.end(), "--gwt"),
                   std::next(std::find(args.begin(), args.end(), "--gwt"), 2));
        // Takes out the option together with its value, hence the step of 2. The #COLUMNINFO lines
        // of this file already state m and MPa.
        args.erase(std::find(args.begin(), args.end(), "--file-units"),
                   std::next(std::find(args.begin(), args.end(), "--file-units"), 2));
        const CliRun result = RunCli(dir, args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string pdf = fileBytes(dir.Path("page.pdf"));
        const std::string png = fileBytes(dir.Path("page.png"));
        // An empty pdf0 marks the first run. Its files become the reference, and only there are
        // the date and water level checked, since the later runs must match it byte for byte.
        if (pdf0.empty()) {
            pdf0 = pdf;
            png0 = png;
            EXPECT_NE(pdf.find("/CreationDate (D:20231114221320Z)"), std::string::npos);
            const std::string text = shell("pdftotext " + ShellQuoted(dir.Path("page.pdf")) + " -");
            // 1.25 can only come from the file's header, as the removed option said 1.2m.
            EXPECT_NE(text.find("GWT: 1.25"), std::string::npos) << text;
            continue;
        }
        EXPECT_TRUE(pdf == pdf0);
        EXPECT_TRUE(png == png0);
    }
}

TEST(Report, HeaderTextsGetTheScreensLimitsWithAWarning) {
    TempDir dir;
    const std::string file = dir.Write("sounding.txt", siSounding());
    const std::string pdf = dir.Path("page.pdf");
    // 52 characters long, so the limit of 40 cuts it within a word: the kept text ends in "the
    // long eas".
    const std::string title = "Harbour quay wall, berth 4, the long eastern section";
    const CliRun run = RunCli(
        dir, {"report", "--screen", "uv", "--pdf", pdf, "--file-units", "si", "--title-lines", "0",
              "--title", title, "--cone-no", "C10-118", "--location", "CPT\t7\x01", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole list is compared, so an additional warning fails too. The location's warning comes
    // before the cone number's although the options were given the other way round.
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  "strativa-cli: warning: --title is cut to its first 40 characters: '" +
                      title.substr(0, 40) + "'",
                  "strativa-cli: warning: --location: control characters are left out",
                  "strativa-cli: warning: --cone-no: only the characters 0123456789.- are kept"}));
    const std::string text = shell("pdftotext -layout " + ShellQuoted(pdf) + " -");
    EXPECT_NE(text.find("Title: " + title.substr(0, 40)), std::string::npos) << text;
    // One character more than the limit must not be found, which proves that the title was really
    // cut on the page and not just reported as cut.
    EXPECT_EQ(text.find(title.substr(0, 41)), std::string::npos) << text;
    EXPECT_NE(text.find("CPT7"), std::string::npos) << text;
    EXPECT_NE(text.find("Cone No: 10-118"), std::string::npos) << text;
}

TEST(Report, FailuresAndUsageErrorsHaveTheirExitCodes) {
    TempDir dir;
    const std::string file = dir.Write("sounding.txt", siSounding());
    const std::string shallow = dir.Write("shallow.txt", "0.05 1.0 0.02\n0.10 1.1 0.02\n");
    const std::string pdf = dir.Path("page.pdf");

    // The command line is valid but the sounding ends at 0.10 m, so this is a failure with code 1,
    // and no PDF may be left behind.
    CliRun run = RunCli(dir, reportArgs("uv", pdf, shallow));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("too shallow"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));

    run = RunCli(dir, reportArgs("profile", pdf, dir.Path("missing.txt")));
    EXPECT_EQ(run.exitCode, 1) << run.err;

    // The sounding is good here, but the folder for the PDF does not exist: output that cannot be
    // written is also code 1.
    run = RunCli(dir, reportArgs("profile", dir.Path("no-such-dir/page.pdf"), file));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_FALSE(run.err.empty());

    // Usage errors have code 2: no screen, an unknown screen, and no output file.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "--pdf", pdf, file},
          std::vector<std::string>{"report", "--screen", "map", "--pdf", pdf, file},
          std::vector<std::string>{"report", "--screen", "uv", file}}) {
        EXPECT_EQ(RunCli(dir, args).exitCode, 2) << args[1] << ' ' << args[2];
    }
}

}  // namespace
}  // namespace strativa::test
