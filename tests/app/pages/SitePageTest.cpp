// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SitePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace strativa::test {
namespace {

// The page the PDF is drawn on: A4 landscape within 10 mm margins, at 300 dpi.
const QRectF kA4(0, 0, 277.0 / 25.4 * 300, 190.0 / 25.4 * 300);

SitePageData withColumns(std::size_t count) {
    SitePageData data;
    for (std::size_t i = 0; i < count; ++i) {
        SitePageColumn column;
        column.distance = 10.0 * static_cast<double>(i);
        data.columns.push_back(column);
    }
    return data;
}

TEST(SiteSectionPages, ALongLineRunsOverPagesOfAtMostEighteenColumnsSharedEvenly) {
    struct Case {
        std::size_t columns;
        std::vector<std::pair<std::size_t, std::size_t>> pages;
    };
    const std::vector<Case> cases{
        {0, {{0, 0}}},
        {1, {{0, 1}}},
        {18, {{0, 18}}},
        {19, {{0, 9}, {9, 19}}},
        {40, {{0, 13}, {13, 26}, {26, 40}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SiteSectionPages(withColumns(c.columns), kA4, 300), c.pages) << c.columns;
    }
    // The zones' legend takes height, not width: the same pages.
    SitePageData zones = withColumns(19);
    zones.zones = true;
    EXPECT_EQ(SiteSectionPages(zones, kA4, 300).size(), 2u);
}

TEST(SiteSectionPages, ThePdfHoldsEveryPage) {
    SitePageData data = withColumns(40);
    data.footerRight = QStringLiteral("Strativa");
    const QByteArray pdf = RenderSitePdf(data, 0);
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              3)
        << "pages";
}

TEST(PlaceMapLabels, LabelsCoverNoPointNoOtherLabelAndStayOnTheMap) {
    const double mm = 10.0;
    const QRectF room(0, 0, 600, 400);
    // A tight cluster, a row along a line and one point in a corner.
    std::vector<QPointF> points;
    for (int i = 0; i < 12; ++i) {
        points.emplace_back(300 + 8 * (i % 4), 200 + 8 * (i / 4));
    }
    for (int i = 0; i < 10; ++i) {
        points.emplace_back(40 + 50 * i, 350 - 25 * i);
    }
    points.emplace_back(2, 2);
    const std::vector<QSizeF> sizes(points.size(), QSizeF(60, 18));
    const std::vector<QRectF> drawn{QRectF(550, 0, 50, 80)};
    const std::vector<MapLabel> labels = PlaceMapLabels(points, sizes, room, drawn, mm);
    ASSERT_EQ(labels.size(), points.size());
    int placed = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].box) {
            continue;
        }
        ++placed;
        const QRectF& box = *labels[i].box;
        EXPECT_TRUE(room.contains(box)) << i;
        EXPECT_FALSE(box.intersects(drawn.front())) << i;
        for (std::size_t j = 0; j < labels.size(); ++j) {
            const QRectF dot(points[j] - QPointF(8, 8), QSizeF(16, 16));
            EXPECT_FALSE(box.intersects(dot)) << i << " covers the point " << j;
            if (j != i && labels[j].box) {
                EXPECT_FALSE(box.intersects(*labels[j].box)) << i << " and " << j;
            }
        }
        // A label beside its point needs no leader; one further off has one.
        const double away =
            std::hypot(std::max({box.left() - points[i].x(), 0.0, points[i].x() - box.right()}),
                       std::max({box.top() - points[i].y(), 0.0, points[i].y() - box.bottom()}));
        EXPECT_EQ(labels[i].leader, away > 2 * mm) << i;
    }
    // There is room for every one here, some of the cluster's off with a leader.
    EXPECT_EQ(placed, static_cast<int>(points.size()));
    EXPECT_TRUE(
        std::any_of(labels.begin(), labels.end(), [](const MapLabel& l) { return l.leader; }));
    // Where there is no room a label is left out, never put over a point or off the map.
    const std::vector<MapLabel> crowded =
        PlaceMapLabels({QPointF(30, 20), QPointF(35, 20)}, std::vector<QSizeF>(2, QSizeF(60, 18)),
                       QRectF(0, 0, 70, 40), {}, mm);
    EXPECT_FALSE(crowded[0].box);
    EXPECT_FALSE(crowded[1].box);
}

// Names of columns closer than a name is thick: each after the first moved aside by what it
// overlaps, with a leader, its foot above every column it passes over; with a limit on how
// far aside, those past it are left out and take no room.
TEST(PlaceSectionNames, NamesOfCloseColumnsStandAsideClearOfEachOther) {
    // Columns 4 apart, names 10 thick, mm = 1; the third column stands higher (top 50).
    const std::vector<SectionNameSpot> spots{
        {10, 100, 8, 12}, {14, 100, 12, 16}, {18, 50, 16, 20}, {60, 100, 58, 62}};
    const std::vector<SectionName> names = PlaceSectionNames(spots, 10.0, 1.0);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_DOUBLE_EQ(names[0].centre, 10.0);
    EXPECT_FALSE(names[0].leader);
    EXPECT_DOUBLE_EQ(names[1].centre, 20.2);  // 10 + 5 + 0.2 + 5
    EXPECT_TRUE(names[1].leader);
    EXPECT_DOUBLE_EQ(names[1].foot, 49.2);  // over the third column's top at 50, less 0.8
    EXPECT_DOUBLE_EQ(names[2].centre, 30.4);
    EXPECT_DOUBLE_EQ(names[3].centre, 60.0);  // far enough off: in its own place
    EXPECT_FALSE(names[3].leader);
    for (const SectionName& name : names) {
        EXPECT_TRUE(name.shown);
    }
    const std::vector<SectionName> limited = PlaceSectionNames(spots, 10.0, 1.0, 7.0);
    EXPECT_TRUE(limited[1].shown);   // 6.2 aside
    EXPECT_FALSE(limited[2].shown);  // 12.4 aside
    EXPECT_TRUE(limited[3].shown);
    EXPECT_DOUBLE_EQ(limited[3].centre, 60.0);
}

}  // namespace
}  // namespace strativa::test
