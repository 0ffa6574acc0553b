// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the page of a site shows, from the engine's site, section and columns: the one source of
// the page for the command line's `site --pdf` and the desktop's site screens.

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/pages/SitePage.h"
#include "engine/site/Site.h"
#include "engine/site/SiteColumns.h"
#include "engine/site/SiteSection.h"

namespace strativa {

// The page of the section: `columns` points at one column per section column, in their order,
// classified by `method` (the method table's key); a column that failed is left off (and
// counted in the header), one the method could not classify is drawn without bands (and
// counted). `lineGiven`: the line was drawn or given rather than fitted; `files`: how many
// files the site was asked for.
SitePageData SitePageDataOf(const Site& site, const SiteSection& section,
                            const std::vector<const SiteColumn*>& columns, std::string_view method,
                            bool lineGiven, std::size_t files);

// Tells on the page the water depth the user gave, in the chart depth unit ("m" or "ft").
void NoteGivenWaterDepth(SitePageData& data, double depth, const QString& unit);

}  // namespace strativa
