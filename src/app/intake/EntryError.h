// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace strativa {

// The entry error of the project information's OK and of the cone factors' Continue: shown
// (critical icon) when the readings would not fit a single float in the chart units, or a
// factor is beyond float range.
inline const QString kEntryErrorTitle = QStringLiteral(" Data Entry Message");
inline const QString kEntryErrorText = QStringLiteral(" Data Entry Error in Please ReEnter ");

}  // namespace strativa
