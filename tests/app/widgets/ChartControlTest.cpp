// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/ChartControl.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/workspace/RuntimeError.h"

namespace strativa::test {
namespace {

// Drives a chart widget through its operations and checks the two things that come out: the
// recorded state and log, and the QCustomPlot child the data is drawn into. Data goes in by
// opening transfers with their counts, setting values by axis, series and point, then calling
// redraw, which is what brings the recorded state onto the plot. The fill helpers run that
// sequence, and the reading helpers turn plottables, title text or rendered pixels back into plain
// values to compare. No chart is shared between tests, so their order does not matter.
QCustomPlot& plotOf(ChartControl& chart) {
    auto* plot = chart.findChild<QCustomPlot*>();
    EXPECT_NE(plot, nullptr);
    return *plot;
}

QCPCurve& curve(QCustomPlot& plot, int index) {
    auto* found = qobject_cast<QCPCurve*>(plot.plottable(index));
    EXPECT_NE(found, nullptr);
    return *found;
}

// Gives null when the top left layout cell holds no text element, so a test that cannot be sure of
// a title asserts on the pointer first.
QCPTextElement* titleOf(QCustomPlot& plot) {
    return qobject_cast<QCPTextElement*>(plot.plotLayout()->element(0, 0));
}

// A probability chart as the classification screen fills it: depth on axis 2, the deepest
// layer first, design series settings given before the transfers open.
void fillProbabilities(ChartControl& chart) {
    // These settings come before the transfers and must survive them: the first test still finds
    // setting 1 on series 1 after both opens, and expects this call as the first log entry.
    for (std::int16_t s = 0; s < 3; ++s) {
        chart.setSeriesSetting(s, 1);
    }
    // The leading space matters: state and log are expected to keep it, while the drawn title is
    // expected without it.
    chart.setTitle(2, QStringLiteral(" Probability of Soil Types"));
    chart.setTitleColour(2, 0xFF0000);
    chart.setAxisMin(0, 0.0);
    chart.setAxisMax(0, 100.0);
    chart.openDataEx(ChartControl::Transfer::Values, 3, 3);
    chart.openDataEx(ChartControl::Transfer::PairedValues, 3, 3);
    const double depths[] = {1.5, 1.0, 0.5};
    for (std::int16_t j = 0; j < 3; ++j) {
        for (std::int16_t s = 0; s < 3; ++s) {
            // The value encodes its own position, so a mixed-up index shows in the result. Series
            // 2 gets 10 * 3 + j, which is 30, 31 and 32.
            chart.setValue(0, s, j, 10.0 * (s + 1) + j);
            chart.setValue(2, s, j, depths[j]);
        }
    }
    // The bounds are given swapped, the maximum being the shallow depth 0.5 and the minimum the
    // deep 1.5. The state has to keep them this way, and the plot has to order them into a range
    // from 0.5 to 1.5.
    chart.setAxisMax(2, 0.5);
    chart.setAxisMin(2, 1.5);
    // Redraw comes while both transfers are still open; the tail of the log checked in the first
    // test depends on this order.
    chart.redraw();
    chart.closeData(ChartControl::Transfer::Values);
    chart.closeData(ChartControl::Transfer::Unopened);
}

TEST(ChartControl, RecordsEveryOperationAsStateAndLog) {
    ChartControl chart;
    // This call is not expected in the log, whose first entry must be the series setting made
    // afterwards.
    chart.setDepthAxis(2);
    fillProbabilities(chart);
    chart.setIntProperty(ChartControl::Property::DesignStyle, 50);
    chart.preparePrinting(256, 34);

    const ChartControl::State& state = chart.state();
    EXPECT_EQ(state.seriesCount, 3);
    EXPECT_EQ(state.pointCount, 3);
    // An assertion rather than an expectation, because the next lines index into the vector.
    ASSERT_EQ(state.series.size(), 3u);
    EXPECT_EQ(state.series[1].setting, 1);
    EXPECT_EQ(state.series[2].axis0, (std::vector<double>{30, 31, 32}));
    EXPECT_EQ(state.series[2].axis2, (std::vector<double>{1.5, 1.0, 0.5}));
    EXPECT_EQ(state.axes.at(0).min, 0.0);
    EXPECT_EQ(state.axes.at(0).max, 100.0);
    EXPECT_EQ(state.axes.at(2).min, 1.5);
    EXPECT_EQ(state.axes.at(2).max, 0.5);
    EXPECT_EQ(state.titles.at(2), " Probability of Soil Types");
    EXPECT_EQ(state.titleColours.at(2), 0xFF0000u);
    EXPECT_EQ(state.properties.at(7), 50);
    EXPECT_TRUE(state.printPrepared);
    EXPECT_EQ(state.printSetting1, 256);
    EXPECT_EQ(state.printSetting2, 34);
    // Only the explicit redraw counts; the titles, bounds and values set before it must not add to
    // the number.
    EXPECT_EQ(state.redraws, 1);
    // Kind 5 ends the transfer opened as kind 6: nothing stays open.
    EXPECT_EQ(state.closedTransfers, (std::vector<std::int16_t>{1, 5}));
    EXPECT_TRUE(state.openTransfers.empty());

    const QStringList& log = chart.log();
    EXPECT_EQ(log.first(), "setSeriesSetting 0 1");
    EXPECT_TRUE(log.contains("setTitle 2 \" Probability of Soil Types\""));
    EXPECT_TRUE(log.contains("setTitleColour 2 0xff0000"));
    EXPECT_TRUE(log.contains("openDataEx 6 3 3"));
    // The arguments are logged in call order: axis 2, series 1, point 0, then the depth 1.5.
    EXPECT_TRUE(log.contains("setValue 2 1 0 1.5"));
    // Comparing the whole tail also proves that nothing else is logged between these calls.
    EXPECT_EQ(log.mid(log.size() - 5),
              QStringList({"redraw", "closeData 1", "closeData 5", "setIntProperty 7 50",
                           "preparePrinting 256 34"}));
}

TEST(ChartControl, OperationsOutsideTheTransferRaiseTheRunTimeError) {
    using Kind = RuntimeError::Kind;
    struct Case {
        const char* what;
        std::function<void(ChartControl&)> operation;
        Kind kind;
    };
    // Indexes outside the range give the subscript kind. A missing transfer, an axis the chart
    // does not have and negative counts give the chart kind.
    const std::vector<Case> cases = {
        {"point with no transfer open", [](ChartControl& c) { c.setValue(0, 0, 0, 1.0); },
         Kind::Chart},
        {"series past the transfer",
         [](ChartControl& c) {
             c.openDataEx(ChartControl::Transfer::Values, 2, 5);
             // Two series were opened, so 0 and 1 are valid and 2 is the first index past the end.
             c.setValue(0, 2, 0, 1.0);
         },
         Kind::Subscript},
        {"point past the transfer",
         [](ChartControl& c) {
             c.openDataEx(ChartControl::Transfer::Values, 2, 5);
             // With five points the last valid index is 4; series 1 is valid, so only the point
             // can cause the error.
             c.setValue(2, 1, 5, 1.0);
         },
         Kind::Subscript},
        {"negative point",
         [](ChartControl& c) {
             c.openDataEx(ChartControl::Transfer::Values, 2, 5);
             c.setValue(2, 1, -1, 1.0);
         },
         Kind::Subscript},
        {"series text past the transfer",
         [](ChartControl& c) {
             c.openDataEx(ChartControl::Transfer::Values, 1, 5);
             c.setSeriesText(1, "x");
         },
         Kind::Subscript},
        {"negative series colour", [](ChartControl& c) { c.setSeriesColour(-1, 0); },
         Kind::Subscript},
        {"axis 1", [](ChartControl& c) { c.setAxisMin(1, 0.0); }, Kind::Chart},
        {"negative counts",
         [](ChartControl& c) { c.openDataEx(ChartControl::Transfer::Values, -1, 5); }, Kind::Chart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new chart for each case keeps a transfer opened by one from making the next one valid.
        ChartControl chart;
        try {
            c.operation(chart);
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), c.kind);
        }
        // The failed operation is still in the log, as received.
        EXPECT_FALSE(chart.log().isEmpty());
    }
}

TEST(ChartControl, DrawsDepthDownwardWithTheValuesAcrossTheTop) {
    ChartControl chart;
    chart.setDepthAxis(2);
    chart.setShowLegend(true);
    fillProbabilities(chart);
    QCustomPlot& plot = plotOf(chart);

    // Depth: the left axis, reversed, spanning exactly the two bounds in either order.
    EXPECT_TRUE(plot.yAxis->rangeReversed());
    // Exact comparison is intended: the given bounds must be used without a margin.
    EXPECT_EQ(plot.yAxis->range().lower, 0.5);
    EXPECT_EQ(plot.yAxis->range().upper, 1.5);
    EXPECT_TRUE(plot.xAxis2->tickLabels());
    EXPECT_EQ(plot.xAxis2->range().lower, 0.0);
    EXPECT_EQ(plot.xAxis2->range().upper, 100.0);

    // The points keep the order given (deepest first) and pair with the right axes.
    ASSERT_EQ(plot.plottableCount(), 3);
    QCPCurve& clay = curve(plot, 2);
    EXPECT_EQ(clay.keyAxis(), plot.xAxis2);
    EXPECT_EQ(clay.valueAxis(), plot.yAxis);
    ASSERT_EQ(clay.data()->size(), 3);
    EXPECT_EQ(clay.data()->at(0)->value, 1.5);
    // The first point of series 2 pairs the value 10 * 3 + 0 with the deepest layer, 1.5.
    EXPECT_EQ(clay.data()->at(0)->key, 30.0);
    EXPECT_EQ(clay.data()->at(2)->value, 0.5);
    EXPECT_NE(clay.scatterStyle().shape(), QCPScatterStyle::ssNone);

    QCPTextElement* title = titleOf(plot);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Probability of Soil Types");
    EXPECT_EQ(title->textColor(), QColor(0, 0, 255));
    // No series has a text: no legend, even where the design asks for one.
    EXPECT_FALSE(plot.legend->visible());
}

// Fills a chart with series of (depth, value) points, depth on axis 0, and redraws it.
void fillSeries(ChartControl& chart,
                const std::vector<std::vector<std::pair<double, double>>>& series) {
    // The first series sets the point count for all, so the list must not be empty and no later
    // series may be shorter than the first.
    const auto points = static_cast<std::int16_t>(series.front().size());
    chart.openDataEx(ChartControl::Transfer::Values, static_cast<std::int16_t>(series.size()),
                     points);
    chart.openDataEx(ChartControl::Transfer::PairedValues, static_cast<std::int16_t>(series.size()),
                     points);
    for (std::size_t s = 0; s < series.size(); ++s) {
        for (std::int16_t j = 0; j < points; ++j) {
            const auto [depth, value] = series[s][static_cast<std::size_t>(j)];
            chart.setValue(0, static_cast<std::int16_t>(s), j, depth);
            chart.setValue(2, static_cast<std::int16_t>(s), j, value);
        }
    }
    chart.redraw();
    chart.closeData(ChartControl::Transfer::Values);
    chart.closeData(ChartControl::Transfer::PairedValues);
}

// The depths of a curve in drawing order, a break (NaN) as -1.
std::vector<double> drawnDepths(const QCPCurve& curve) {
    std::vector<double> depths;
    for (auto point = curve.data()->constBegin(); point != curve.data()->constEnd(); ++point) {
        // NaN never compares equal to itself, so it is replaced by -1, a number no test uses as a
        // depth, to let whole vectors be compared.
        depths.push_back(std::isnan(point->value) ? -1.0 : point->value);
    }
    return depths;
}

// No segment whose depth span overlaps a gap is drawn, whatever the order of the points; a
// segment that ends at a gap's edge is.
TEST(ChartControl, BreaksEveryLineAcrossADepthGap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> points;  // depth, value
        std::vector<double> drawn;
    } cases[] = {
        {"in depth order",
         {{0.5, 1}, {1.0, 2}, {1.2, 3}, {3.0, 4}, {3.5, 5}},
         {0.5, 1.0, 1.2, -1, 3.0, 3.5}},
        {"out of depth order",
         {{0.5, 1}, {1.0, 2}, {3.0, 4}, {1.2, 3}, {3.5, 5}},
         {0.5, 1.0, -1, 3.0, -1, 1.2, -1, 3.5}},
        {"an empty layer stays a point without value",
         {{0.5, 1}, {1.0, nan}, {1.1, 3}},
         {0.5, 1.0, 1.1}},
    };
    for (const auto& c : cases) {
        ChartControl chart;
        // In the second case the steps 1.0 to 3.0, 3.0 to 1.2 and 1.2 to 3.5 all cross the gap,
        // which gives three breaks. In the first, 1.0 to 1.2 only touches its edge and stays
        // joined.
        chart.setDepthGaps({{1.2, 3.0}});
        fillSeries(chart, {c.points});
        QCustomPlot& plot = plotOf(chart);
        // A break is a point inside the curve, so a series with gaps still counts as one
        // plottable.
        ASSERT_EQ(plot.plottableCount(), 1) << c.what;
        EXPECT_EQ(drawnDepths(curve(plot, 0)), c.drawn) << c.what;
    }
    // Without gaps the points are drawn as given.
    ChartControl plain;
    fillSeries(plain, {cases[1].points});
    EXPECT_EQ(drawnDepths(curve(plotOf(plain), 0)), (std::vector<double>{0.5, 1.0, 3.0, 1.2, 3.5}));
}

