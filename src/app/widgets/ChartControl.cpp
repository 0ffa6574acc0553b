// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/ChartControl.h"

#include <qcustomplot.h>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/widgets/PlotPainting.h"
#include "app/widgets/ScreenCurve.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

constexpr double kDefaultFontPoints = 8.0;
constexpr double kTitleFontPoints = 9.0;
constexpr double kLegendFontPoints = 7.5;
// A chart holds a few series at most; this only keeps a wild index from allocating memory.
constexpr int kMaxDesignSeries = 64;

// Series without a colour of their own take these, in order (0x00BBGGRR).
constexpr std::uint32_t kPalette[] = {0x00C06000, 0x000080FF, 0x00008000,
                                      0x008000C0, 0x00808000, 0x00404040};

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString number(double value) {
    return QString::number(value, 'g', 17);
}

void checkAxis(int axis) {
    if (axis != 0 && axis != 2) {
        throw RuntimeError(RuntimeError::Kind::Chart,
                           "chart axis " + std::to_string(axis) + " does not exist");
    }
}

// The range an axis shows: its two bounds, or the data where a bound is missing, never empty.
QCPRange axisRange(const ChartControl::Axis* axis,
                   const std::vector<const std::vector<double>*>& data) {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const auto* values : data) {
        for (double value : *values) {
            if (std::isfinite(value)) {
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
    }
    const bool haveData = lowest <= highest;
    const bool haveMin = axis != nullptr && axis->min && std::isfinite(*axis->min);
    const bool haveMax = axis != nullptr && axis->max && std::isfinite(*axis->max);
    double lo = 0.0;
    double hi = 1.0;
    if (haveData) {
        // Data-fitted ends get a small margin so that the outermost markers are not cut.
        const double margin = 0.05 * (highest - lowest);
        lo = lowest - margin;
        hi = highest + margin;
    }
    if (haveMin) {
        lo = *axis->min;
    }
    if (haveMax) {
        hi = *axis->max;
    }
    if (haveMin != haveMax && haveData) {
        // One bound given: the other end still reaches the data beyond it.
        lo = haveMin ? lo : std::min(lo, hi - 1.0);
        hi = haveMax ? hi : std::max(hi, lo + 1.0);
    }
    if (lo > hi) {
        std::swap(lo, hi);
    }
    if (lo == hi) {
        // Both bounds equal (one layer, or two layers at one depth): widen a little.
        const double half = std::max(std::abs(lo) * 0.05, 0.05);
        lo -= half;
        hi += half;
    }
    return {lo, hi};
}

void styleAxis(QCPAxis& axis, const ChartControl::Axis* settings, bool labels) {
    const double points =
        settings != nullptr && settings->fontSize ? *settings->fontSize : kDefaultFontPoints;
    axis.setVisible(true);
    axis.setTickLabels(labels);
    axis.setTickLabelFont(ChartFont(points));
    axis.setLabelFont(ChartFont(points));
    axis.setLabel(labels && settings != nullptr ? settings->title.trimmed() : QString());
    axis.setTickLabelPadding(3);
    axis.setLabelPadding(2);
    axis.setTickLengthIn(3);
    axis.setSubTickLengthIn(1);
    axis.grid()->setVisible(labels);
    axis.grid()->setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
}

const ChartControl::Axis* axisOf(const ChartControl::State& state, int axis) {
    const auto found = state.axes.find(axis);
    return found == state.axes.end() ? nullptr : &found->second;
}

const std::vector<double>& depthsOf(const ChartControl::Series& series, int depthAxis) {
    return depthAxis == 0 ? series.axis0 : series.axis2;
}

const std::vector<double>& valuesOf(const ChartControl::Series& series, int depthAxis) {
    return depthAxis == 0 ? series.axis2 : series.axis0;
}

// Items that follow the pointer live on the plot's buffered top layer, which redraws alone.
constexpr const char* kOverlayLayer = "overlay";

// A line across the plot at `depth`, from the left edge of the axis rectangle to the right.
QCPItemLine* depthLine(QCustomPlot& plot, double depth, const QPen& pen) {
    auto* line = new QCPItemLine(&plot);
    for (QCPItemPosition* end : {line->start, line->end}) {
        end->setAxes(plot.xAxis2, plot.yAxis);
        end->setTypeX(QCPItemPosition::ptAxisRectRatio);
        end->setTypeY(QCPItemPosition::ptPlotCoords);
    }
    line->start->setCoords(0.0, depth);
    line->end->setCoords(1.0, depth);
    line->setPen(pen);
    return line;
}

}  // namespace

