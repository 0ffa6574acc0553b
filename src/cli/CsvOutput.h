#pragma once

#include <string>

namespace strativa {

// Appends a float with 9 significant digits, enough to read back to the same float.
void AppendFloat(std::string& line, float value);

// Writes the text to standard output; false when it could not be written whole.
bool WriteStandardOutput(const std::string& text);

}  // namespace strativa