// Stacked, a band is one outline per stretch of layers with values and no gap between them.
TEST(ChartControl, StackedBandsBreakAtGapsAndEmptyLayers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ChartControl chart;
    chart.setStacked(true);
    chart.setDepthGaps({{1.0, 2.0}});
    fillSeries(chart, {{{0.5, 10}, {0.9, 20}, {1.5, nan}, {2.1, 30}, {2.2, 40}},
                       {{0.5, 50}, {0.9, 50}, {1.5, nan}, {2.1, 50}, {2.2, 50}}});
    QCustomPlot& plot = plotOf(chart);
    // Two bands times two stretches, 0.5 to 0.9 and 2.1 to 2.2; the layer at 1.5 has no value and
    // lies inside the gap.
    ASSERT_EQ(plot.plottableCount(), 4);
    for (int c = 0; c < plot.plottableCount(); ++c) {
        for (const double depth : drawnDepths(curve(plot, c))) {
            // The comparison is strict, so points on the edges 1.0 and 2.0 would be allowed, and a
            // break, read as -1, passes too.
            EXPECT_FALSE(depth > 1.0 && depth < 2.0) << "curve " << c;
        }
    }
    // The second band starts where the first ends: 20 + 50 at 0.9.
    EXPECT_EQ(curve(plot, 2).data()->at(1)->key, 20.0);
    EXPECT_EQ(curve(plot, 2).data()->at(2)->key, 70.0);
}

