// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace strativa {

// A text as it may go to a terminal: every control character shown escaped, so that a byte
// from a file (an escape sequence, a carriage return, a zero byte) can neither act on the
// terminal nor cut or hide the rest of a message. ASCII controls and DEL become "\x1b", the
// C1 controls and the bidirectional controls of UTF-8 (which reorder the text around them)
// "\u009b" or "\u202e". Everything else, bytes that are not UTF-8 included, is kept as it is.
std::string TerminalText(std::string_view text);

}  // namespace strativa
