// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/widgets/ChartColour.h"
#include "app/widgets/PlotPainting.h"

class QCPItemLine;
class QCustomPlot;
class QPainter;

namespace strativa {

class ScreenPlot;

// The chart control of the result screens. The plot routines drive it through a narrow set
// of operations (data transfers, point coordinates, series texts and colours, axis titles,
// font sizes and bounds, the title slot, numbered properties, redraw, print preparation).
// The control keeps what it was told as plain state that tests read, and draws that state
// with QCustomPlot: depth on the vertical axis increasing downward, values across.
//
// Axes are numbered 0 and 2; every point has one coordinate paired with each. Which of the
// two is the depth axis is a design setting of the chart (setDepthAxis). Colours arrive as
// 0x00BBGGRR. An operation given an index outside the open transfer, or a point while no
// transfer is open, raises the run-time error.
class ChartControl : public QWidget, public PageDrawing {
    Q_OBJECT

  public:
    // The kinds of data transfer. Every plot opens Values and then PairedValues for the same
    // counts before it gives the points. The soil-type and U and V plots end their second
    // transfer by passing Unopened, a kind no plot opens: ending a kind that is not open ends
    // the latest transfer. The state keeps the kinds as their numbers.
    enum class Transfer : std::int16_t { Values = 1, Unopened = 5, PairedValues = 6 };

    // The numbered integer properties the plots set, kept in the state by their numbers.
    // LineWidth (1 to 4, in steps of 0.75 pixel) is drawn; ValueScale, ValueStyle and
    // DesignStyle belong to the chart's stored design and are recorded as given, without
    // changing what this control draws.
    enum class Property : int { ValueScale = 5, ValueStyle = 6, DesignStyle = 7, LineWidth = 16 };

    struct Axis {
        QString title;
        std::optional<std::int16_t> fontSize;
        std::optional<double> min;  // first bound
        std::optional<double> max;  // second bound
    };

    struct Series {
        QString text;
        std::optional<std::uint32_t> colour;  // 0x00BBGGRR
        std::optional<std::int16_t> setting;
        std::vector<double> axis0;  // coordinate paired with axis 0, per point (NaN: not given)
        std::vector<double> axis2;  // coordinate paired with axis 2, per point
    };

    // What the chart was told, for tests and for drawing.
    struct State {
        std::vector<std::int16_t> openTransfers;    // kinds, in the order opened, still open
        std::vector<std::int16_t> closedTransfers;  // kinds passed to closeData, in order
        std::int16_t seriesCount = 0;
        std::int16_t pointCount = 0;
        std::vector<Series> series;
        std::map<int, Axis> axes;  // keys 0 and 2
        std::map<int, QString> titles;
        std::map<int, std::uint32_t> titleColours;
        std::map<int, std::int32_t> properties;  // numbered integer properties
        bool printPrepared = false;              // property 84
        std::optional<std::int16_t> printSetting1;
        std::optional<std::int16_t> printSetting2;
        int redraws = 0;
    };

    explicit ChartControl(QWidget* parent = nullptr);
    ~ChartControl() override;

    // Design settings (what a chart's stored settings decide, not the plot routines).
    void setDepthAxis(int axis);  // 0 or 2; default 0
    int depthAxis() const { return depthAxis_; }
    void setShowLegend(bool show);

    // Operations of the plot routines.
    void openDataEx(Transfer kind, std::int16_t seriesCount, std::int16_t pointCount);
    void closeData(Transfer kind);
    void setValue(int axis, std::int16_t series, std::int16_t point, double value);
    void setSeriesText(std::int16_t series, const QString& text);
    void setSeriesColour(std::int16_t series, std::uint32_t bgr);
    void setSeriesSetting(std::int16_t series, std::int16_t value);
    void setAxisTitle(int axis, const QString& title);
    void setAxisFontSize(int axis, std::int16_t points);
    void setAxisMin(int axis, double bound);  // first bound
    void setAxisMax(int axis, double bound);  // second bound
    void setTitle(int slot, const QString& text);
    void setTitleColour(int slot, std::uint32_t bgr);
    void setIntProperty(Property property, std::int32_t value);
    void preparePrinting(std::int16_t setting1, std::int16_t setting2);
    void redraw();

    // Paints the chart as last redrawn into `target` of any painter (screen, printer, PDF,
    // image). Text keeps its point size whatever the device's resolution.
    void drawInto(QPainter& painter, const QRect& target) const override;

    const State& state() const { return state_; }