TEST(ChartControl, SeriesColoursLegendAndAxisTitlesOfAProfile) {
    ChartControl chart;
    chart.setShowLegend(true);
    chart.openDataEx(ChartControl::Transfer::Values, 2, 2);
    chart.openDataEx(ChartControl::Transfer::PairedValues, 2, 2);
    chart.setSeriesText(0, "u");
    chart.setSeriesColour(0, 0xFF0000);
    chart.setSeriesText(1, "v");
    chart.setSeriesColour(1, 0x000080);
    chart.setAxisTitle(0, "Depth (ft)");
    chart.setAxisFontSize(0, 10);
    for (std::int16_t s = 0; s < 2; ++s) {
        chart.setValue(0, s, 0, 1.0);
        // Series 0 gets the values 2 and 3, series 1 gets 3 and 4, so the value axis has to cover
        // 2 to 4 while depth covers 1 to 2.
        chart.setValue(2, s, 0, 2.0 + s);
        chart.setValue(0, s, 1, 2.0);
        chart.setValue(2, s, 1, 3.0 + s);
    }
    chart.redraw();
    QCustomPlot& plot = plotOf(chart);
    EXPECT_EQ(curve(plot, 0).pen().color(), QColor(0, 0, 255));
    EXPECT_EQ(curve(plot, 1).pen().color(), QColor(128, 0, 0));
    EXPECT_TRUE(plot.legend->visible());
    EXPECT_EQ(plot.legend->itemCount(), 2);
    EXPECT_EQ(plot.yAxis->label(), "Depth (ft)");
    // 10 points, at the screen's resolution.
    EXPECT_NEAR(plot.yAxis->labelFont().pixelSize(), 10.0 * plot.logicalDpiY() / 72.0, 0.5);
    // Depth without bounds fits the data; the value axis too, with a margin.
    EXPECT_LE(plot.yAxis->range().lower, 1.0);
    EXPECT_GE(plot.yAxis->range().upper, 2.0);
    // Strict here, unlike the depth checks above, because the value range must reach beyond the
    // data on both sides.
    EXPECT_LT(plot.xAxis2->range().lower, 2.0);
    EXPECT_GT(plot.xAxis2->range().upper, 4.0);
}

