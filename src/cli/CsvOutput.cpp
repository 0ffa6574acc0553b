/*
 * Formats floats with nine significant digits, enough to read the same single-precision value
 * back, and writes finished text to standard output.
 */
#include "cli/CsvOutput.h"

#include <cstdio>

namespace strativa {

void AppendFloat(std::string& line, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    line += buffer;
}

bool WriteStandardOutput(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Flushes even after a short write; buffered output may fail only at this point, as on a full
    // disk.
    return std::fflush(stdout) == 0 && written;
}

}  // namespace strativa