// The on-screen plot, drawn once for each change. QCustomPlot queues a replot as it is made,
// and replots at once on every resize: a chart made hidden and then shown was drawn at its
// first resize and again when the queued replot came. Here a resize while a replot is queued
// only takes the new size, and the queued replot draws at it. Pointer input that needs the
// plot's pixels lays the plot out without drawing it.
class ScreenPlot final : public QCustomPlot {
  public:
    explicit ScreenPlot(QWidget* parent) : QCustomPlot(parent) {}

    bool replotQueued() const { return mReplotQueued; }

    // Axes and margins laid out at the plot's size, as the next draw will have them.
    void layOut() {
        setViewport(rect());
        updateLayout();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        if (mReplotQueued) {
            setViewport(rect());
        } else {
            QCustomPlot::resizeEvent(event);
        }
    }
};

ChartControl::ChartControl(QWidget* parent) : QWidget(parent), plot_(new ScreenPlot(this)) {
    setMinimumSize(40, 40);
    setMouseTracking(true);
    rebuildScreenPlot();
}

ChartControl::~ChartControl() = default;

QCustomPlot* ChartControl::plot() const {
    return plot_;
}

QColor ChartControl::fromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void ChartControl::setDepthAxis(int axis) {
    checkAxis(axis);
    depthAxis_ = axis;
}

void ChartControl::setShowLegend(bool show) {
    showLegend_ = show;
}

void ChartControl::openDataEx(Transfer transfer, std::int16_t seriesCount,
                              std::int16_t pointCount) {
    const auto kind = static_cast<std::int16_t>(transfer);
    record(QStringLiteral("openDataEx %1 %2 %3").arg(kind).arg(seriesCount).arg(pointCount));
    if (seriesCount < 0 || pointCount < 0) {
        throw RuntimeError(RuntimeError::Kind::Chart, "a data transfer needs counts of 0 or more");
    }
    state_.openTransfers.push_back(kind);
    state_.seriesCount = seriesCount;
    state_.pointCount = pointCount;
    // The series keep their texts, colours and settings; their points start empty.
    state_.series.resize(static_cast<std::size_t>(seriesCount));
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (Series& series : state_.series) {
        series.axis0.assign(static_cast<std::size_t>(pointCount), none);
        series.axis2.assign(static_cast<std::size_t>(pointCount), none);
    }
}

void ChartControl::closeData(Transfer transfer) {
    const auto kind = static_cast<std::int16_t>(transfer);
    record(QStringLiteral("closeData %1").arg(kind));
    state_.closedTransfers.push_back(kind);
    auto& open = state_.openTransfers;
    // Ends the latest transfer of that kind; a kind that is not open ends the latest one
    // (the plots close the second transfer with a kind other than the one they opened).
    const auto match = std::find(open.rbegin(), open.rend(), kind);
    if (match != open.rend()) {
        open.erase(std::next(match).base());
    } else if (!open.empty()) {
        open.pop_back();
    }
}

void ChartControl::setValue(int axis, std::int16_t series, std::int16_t point, double value) {
    entries_.push_back({QString(), axis, series, point, value});
    checkAxis(axis);
    if (state_.openTransfers.empty()) {
        throw RuntimeError(RuntimeError::Kind::Chart,
                           "chart point given with no data transfer open");
    }
    if (series < 0 || series >= state_.seriesCount || point < 0 || point >= state_.pointCount) {
        throw RuntimeError(RuntimeError::Kind::Subscript,
                           "chart point " + std::to_string(point) + " of series " +
                               std::to_string(series) + " is outside the data transfer");
    }
    Series& target = state_.series[static_cast<std::size_t>(series)];
    (axis == 0 ? target.axis0 : target.axis2)[static_cast<std::size_t>(point)] = value;
}

