/*
 * Runs the classification and turns a failed outcome or a thrown RuntimeError into text for the
 * caller.
 */
#include "charts/ResultScreen.h"

#include "classify/Classification.h"
#include "workspace/RuntimeError.h"

namespace strativa {

std::optional<QString> ClassifySounding(const Workspace& ws, DepthGrid& grid) {
    try {
        const ClassifyOutcome outcome = RunClassification(ws, grid);
        if (outcome.ok()) {
            // No text means success.
            return std::nullopt;
        }
        return QString::fromStdString(outcome.message);
    } catch (const RuntimeError& error) {
        // Exceptions of unrelated types still reach the caller.
        return QStringLiteral("The sounding cannot be classified: ") +
               QString::fromStdString(error.what());
    }
}

}  // namespace strativa