TEST(ChartControl, ABoundRangeOfOneDepthIsWidenedSoItStillDraws) {
    // Zero is included because a widening proportional to the depth alone would leave its range
    // empty.
    for (const double depth : {0.15, 0.0, 40.0}) {
        SCOPED_TRACE(depth);
        ChartControl chart;
        chart.openDataEx(ChartControl::Transfer::Values, 1, 1);
        chart.setValue(0, 0, 0, depth);
        chart.setValue(2, 0, 0, 5.0);
        chart.setAxisMax(0, depth);
        chart.setAxisMin(0, depth);
        chart.redraw();
        const QCPRange range = plotOf(chart).yAxis->range();
        EXPECT_LT(range.lower, depth);
        EXPECT_GT(range.upper, depth);
        // The widening must stay modest: below 1 for the depths 0.15 and 0, and below 40 for the
        // depth 40.
        EXPECT_LT(range.size(), std::max(1.0, depth));
    }
}

TEST(ChartControl, ShowsOnlyWhatWasRedrawn) {
    ChartControl chart;
    chart.setTitle(2, "Before");
    chart.redraw();
    chart.setTitle(2, "After");
    chart.openDataEx(ChartControl::Transfer::Values, 1, 1);
    chart.setValue(0, 0, 0, 1.0);
    QCustomPlot& plot = plotOf(chart);
    EXPECT_EQ(titleOf(plot)->text(), "Before");
    // The only redraw ran before the transfer was opened, so the value set since then must not
    // have produced a curve.
    EXPECT_EQ(plot.plottableCount(), 0);
    EXPECT_EQ(chart.state().titles.at(2), "After");
}

