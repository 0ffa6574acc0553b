// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace strativa {

// Writes the text to standard output; false when it could not be written whole.
bool WriteStandardOutput(const std::string& text);

}  // namespace strativa
