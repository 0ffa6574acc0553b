// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace strativa::test {

// A scratch directory for fixture files, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "strativa-cli-XXXXXX");
        // mkdtemp replaces the six X characters in place, so it needs the string's own buffer, and
        // path_ is taken only after the call.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports file system errors without throwing, since an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Write(const std::string& name, const std::string& text) const {
        const auto file = path_ / name;
        // Binary mode keeps "\r\n" as given. The temporary stream closes at the end of this
        // statement, so the file is complete before its path is returned; a folder named within
        // the name must exist already.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

struct CliRun {
    // Stays -1 when popen fails; RunCli also sets -1 when the shell did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Within single quotes the shell takes everything literally but the quote itself, so a quote
// closes the string, adds an escaped one and reopens it: it's becomes 'it'\''s'.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs the built tool with the arguments, capturing standard output, standard error and the
// exit status; standard input is the file `input` when one is named.
inline CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args,
                     const std::string& input = "") {
    const std::string errFile = dir.Path("stderr.txt");
    std::string command = ShellQuoted(STRATIVA_CLI);
    for (const auto& arg : args) {
        command += ' ' + ShellQuoted(arg);
    }
    command += " 2>" + ShellQuoted(errFile);
    if (!input.empty()) {
        command += " <" + ShellQuoted(input);
    }
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t got = 0;
    // Reads to the end of the output before pclose; closing the pipe earlier could stop the tool
    // with SIGPIPE.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, got);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream err;
    err << std::ifstream(errFile, std::ios::binary).rdbuf();
    run.err = err.str();
    return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace strativa::test