const QStringList& ChartControl::log() const {
    for (auto i = static_cast<std::size_t>(log_.size()); i < entries_.size(); ++i) {
        const LogEntry& entry = entries_[i];
        log_ << (entry.text.isEmpty() ? QStringLiteral("setValue %1 %2 %3 %4")
                                            .arg(entry.axis)
                                            .arg(entry.series)
                                            .arg(entry.point)
                                            .arg(number(entry.value))
                                      : entry.text);
    }
    return log_;
}

ChartControl::Series& ChartControl::seriesAt(std::int16_t series) {
    // With a transfer open the series must lie inside it; before the first transfer the
    // plots give the chart's design series their settings, which creates them.
    const int limit = state_.openTransfers.empty() ? kMaxDesignSeries : state_.seriesCount;
    if (series < 0 || series >= limit) {
        throw RuntimeError(RuntimeError::Kind::Subscript,
                           "chart series " + std::to_string(series) + " does not exist");
    }
    if (static_cast<std::size_t>(series) >= state_.series.size()) {
        state_.series.resize(static_cast<std::size_t>(series) + 1);
    }
    return state_.series[static_cast<std::size_t>(series)];
}

void ChartControl::setSeriesText(std::int16_t series, const QString& text) {
    record(QStringLiteral("setSeriesText %1 ").arg(series) + quoted(text));
    seriesAt(series).text = text;
}

void ChartControl::setSeriesColour(std::int16_t series, std::uint32_t bgr) {
    record(QStringLiteral("setSeriesColour %1 0x%2").arg(series).arg(bgr, 6, 16, QLatin1Char('0')));
    seriesAt(series).colour = bgr;
}

void ChartControl::setSeriesSetting(std::int16_t series, std::int16_t value) {
    record(QStringLiteral("setSeriesSetting %1 %2").arg(series).arg(value));
    seriesAt(series).setting = value;
}

void ChartControl::setAxisTitle(int axis, const QString& title) {
    record(QStringLiteral("setAxisTitle %1 ").arg(axis) + quoted(title));
    checkAxis(axis);
    state_.axes[axis].title = title;
}

void ChartControl::setAxisFontSize(int axis, std::int16_t points) {
    record(QStringLiteral("setAxisFontSize %1 %2").arg(axis).arg(points));
    checkAxis(axis);
    if (points <= 0) {
        throw RuntimeError(RuntimeError::Kind::Chart, "a chart font size must be positive");
    }
    state_.axes[axis].fontSize = points;
}

void ChartControl::setAxisMin(int axis, double bound) {
    record(QStringLiteral("setAxisMin %1 %2").arg(axis).arg(number(bound)));
    checkAxis(axis);
    state_.axes[axis].min = bound;
}

void ChartControl::setAxisMax(int axis, double bound) {
    record(QStringLiteral("setAxisMax %1 %2").arg(axis).arg(number(bound)));
    checkAxis(axis);
    state_.axes[axis].max = bound;
}

void ChartControl::setTitle(int slot, const QString& text) {
    record(QStringLiteral("setTitle %1 ").arg(slot) + quoted(text));
    if (slot < 0) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "chart title slot does not exist");
    }
    state_.titles[slot] = text;
}

void ChartControl::setTitleColour(int slot, std::uint32_t bgr) {
    record(QStringLiteral("setTitleColour %1 0x%2").arg(slot).arg(bgr, 6, 16, QLatin1Char('0')));
    if (slot < 0) {
        throw RuntimeError(RuntimeError::Kind::Subscript, "chart title slot does not exist");
    }
    state_.titleColours[slot] = bgr;
}

void ChartControl::setIntProperty(Property property, std::int32_t value) {
    const auto number = static_cast<int>(property);
    record(QStringLiteral("setIntProperty %1 %2").arg(number).arg(value));
    state_.properties[number] = value;
}