    // Exploring on screen. The depth range shown (lower and upper depth value), nullopt for
    // the full view; printing and drawInto always draw the full view.
    using DepthRange = std::pair<double, double>;
    DepthRange fullDepthRange() const;
    void setView(std::optional<DepthRange> range);
    std::optional<DepthRange> view() const { return view_; }
    // Depth at a height of the widget, and the height of a depth (as last laid out).
    double depthAtY(double y) const;
    double yOfDepth(double depth) const;
    // Per series the value of the point nearest to `depth`, and its name: the series text,
    // or the chart's title when the chart has one series. Series without points are left out.
    struct Reading {
        QString name;
        double depth = 0.0;
        double value = 0.0;
        QString label;  // what the value stands for, on a chart of bands; empty otherwise
    };
    std::vector<Reading> readingsAt(double depth) const;
    // A thin crosshair: a line across at `depth` and, when given, one along at widget x.
    void setCrosshair(std::optional<double> depth, std::optional<int> x);

    // How the chart draws, on screen and on paper: markers at the points (default on), the
    // series stacked into filled bands that add up along depth (default off), and the ground
    // water table as a line across at its depth (none by default).
    void setMarkers(bool on);
    bool markers() const { return markers_; }
    void setStacked(bool on);
    bool stacked() const { return stacked_; }
    void setWaterTable(std::optional<double> depth);
    std::optional<double> waterTable() const { return waterTable_; }
    // A chart of bands: the first series' values are classes, each drawn as a band across the
    // whole chart in the class's colour, from halfway to the point before to
    // halfway to the point after (to the point itself at an end, a gap or a point without a
    // class); the value axis has no numbers. The readout names the class by its label. Empty
    // (the default): the series are drawn as lines.
    struct Band {
        int value = 0;
        ChartColour colour{};
        QString label;
    };
    void setBands(std::vector<Band> bands);
    const std::vector<Band>& bands() const { return bands_; }
    // Stretches of depth without readings (lower and upper depth): no line segment is drawn
    // whose depth span overlaps one, whatever the order of the points, and a stacked band
    // breaks there as well. A point without a value (NaN) is never drawn either.
    void setDepthGaps(std::vector<DepthRange> gaps);
    const std::vector<DepthRange>& depthGaps() const { return depthGaps_; }

    // The on-screen plot, for benchmarks and screenshots.
    QCustomPlot* plot() const;
    // How many times the chart has been drawn on screen (full replots of its plot).
    int screenDraws() const { return screenDraws_; }

  signals:
    // Pointer input on the chart, in depth: a wheel turn (in steps of 15 degrees, positive
    // away from the user) at `depth`, a drag that asks to move the content by `shift`, the
    // pointer at `depth` and widget x, the pointer gone, and a double-click.
    void wheelTurned(double depth, double steps);
    void panRequested(double shift);
    void pointerMoved(double depth, int x);
    void pointerLeft();
    void resetRequested();

  public:
    // Every operation received, one line each ("openDataEx 1 3 120", "redraw", ...), in order.
    const QStringList& log() const;

    // 0x00BBGGRR to a colour.
    static QColor fromBgr(std::uint32_t bgr);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Lays out `plot` to show the state as last redrawn.
    void rebuildPlot(QCustomPlot& plot) const;
    // A fresh on-screen plot of the drawn state, with the view and crosshair applied.
    void rebuildScreenPlot();
    void applyView();
    void ensureLayout() const;
    Series& seriesAt(std::int16_t series);
    const Band* bandOf(double value) const;
    // Draws the first series as bands (setBands) on `plot`'s axes.
    void drawBands(QCustomPlot& plot, const std::vector<double>& depths,
                   const std::vector<double>& values) const;

    State state_;
    State drawn_;  // the state as of the last redraw: what the chart shows
    // The log as received. Points come by the thousand, so they are kept as numbers and only
    // written out as lines when the log is read.
    struct LogEntry {
        QString text;  // empty for a point
        int axis = 0;
        std::int16_t series = 0;
        std::int16_t point = 0;
        double value = 0.0;
    };
    void record(QString line) { entries_.push_back({std::move(line)}); }
    std::vector<LogEntry> entries_;
    mutable QStringList log_;  // entries_ written out, as far as log() has been asked for
    int depthAxis_ = 0;
    bool showLegend_ = false;
    ScreenPlot* plot_;
    QCPItemLine* crossDepth_ = nullptr;  // the crosshair, on the plot's overlay layer
    QCPItemLine* crossAlong_ = nullptr;
    std::optional<DepthRange> view_;
    bool markers_ = true;
    bool stacked_ = false;
    std::optional<double> waterTable_;
    std::vector<Band> bands_;
    std::vector<DepthRange> depthGaps_;
    std::optional<double> dragY_;  // pointer height of an ongoing drag
    mutable bool layoutDirty_ = true;
    int screenDraws_ = 0;
};

}  // namespace strativa
