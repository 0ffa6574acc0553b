// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace strativa {

// A message box that an engine routine asks its screen to show. The engine never opens a
// window; it returns what the user must be told.
struct Message {
    enum class Icon { Information, Critical };

    Icon icon = Icon::Information;
    std::string title;
    std::string text;

    bool operator==(const Message&) const = default;
};

}  // namespace strativa