void ChartControl::preparePrinting(std::int16_t setting1, std::int16_t setting2) {
    record(QStringLiteral("preparePrinting %1 %2").arg(setting1).arg(setting2));
    state_.printPrepared = true;
    state_.printSetting1 = setting1;
    state_.printSetting2 = setting2;
}

void ChartControl::redraw() {
    record(QStringLiteral("redraw"));
    ++state_.redraws;
    drawn_ = state_;
    rebuildScreenPlot();
}

void ChartControl::rebuildScreenPlot() {
    // A fresh plot: nothing of the previous content (legend rows, title) can linger.
    delete plot_;
    plot_ = new ScreenPlot(this);
    connect(plot_, &QCustomPlot::afterReplot, this, [this] { ++screenDraws_; });
    // The pointer's input goes to the chart itself, which turns it into depths.
    plot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // On screen, lines are drawn as runs of straight segments rather than one stroked polyline:
    // the same pixels but for the joins, at a fraction of the cost of stroking lines wider than
    // a pixel. The printed page draws from a plot of its own (drawPage), vectorised, where this
    // hint has no effect.
    plot_->setPlottingHint(QCP::phFastPolylines, true);
    plot_->setGeometry(rect());
    rebuildPlot(*plot_);
    // QCustomPlot has a layer of this name from the start; adding it again only warns.
    if (plot_->layer(QString::fromLatin1(kOverlayLayer)) == nullptr) {
        plot_->addLayer(QString::fromLatin1(kOverlayLayer));
    }
    QCPLayer* overlay = plot_->layer(QString::fromLatin1(kOverlayLayer));
    overlay->setMode(QCPLayer::lmBuffered);
    // The crosshair's two lines exist from the start and only move: adding or removing an
    // item would make the next redraw of the layer a redraw of the whole plot.
    const QPen pen(QColor(90, 90, 90), 0, Qt::SolidLine);
    crossDepth_ = depthLine(*plot_, 0.0, pen);
    crossAlong_ = new QCPItemLine(plot_);
    for (QCPItemPosition* end : {crossAlong_->start, crossAlong_->end}) {
        end->setAxes(plot_->xAxis2, plot_->yAxis);
        end->setTypeX(QCPItemPosition::ptAbsolute);
        end->setTypeY(QCPItemPosition::ptAxisRectRatio);
    }
    crossAlong_->setPen(pen);
    for (QCPItemLine* line : {crossDepth_, crossAlong_}) {
        line->setLayer(overlay);
        line->setVisible(false);
    }
    applyView();
    if (isVisible()) {
        plot_->show();
    }
}

