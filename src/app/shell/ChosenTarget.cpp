// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/ChosenTarget.h"

#include <QFile>

namespace strativa {

// Encodes the chosen name first, so `bytes` is filled even on refusal, then looks for replacement
// characters before handing over to the general target check.
WriteOutcome CheckChosenTarget(const QString& chosen, const std::string& input,
                               std::string& bytes) {
    bytes = QFile::encodeName(chosen).toStdString();
    if (chosen.contains(QChar::ReplacementCharacter)) {
        return {bytes, "the name holds characters that cannot be written back exactly"};
    }
    return CheckOutputTargets({bytes}, {input});
}

}  // namespace strativa
