// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "app/pages/PageDescription.h"
#include "engine/classification/methods/MethodResults.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// One kind of result page: its key (the report program's --screen value), whether it is
// drawn from a classification method's results, and its page builder, which turns the
// cleaned readings and those results into the page's description. A new result page is one builder
// and one row of PageKinds().
struct PageKind {
    const char* key;
    bool classified;
    PageDescription (*build)(const Workspace& ws, const MethodResults& results);
    // The method whose results the page is drawn from, when it is not the default method
    // (the first of the method table); such a page is not one of the whole sounding's.
    const char* method = nullptr;
};

// Every kind: profile, classification, U and V (the whole sounding's report, in its order),
// then the soil behaviour type.
const std::vector<PageKind>& PageKinds();

// The kind of `key`, or nullptr.
const PageKind* FindPageKind(std::string_view key);

// The name of the classification method a page of `kind` is drawn from, as the page names it;
// empty for a page of the readings alone.
QString PageMethodName(const PageKind& kind, const MethodResults& results);

}  // namespace strativa