void ChartControl::applyView() {
    const DepthRange range = view_.value_or(fullDepthRange());
    plot_->yAxis->setRange(range.first, range.second);
    plot_->yAxis2->setRange(range.first, range.second);
    layoutDirty_ = true;
    if (isVisible()) {
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

ChartControl::DepthRange ChartControl::fullDepthRange() const {
    std::vector<const std::vector<double>*> depths;
    for (const Series& series : drawn_.series) {
        depths.push_back(&depthsOf(series, depthAxis_));
    }
    const QCPRange range = axisRange(axisOf(drawn_, depthAxis_), depths);
    return {range.lower, range.upper};
}

void ChartControl::setView(std::optional<DepthRange> range) {
    if (range == view_) {
        return;  // already shown: nothing to draw again
    }
    view_ = range;
    applyView();
}

void ChartControl::ensureLayout() const {
    if (layoutDirty_) {
        // The axes know their pixels only once the plot has been laid out at its size.
        plot_->layOut();
        layoutDirty_ = false;
    }
}

double ChartControl::depthAtY(double y) const {
    ensureLayout();
    return plot_->yAxis->pixelToCoord(y);
}

double ChartControl::yOfDepth(double depth) const {
    ensureLayout();
    return plot_->yAxis->coordToPixel(depth);
}

std::vector<ChartControl::Reading> ChartControl::readingsAt(double depth) const {
    std::vector<Reading> readings;
    const auto title = drawn_.titles.find(2);
    for (const Series& series : drawn_.series) {
        const std::vector<double>& depths = depthsOf(series, depthAxis_);
        const std::vector<double>& values = valuesOf(series, depthAxis_);
        std::optional<std::size_t> nearest;
        for (std::size_t i = 0; i < depths.size() && i < values.size(); ++i) {
            if (std::isfinite(depths[i]) && std::isfinite(values[i]) &&
                (!nearest || std::abs(depths[i] - depth) < std::abs(depths[*nearest] - depth))) {
                nearest = i;
            }
        }
        if (!nearest) {
            continue;
        }
        QString name = series.text.trimmed();
        if (drawn_.series.size() == 1 && title != drawn_.titles.end()) {
            name = title->second.trimmed();
        }
        const Band* band = bandOf(values[*nearest]);
        readings.push_back(
            {name, depths[*nearest], values[*nearest], band != nullptr ? band->label : QString()});
    }
    return readings;
}

void ChartControl::setCrosshair(std::optional<double> depth, std::optional<int> x) {
    crossDepth_->setVisible(depth.has_value());
    if (depth) {
        crossDepth_->start->setCoords(0.0, *depth);
        crossDepth_->end->setCoords(1.0, *depth);
    }
    crossAlong_->setVisible(x.has_value());
    if (x) {
        crossAlong_->start->setCoords(*x, 0.0);
        crossAlong_->end->setCoords(*x, 1.0);
    }
    // A queued replot draws the crosshair with everything else; the layer alone would draw the
    // whole plot now, and the queued replot would draw it again.
    if (!plot_->replotQueued()) {
        plot_->layer(QString::fromLatin1(kOverlayLayer))->replot();
    }
}

void ChartControl::setMarkers(bool on) {
    if (markers_ != on) {
        markers_ = on;
        rebuildScreenPlot();
    }
}

void ChartControl::setStacked(bool on) {
    if (stacked_ != on) {
        stacked_ = on;
        rebuildScreenPlot();
    }
}

void ChartControl::setWaterTable(std::optional<double> depth) {
    if (waterTable_ != depth) {
        waterTable_ = depth;
        rebuildScreenPlot();
    }
}

void ChartControl::setBands(std::vector<Band> bands) {
    bands_ = std::move(bands);
    rebuildScreenPlot();
}

const ChartControl::Band* ChartControl::bandOf(double value) const {
    for (const Band& band : bands_) {
        if (std::isfinite(value) && band.value == value) {
            return &band;
        }
    }
    return nullptr;
}

void ChartControl::setDepthGaps(std::vector<DepthRange> gaps) {
    if (depthGaps_ != gaps) {
        depthGaps_ = std::move(gaps);
        rebuildScreenPlot();
    }
}

void ChartControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    plot_->setGeometry(rect());
    layoutDirty_ = true;
}

void ChartControl::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0.0) {
        emit wheelTurned(depthAtY(event->position().y()), steps);
    }
    event->accept();
}

void ChartControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragY_ = event->position().y();
    }
    event->accept();
}

void ChartControl::mouseMoveEvent(QMouseEvent* event) {
    const double y = event->position().y();
    if (dragY_ && (event->buttons() & Qt::LeftButton)) {
        // The depth under the pointer when the drag began stays under the pointer.
        const double shift = depthAtY(*dragY_) - depthAtY(y);
        dragY_ = y;
        if (shift != 0.0) {
            emit panRequested(shift);
        }
    }
    emit pointerMoved(depthAtY(y), static_cast<int>(event->position().x()));
    event->accept();
}

void ChartControl::mouseReleaseEvent(QMouseEvent* event) {
    dragY_.reset();
    event->accept();
}

void ChartControl::mouseDoubleClickEvent(QMouseEvent* event) {
    dragY_.reset();
    emit resetRequested();
    event->accept();
}

void ChartControl::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit pointerLeft();
}

