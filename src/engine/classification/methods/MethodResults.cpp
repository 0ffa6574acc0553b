// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classification/methods/MethodResults.h"

#include "engine/workspace/Workspace.h"

namespace strativa {

std::string_view ColumnDeclaration::unit(Units units) const {
    return units == Units::English ? englishUnit : siUnit;
}

std::string_view RowNumberName(ColumnScope scope) {
    return scope == ColumnScope::Reading ? "index" : "layer";
}

const ResultColumn* MethodResults::find(std::string_view name) const {
    for (const ResultColumn& column : columns) {
        if (column.declaration.name == name) {
            return &column;
        }
    }
    return nullptr;
}

int MethodResults::rowCount(ColumnScope scope) const {
    // Every column of a scope has the same length; the shortest is taken all the same, so
    // that a reader of the rows never steps past a column's end.
    int rows = -1;
    for (const ResultColumn& column : columns) {
        if (column.declaration.scope == scope && (rows < 0 || column.values.size() < rows)) {
            rows = column.values.size();
        }
    }
    return rows < 0 ? 0 : rows;
}

}  // namespace strativa
