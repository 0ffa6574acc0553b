#pragma once

#include <string_view>
#include <vector>

#include "app/pages/PageSpec.h"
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
    PageSpec (*build)(const Workspace& ws, const MethodResults& results);
};

// Every kind, in the order of the whole sounding's report: profile, classification, U and V.
const std::vector<PageKind>& PageKinds();

// The kind of `key`, or nullptr.
const PageKind* FindPageKind(std::string_view key);

}  // namespace strativa
