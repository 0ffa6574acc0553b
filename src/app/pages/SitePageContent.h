// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the page of a site shows, from the engine's site, section and columns: the one source of
// the page for the command line's `site --pdf` and the desktop's site screens.

#include <cstddef>
#include <vector>

#include "app/pages/SitePage.h"
#include "engine/site/Site.h"
#include "engine/site/SiteColumns.h"
#include "engine/site/SiteSection.h"

namespace strativa {

// The page of the section: `columns` holds one column per section column, in their order; a
// column that failed is left off (and counted in the header). `lineGiven`: the line was drawn
// or given rather than fitted; `files`: how many files the site was asked for.
SitePageData SitePageDataOf(const Site& site, const SiteSection& section,
                            const std::vector<SiteColumn>& columns, bool lineGiven,
                            std::size_t files);

// The water table of a sounding on the section's vertical axis, where the file states it in a
// way that can be put there.
std::optional<double> SectionWater(const SiteSounding& s, bool byElevation);

}  // namespace strativa
