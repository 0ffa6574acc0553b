// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "engine/classification/methods/ClassificationMethod.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/classification/methods/ZhangTumayMethod.h"

namespace strativa {

// The method table: one row per method, the default first.
std::span<const ClassificationMethod> ClassificationMethods() {
    // The table is built on the first call and lives until the program ends, so the returned span
    // and the pointers FindMethod gives out stay valid.
    static const std::array methods{ZhangTumayMethod(), RobertsonMethod()};
    return methods;
}

const ClassificationMethod* FindMethod(std::string_view key) {
    for (const ClassificationMethod& method : ClassificationMethods()) {
        if (method.key == key) {
            return &method;
        }
    }
    return nullptr;
}

std::string MethodKeys() {
    std::string keys;
    for (const ClassificationMethod& method : ClassificationMethods()) {
        // The separator goes in front of each key but the first, so keys a and b give "a|b" with
        // no bar at either end.
        if (!keys.empty()) {
            keys += '|';
        }
        keys += method.key;
    }
    return keys;
}

ClassifyOutcome RunMethod(std::string_view key, const MethodInput& input, MethodResults& results) {
    const ClassificationMethod* method = FindMethod(key);
    if (method == nullptr) {
        // The key is copied into a std::string because a string_view cannot be joined with +. This
        // path returns before anything touches the results.
        return {ClassifyStatus::UnknownMethod, "Unknown classification method '" +
                                                   std::string(key) + "' (known: " + MethodKeys() +
                                                   ")"};
    }
    return method->run(input, results);
}

}  // namespace strativa
