// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/workspace/SoundingHeader.h"

namespace strativa {

// What a file's header said about the test, as name and value for people to read: ("area
// ratio a", "0.8"), ("coordinates", "155000.25, 463000.75 (EPSG:28992)"). Only what the file
// stated, in a fixed order.
std::vector<std::pair<std::string, std::string>> SoundingHeaderFacts(const SoundingHeader& header);

}  // namespace strativa
