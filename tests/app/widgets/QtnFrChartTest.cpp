// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/QtnFrChart.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace strativa::test {
namespace {

// Every reading at one depth, however large, still takes a colour of the depth scale: the
// scale's range around a single depth must not vanish into the rounding of a large number.
TEST(QtnFrChart, ReadingsAtOneDepthOfAnyMagnitudeAreDrawn) {
    for (const double depth : {0.0, 12.5, 3.0e38, -3.0e38}) {
        QtnFrChart chart;
        QtnFrPlot plot;
        plot.points = {{1.0, 10.0, depth, 4}, {0.5, 100.0, depth, 6}};
        plot.zones = {{4, QPointF(1.5, 12.0), {70, 165, 170}, QStringLiteral("4 silt")}};
        chart.setPlot(plot);
        EXPECT_EQ(chart.shownPoints().size(), 2u);
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        chart.drawInto(painter, QRect(0, 0, 400, 400));
        painter.end();
        EXPECT_NE(image.pixel(200, 200), 0u);
    }
}

}  // namespace
}  // namespace strativa::test