void ChartControl::rebuildPlot(QCustomPlot& plot) const {
    const State& state = drawn_;
    const int valueAxis = depthAxis_ == 0 ? 2 : 0;
    const auto axisSettings = [&state](int axis) -> const Axis* {
        const auto found = state.axes.find(axis);
        return found == state.axes.end() ? nullptr : &found->second;
    };

    plot.setNoAntialiasingOnDrag(true);
    plot.setBackground(Qt::white);
    // The axis numbers are the program's own number text, with a point in every locale: a
    // plot takes the locale of the environment otherwise ("2,5" under de_DE).
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    plot.setLocale(numbers);
    QCPAxisRect& rect = *plot.axisRect();
    // Depth runs down the left side; the values read across the top, as on a sounding log.
    QCPAxis& depth = *plot.yAxis;
    QCPAxis& values = *plot.xAxis2;
    styleAxis(depth, axisSettings(depthAxis_), true);
    styleAxis(values, axisSettings(valueAxis), true);
    styleAxis(*plot.yAxis2, nullptr, false);
    styleAxis(*plot.xAxis, nullptr, false);
    // Few value ticks: the panels are narrow and the labels must not run together, and at the
    // smallest window sizes fewer still ("7.5 10 12.5" would read "7.51012.5").
    const int across = plot.width();
    values.ticker()->setTickCount(across >= 200 ? 4 : across >= 140 ? 3 : 2);
    depth.setRangeReversed(true);
    plot.yAxis2->setRangeReversed(true);

    std::vector<const std::vector<double>*> depthData;
    std::vector<const std::vector<double>*> valueData;
    for (const Series& series : state.series) {
        depthData.push_back(depthAxis_ == 0 ? &series.axis0 : &series.axis2);
        valueData.push_back(depthAxis_ == 0 ? &series.axis2 : &series.axis0);
    }
    depth.setRange(axisRange(axisSettings(depthAxis_), depthData));
    values.setRange(axisRange(axisSettings(valueAxis), valueData));
    plot.yAxis2->setRange(depth.range());
    plot.xAxis->setRange(values.range());

    const auto lineWidth = state.properties.find(static_cast<int>(Property::LineWidth));
    const double width =
        lineWidth == state.properties.end() ? 1.0 : std::clamp(lineWidth->second, 1, 4) * 0.75;
    // A lone series without a colour of its own is drawn in the colour of the chart's title.
    const auto titleColour = state.titleColours.find(2);
    const auto defaultColour = [&](std::size_t s) {
        if (state.series.size() == 1 && titleColour != state.titleColours.end()) {
            return titleColour->second;
        }
        return kPalette[s % std::size(kPalette)];
    };
    bool anyText = false;
    // The stacked view: band k runs from the sum of the series before it to the sum
    // including it, so the bands fill up to the total along depth.
    std::vector<double> stackBase;
    if (stacked_ && !state.series.empty()) {
        stackBase.assign(depthData[0]->size(), 0.0);
    }
    // Whether the segment between two depths overlaps a gap: it is then not drawn.
    const auto crossesGap = [this](double a, double b) {
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        return std::any_of(depthGaps_.begin(), depthGaps_.end(), [&](const DepthRange& gap) {
            return low < gap.second && high > gap.first;
        });
    };
    if (!bands_.empty()) {
        // The bands fill the chart across; the value axis has nothing to read.
        values.setRange(0.0, 1.0);
        plot.xAxis->setRange(0.0, 1.0);
        // Its numbers are kept but not shown, so that the plot starts as low as its neighbours'.
        values.setTickLabelColor(Qt::transparent);
        values.setTicks(false);
        values.grid()->setVisible(false);
        if (!state.series.empty()) {
            drawBands(plot, *depthData[0], *valueData[0]);
            // The series' text stands in the legend without an icon, so that the chart's
            // depth axis lines up with those of its neighbours' legends.
            const QString text = state.series[0].text.trimmed();
            if (!text.isEmpty()) {
                auto* entry = new QCPCurve(&values, &depth);
                entry->setPen(Qt::NoPen);
                entry->setName(text);
                anyText = true;
            }
        }
    }
    for (std::size_t s = 0; s < state.series.size() && bands_.empty(); ++s) {
        const Series& series = state.series[s];
        const std::vector<double>& d = *depthData[s];
        const std::vector<double>& v = *valueData[s];
        const QColor colour = fromBgr(series.colour.value_or(defaultColour(s)));
        // A curve keeps the points in the order given, which a graph sorted by key would not.
        std::vector<QCPCurve*> curves;
        if (!stackBase.empty() && d.size() == stackBase.size() && v.size() == d.size()) {
            // One closed outline per run of points with values and no gap between them: down
            // the band's inner edge, back up its outer edge.
            std::size_t start = 0;
            while (start < d.size()) {
                std::size_t end = start;
                if (std::isfinite(v[start]) && std::isfinite(d[start])) {
                    while (end + 1 < d.size() && std::isfinite(v[end + 1]) &&
                           std::isfinite(d[end + 1]) && !crossesGap(d[end], d[end + 1])) {
                        ++end;
                    }
                    const auto n = static_cast<qsizetype>(end - start + 1);
                    QVector<double> keys(2 * n);
                    QVector<double> depths(2 * n);
                    for (qsizetype i = 0; i < n; ++i) {
                        const auto k = start + static_cast<std::size_t>(i);
                        keys[i] = stackBase[k];
                        depths[i] = d[k];
                        keys[2 * n - 1 - i] = stackBase[k] + v[k];
                        depths[2 * n - 1 - i] = d[k];
                    }
                    QVector<double> t(2 * n);
                    for (qsizetype i = 0; i < t.size(); ++i) {
                        t[i] = static_cast<double>(i);
                    }
                    auto* curve = new QCPCurve(&values, &depth);
                    curve->setData(t, keys, depths, true);
                    curve->setPen(QPen(colour.darker(130), 0));
                    curve->setBrush(colour);
                    curves.push_back(curve);
                }
                start = end + 1;
            }
            for (std::size_t k = 0; k < d.size(); ++k) {
                stackBase[k] += std::isfinite(v[k]) ? v[k] : 0.0;
            }
            if (curves.empty()) {
                // A band without any value still has its place in the legend.
                auto* curve = new QCPCurve(&values, &depth);
                curve->setPen(QPen(colour.darker(130), 0));
                curve->setBrush(colour);
                curves.push_back(curve);
            }
        } else {
            // A point without a value between two that cross a gap breaks the line there.
            QVector<double> keys;
            QVector<double> depths;
            keys.reserve(static_cast<qsizetype>(v.size()));
            depths.reserve(static_cast<qsizetype>(d.size()));
            const double none = std::numeric_limits<double>::quiet_NaN();
            for (std::size_t i = 0; i < d.size() && i < v.size(); ++i) {
                if (i > 0 && crossesGap(d[i - 1], d[i])) {
                    keys.push_back(none);
                    depths.push_back(none);
                }
                keys.push_back(v[i]);
                depths.push_back(d[i]);
            }
            QVector<double> t(keys.size());
            for (qsizetype i = 0; i < t.size(); ++i) {
                t[i] = static_cast<double>(i);
            }
            // On screen the line is drawn through fewer points (ScreenCurve); the page draws
            // every point.
            auto* curve =
                &plot == plot_ ? new ScreenCurve(&values, &depth) : new QCPCurve(&values, &depth);
            curve->setData(t, keys, depths, true);
            curve->setPen(QPen(colour, width));
            if (markers_) {
                curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, colour, 3.5));
            }
            curves.push_back(curve);
        }
        for (std::size_t c = 0; c < curves.size(); ++c) {
            curves[c]->setName(series.text.trimmed());
            // One legend entry per series.
            if (c > 0 || series.text.trimmed().isEmpty()) {
                curves[c]->removeFromLegend();
            }
        }
        anyText = anyText || !series.text.trimmed().isEmpty();
    }
    if (waterTable_) {
        const QColor blue(0, 90, 255);
        depthLine(plot, *waterTable_, QPen(blue, 1.2));
        auto* label = new QCPItemText(&plot);
        label->position->setAxes(plot.xAxis2, plot.yAxis);
        label->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
        label->position->setTypeY(QCPItemPosition::ptPlotCoords);
        label->position->setCoords(0.98, *waterTable_);
        label->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
        label->setText(QStringLiteral("GWT"));
        label->setFont(ChartFont(kLegendFontPoints, true));
        label->setColor(blue);
        // A white ground keeps the label readable over filled bands.
        label->setBrush(QBrush(QColor(255, 255, 255, 220)));
        label->setPadding(QMargins(2, 0, 2, 0));
        label->setClipToAxisRect(true);
    }

    const auto title = state.titles.find(2);
    int row = 0;
    if (title != state.titles.end() && !title->second.trimmed().isEmpty()) {
        const auto colour = state.titleColours.find(2);
        auto* element =
            new QCPTextElement(&plot, title->second.trimmed(), ChartFont(kTitleFontPoints, true));
        element->setTextColor(colour == state.titleColours.end() ? Qt::black
                                                                 : fromBgr(colour->second));
        element->setMargins(QMargins(2, 3, 2, 1));
        plot.plotLayout()->insertRow(0);
        plot.plotLayout()->addElement(0, 0, element);
        row = 1;
    }
    if (showLegend_ && anyText) {
        // The legend sits beneath the plot, so it never hides the deepest readings.
        plot.legend->setVisible(true);
        plot.legend->setFont(ChartFont(kLegendFontPoints));
        plot.legend->setIconSize(14, 8);
        plot.legend->setRowSpacing(0);
        plot.legend->setColumnSpacing(6);
        plot.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        plot.legend->setWrap(2);
        plot.legend->setBorderPen(Qt::NoPen);
        plot.legend->setMargins(QMargins(2, 1, 2, 1));
        rect.insetLayout()->take(plot.legend);
        plot.plotLayout()->addElement(row + 1, 0, plot.legend);
        plot.plotLayout()->setRowStretchFactor(row + 1, 0.001);
    } else {
        plot.legend->setVisible(false);
    }
    if (row == 1) {
        plot.plotLayout()->setRowStretchFactor(0, 0.001);
    }
    plot.plotLayout()->setRowSpacing(0);
}