TEST(ChartControl, ColoursArriveAsBlueGreenRed) {
    EXPECT_EQ(ChartControl::fromBgr(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ChartControl::fromBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ChartControl::fromBgr(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(ChartControl::fromBgr(0x000080), QColor(128, 0, 0));
    // Three different bytes show the order fully: the lowest, 0x56, is red, 0x34 is green and the
    // highest, 0x12, is blue.
    EXPECT_EQ(ChartControl::fromBgr(0x123456), QColor(0x56, 0x34, 0x12));
}

// Rows of `image` that hold pure red pixels (the title colour below), as first and last row.
std::pair<int, int> redRows(const QImage& image) {
    // Both stay -1 when no row matches, which callers use as the sign that nothing red was drawn.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a scan line as QRgb needs a format with 32 bits per pixel, so callers pass or
        // convert to RGB32.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The limits accept slightly blended reds but leave out pale edge pixels: (230, 40,
            // 40) counts, (255, 128, 128) does not.
            if (qRed(line[x]) > 200 && qGreen(line[x]) < 60 && qBlue(line[x]) < 60) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

bool hasRed(const QImage& image) {
    return redRows(image.convertToFormat(QImage::Format_RGB32)).first >= 0;
}

TEST(ChartControl, TextKeepsItsPointSizeAtAnyResolution) {
    ChartControl chart;
    chart.setTitle(2, "HEIGHT");
    chart.setTitleColour(2, 0x0000FF);
    chart.redraw();
    // A chart 2 by 1.5 inches: the title's height in inches stays the same at every dpi.
    std::vector<double> inches;
    for (const int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        QImage image(2 * dpi, 3 * dpi / 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The image carries its resolution in dots per metre, so 300 dpi becomes 300 / 0.0254,
        // rounded to 11811. Without it the painter would report a default resolution, and point
        // sizes could not follow the dpi.
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
        QPainter painter(&image);
        chart.drawInto(painter, image.rect());
        // Painting has to be finished before the pixels are read.
        painter.end();
        const auto [first, last] = redRows(image);
        ASSERT_GE(first, 0);
        // Both rows belong to the text, hence the added 1. A height of 27 rows at 300 dpi gives
        // 0.09 inch.
        inches.push_back(double(last - first + 1) / dpi);
        // Capitals of a 9 point title: about 0.09 inch.
        EXPECT_NEAR(inches.back(), 9.0 * 0.72 / 72.0, 0.03);
    }
    EXPECT_NEAR(inches[1], inches[0], 0.1 * inches[0]);
    EXPECT_NEAR(inches[2], inches[0], 0.1 * inches[0]);
}

TEST(ChartControl, AChartOnScreenShowsEachRedraw) {
    ChartControl chart;
    chart.resize(240, 320);
    chart.show();
    // Lets the show and paint events run before the widget is grabbed.
    QApplication::processEvents();
    // The baseline: with no red at the start, red found later can only come from the new title.
    EXPECT_FALSE(hasRed(chart.grab().toImage()));
    chart.setTitle(2, "Ratio");
    chart.setTitleColour(2, 0x0000FF);
    chart.redraw();
    QApplication::processEvents();
    EXPECT_TRUE(hasRed(chart.grab().toImage()));
}

}  // namespace
}  // namespace strativa::test
