#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QCustomPlot;
class QPainter;

namespace strativa {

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
class ChartControl : public QWidget {
    Q_OBJECT

  public:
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
    void openDataEx(std::int16_t kind, std::int16_t seriesCount, std::int16_t pointCount);
    void closeData(std::int16_t kind);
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
    void setIntProperty(int number, std::int32_t value);
    void preparePrinting(std::int16_t setting1, std::int16_t setting2);
    void redraw();

    // Paints the chart as last redrawn into `target` of any painter (screen, printer, PDF,
    // image). Text keeps its point size whatever the device's resolution.
    void drawInto(QPainter& painter, const QRect& target) const;

    const State& state() const { return state_; }

    // Every operation received, one line each ("openDataEx 1 3 120", "redraw", ...), in order.
    const QStringList& log() const;

    // 0x00BBGGRR to a colour.
    static QColor fromBgr(std::uint32_t bgr);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Lays out `plot` to show the state as last redrawn.
    void rebuildPlot(QCustomPlot& plot) const;
    Series& seriesAt(std::int16_t series);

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
    QCustomPlot* plot_;
};

}  // namespace strativa