void ChartControl::drawBands(QCustomPlot& plot, const std::vector<double>& depths,
                             const std::vector<double>& values) const {
    const auto crossesGap = [this](double a, double b) {
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        return std::any_of(depthGaps_.begin(), depthGaps_.end(), [&](const DepthRange& gap) {
            return low < gap.second && high > gap.first;
        });
    };
    const std::size_t count = std::min(depths.size(), values.size());
    // Whether points i and i + 1 share the depth between them.
    const auto joined = [&](std::size_t i) {
        return i + 1 < count && std::isfinite(depths[i]) && std::isfinite(depths[i + 1]) &&
               !crossesGap(depths[i], depths[i + 1]);
    };
    std::size_t start = 0;
    while (start < count) {
        const Band* band = bandOf(values[start]);
        std::size_t end = start;
        if (band == nullptr || !std::isfinite(depths[start])) {
            start = end + 1;
            continue;
        }
        // One band for a run of points of one class, so that a long run is one shape.
        while (joined(end) && bandOf(values[end + 1]) == band) {
            ++end;
        }
        const double top = start > 0 && joined(start - 1)
                               ? 0.5 * (depths[start - 1] + depths[start])
                               : depths[start];
        const double bottom = joined(end) ? 0.5 * (depths[end] + depths[end + 1]) : depths[end];
        const QColor colour = band->colour.qColor();
        auto* shape = new QCPCurve(plot.xAxis2, plot.yAxis);
        shape->setData(QVector<double>{0, 1, 2, 3, 4}, QVector<double>{0.0, 1.0, 1.0, 0.0, 0.0},
                       QVector<double>{top, top, bottom, bottom, top}, true);
        // An outline of the band's own colour closes the hairline between touching bands.
        shape->setPen(QPen(colour, 0));
        shape->setBrush(colour);
        shape->setName(band->label);
        shape->removeFromLegend();
        start = end + 1;
    }
}

void ChartControl::drawInto(QPainter& painter, const QRect& target) const {
    DrawPlotInto(painter, target, [this](QCustomPlot& plot) { rebuildPlot(plot); });
}

}  // namespace strativa
