// SPDX-License-Identifier: GPL-3.0-or-later
// Time and peak memory (VmHWM) of reading large and hostile BRO-XML files, each case in a
// process of its own since a peak never goes down:
//
//   bro_xml_probe                 runs every case below and prints a table
//   bro_xml_probe big MB          a BRO-XML CPT of about MB megabytes of readings, loaded with
//                                 every n-th reading so that 4000 are kept
//   bro_xml_probe whole MB        the same file loaded whole: refused for its length
//   bro_xml_probe bomb            a file whose entities would expand to a billion characters
//
// Each case prints: file size in bytes, seconds, peak KiB and the first line of the outcome.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/reading/LoadSounding.h"
#include "engine/reading/formats/FormatReaders.h"

namespace strativa {
namespace {

// Reads the kernel's own record of this process's peak resident memory from /proc. The value
// starts after the 6 characters of "VmHWM:"; strtol skips the blanks before the number and stops
// at the unit behind it. Where the file or the entry is absent, the result is -1.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The process id keeps the files of cases started by RunAll apart, since each of them runs in its
// own process.
std::string scratch(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("strativa-bro-probe-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Records as the registry writes them: 25 values, most of them void.
std::size_t WriteBigFile(const std::string& path, std::size_t megabytes) {
    // The records go out one at a time through the stream instead of being gathered in a string,
    // so writing 100 MB adds little to the peak that RunCase measures in this same process.
    std::ofstream out(path, std::ios::binary);
    // The separators declared here must match the record format below: "." in decimals, ","
    // between values and ";" after each record.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<dispatchDataResponse xmlns=\"http://www.broservices.nl/xsd/dscpt/1.1\" "
           "xmlns:c=\"http://www.broservices.nl/xsd/cptcommon/1.1\" "
           "xmlns:b=\"http://www.broservices.nl/xsd/brocommon/3.0\" "
           "xmlns:swe=\"http://www.opengis.net/swe/2.0\"><dispatchDocument><CPT_O>"
           "<b:broId>CPT000000000001</b:broId><conePenetrometerSurvey>"
           "<c:conePenetrationTest><c:cptResult><swe:encoding><swe:TextEncoding "
           "decimalSeparator=\".\" tokenSeparator=\",\" blockSeparator=\";\"/></swe:encoding>"
           "<c:values>";
    const std::size_t target = megabytes * 1000 * 1000;
    // Counts the bytes of the records alone. The file ends up larger than the target by the XML
    // around them and by at most part of the last record; a target of 0 writes no records.
    std::size_t written = 0;
    char record[256];
    for (long i = 1; written < target; ++i) {
        const double depth = 0.01 * static_cast<double>(i);
        const int n = std::snprintf(
            record, sizeof record,
            "%.3f,%.3f,%.1f,%.3f,-999999,-999999,-999999,-999999,-999999,-999999,-999999,0,0,"
            "-999999,-999999,0,-999999,-999999,%.3f,-999999,-999999,-999999,%.3f,-999999,%.1f;",
            depth, depth, 0.5 * static_cast<double>(i), 1.0 + static_cast<double>(i % 97) / 10.0,
            0.01 + static_cast<double>(i % 13) / 1000.0, static_cast<double>(i % 7) / 100.0, 1.2);
        out.write(record, n);
        written += static_cast<std::size_t>(n);
    }
    out << "</c:values></c:cptResult></c:conePenetrationTest><c:parameters>";
    // Marks each column as present. This block follows the values, so a reader going from front to
    // back meets the records before it learns which columns they hold.
    for (const std::string_view name : kBroXmlColumns) {
        out << "<c:" << name << ">ja</c:" << name << ">";
    }
    out << "</c:parameters></conePenetrometerSurvey></CPT_O></dispatchDocument>"
           "</dispatchDataResponse>\n";
    // Closing flushes the stream's buffer; without it file_size could miss the last bytes.
    out.close();
    return std::filesystem::file_size(path);
}

// Nine levels of entities, each naming the one below ten times: lol1 stands for 10 copies of
// "lol", lol2 for 100 and lol9 for 10^9 copies, 3 x 10^9 characters, from a file of less than 1
// KB.
std::size_t WriteBomb(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        out << "<!ENTITY lol" << i << " \"";
        for (int j = 0; j < 10; ++j) {
            // The first level refers to the plain "lol", so its suffix is empty; level 2 refers to
            // lol1, and so on.
            out << "&lol" << (i == 1 ? std::string() : std::to_string(i - 1)) << ";";
        }
        out << "\">\n";
    }
    out << "]>\n<lolz>&lol9;</lolz>\n";
    out.close();
    return std::filesystem::file_size(path);
}

// Writes the file, reads it under the clock and prints one line for RunAll to parse. A name other
// than "bomb" gets the large file, and the size is ignored for "bomb". A refusal is a result like
// any other here, so the exit code is 0 either way.
int RunCase(const std::string& which, std::size_t megabytes) {
    const std::string path = scratch(which.c_str());
    const std::size_t size = which == "bomb" ? WriteBomb(path) : WriteBigFile(path, megabytes);
    // Taken after the file is written, so that the cost of writing it can be told from the cost of
    // reading it.
    const long before = PeakKiB();
    LoadOptions options;
    if (which == "big") {
        // Estimates the number of records at about 170 bytes each and picks a step that brings
        // them under 4000. For 100 MB: 100,000,000 / 170 = 588,235 records, / 3999 = 147, + 1 =
        // 148, and 588,235 / 148 is about 3975 readings.
        options.longSounding.everyNth = static_cast<int>(megabytes * 1000 * 1000 / 170 / 3999 + 1);
    }
    const auto start = std::chrono::steady_clock::now();
    const LoadOutcome outcome = ReadSounding(path, options, nullptr);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(path);
    std::string text = outcome.succeeded() ? outcome.summary : "refused: " + outcome.detail;
    // The cut keeps the printed line well within the 512-character buffer in which RunAll receives
    // it.
    if (text.size() > 110) {
        text = text.substr(0, 110) + "...";
    }
    // RunAll scans these fields in this order, so the two formats must change together.
    std::printf("%zu %.3f %ld %ld %s\n", size, seconds, before, PeakKiB(), text.c_str());
    return 0;
}

int RunAll(const char* self) {
    std::printf("| case | file size | time | peak memory (before the read) | outcome |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const std::string& which :
         {std::string("big"), std::string("whole"), std::string("bomb")}) {
        // The child gets a case name as its argument, so its main goes to RunCase and does not
        // start the table again.
        const std::string command = std::string(self) + " " + which + " 100";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        char line[512] = {};
        if (pipe == nullptr || std::fgets(line, sizeof line, pipe) == nullptr) {
            std::printf("| %s | failed to run |\n", which.c_str());
            continue;
        }
        ::pclose(pipe);
        std::size_t size = 0;
        double seconds = 0;
        long before = 0;
        long peak = 0;
        int used = 0;
        // %n stores how many characters were consumed, and the blank before it skips the gap, so
        // `used` is where the outcome text begins. If the numbers do not parse, it stays 0 and the
        // whole line is shown as the outcome.
        std::sscanf(line, "%zu %lf %ld %ld %n", &size, &seconds, &before, &peak, &used);
        std::string outcome(line + used);
        // fgets keeps the line end, which would break the table row in two.
        while (!outcome.empty() && outcome.back() == '\n') {
            outcome.pop_back();
        }
        // File sizes are in decimal megabytes, as WriteBigFile counts them; memory goes from KiB
        // to MiB by 1024.
        std::printf("| %s | %.1f MB | %.3f s | %.1f MiB (%.1f MiB) | %s |\n", which.c_str(),
                    static_cast<double>(size) / 1e6, seconds, static_cast<double>(peak) / 1024.0,
                    static_cast<double>(before) / 1024.0, outcome.c_str());
    }
    return 0;
}

}  // namespace
}  // namespace strativa

int main(int argc, char** argv) {
    if (argc >= 2) {
        return strativa::RunCase(argv[1], argc >= 3 ? std::strtoul(argv[2], nullptr, 10) : 100);
    }
    return strativa::RunAll(argv[0]);
}
