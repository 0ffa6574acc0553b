// SPDX-License-Identifier: GPL-3.0-or-later
// Where strativa-cli finds its report program: beside itself (the build folder), else in
// ../libexec/strativa/ as an installation lays them out, and a message naming both when neither
// is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRunner.h"

namespace strativa::test {
namespace {

// Runs the given copy of the tool through the shell, drops its standard output and reads standard
// error back from a file in the test's folder. Only the path of the tool is quoted here; args goes
// into the command as it stands, so the caller must quote each path in it.
CliRun runCopy(const TempDir& dir, const std::string& cli, const std::string& args) {
    const std::string errFile = dir.Path("stderr.txt");
    CliRun run;
    const int status = std::system(
        (ShellQuoted(cli) + ' ' + args + " >/dev/null 2>" + ShellQuoted(errFile)).c_str());
    // If the shell itself ends by a signal there is no exit status to read; -1 then matches no
    // real one, as those run from 0 to 255.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream err;
    err << std::ifstream(errFile, std::ios::binary).rdbuf();
    run.err = err.str();
    return run;
}

TEST(ReportPlace, FoundBesideOrInTheInstalledFolderAndOtherwiseNamed) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string sounding = dir.Write("s.txt", "0.1 1.0 0.02\n0.2 1.1 0.02\n0.3 1.2 0.03\n");
    fs::create_directories(dir.Path("bin"));
    const std::string cli = dir.Path("bin/strativa-cli");
    // The copy stands alone in bin, so the report program in the build folder is no longer beside
    // it.
    fs::copy_file(STRATIVA_CLI, cli);
    const std::string args = "report --screen profile --file-units si --title-lines 0 --pdf " +
                             ShellQuoted(dir.Path("page.pdf")) + ' ' + ShellQuoted(sounding);

    const CliRun alone = runCopy(dir, cli, args);
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err, "strativa-cli: Could not find the report program: neither " +
                             dir.Path("bin/strativa-report") + " nor " +
                             dir.Path("libexec/strativa/strativa-report") +
                             " is an executable file\n");
    EXPECT_FALSE(fs::exists(dir.Path("page.pdf")));

    // Only the second place is filled now; bin still holds nothing but the tool, so a page proves
    // that libexec was searched.
    fs::create_directories(dir.Path("libexec/strativa"));
    fs::create_symlink(fs::path(STRATIVA_CLI).parent_path() / "strativa-report",
                       dir.Path("libexec/strativa/strativa-report"));
    const CliRun installed = runCopy(dir, cli, args);
    EXPECT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_TRUE(fs::exists(dir.Path("page.pdf")));
}

}  // namespace
}  // namespace strativa::test
