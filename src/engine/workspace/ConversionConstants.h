// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace strativa {

// Conversion constants, each written as documented (none is derived from another) and used
// exactly with the operation its routine names.
inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kTsfPerMPa = 10.44277;
inline constexpr double kMPaPerTsf = 0.09576;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kKgfPerTsf = 0.976486;

}  // namespace strativa
