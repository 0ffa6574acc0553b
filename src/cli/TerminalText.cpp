// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalText.h"

#include <cstdio>

namespace strativa {

namespace {

// The code point of the two- or three-byte UTF-8 sequence at `at` when it is a C1 control or
// a bidirectional control, with its length; 0 otherwise.
char32_t controlAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) {
        length = 2;
        return byte(1);
    }
    if (byte(0) == 0xD8 && byte(1) == 0x9C) {  // U+061C arabic letter mark
        length = 2;
        return 0x061C;
    }
    if (byte(0) == 0xE2 && (byte(1) == 0x80 || byte(1) == 0x81) && byte(2) >= 0x80 &&
        byte(2) <= 0xBF) {
        const char32_t code = 0x2000 + ((byte(1) & 0x3F) << 6) + (byte(2) & 0x3F);
        if (code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
            (code >= 0x2066 && code <= 0x2069)) {
            length = 3;
            return code;
        }
    }
    return 0;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    char escape[8];
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            shown += escape;
            ++i;
            continue;
        }
        std::size_t length = 0;
        if (const char32_t code = controlAt(text, i, length)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
            shown += escape;
            i += length;
            continue;
        }
        shown += text[i++];
    }
    return shown;
}

}  // namespace strativa
