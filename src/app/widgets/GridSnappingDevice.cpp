// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/GridSnappingDevice.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPicture>
#include <QTextItem>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace strativa {

namespace {

constexpr double kSteps = GridSnappingDevice::kGridSteps;
// Distances of the control points of one cubic Bézier curve drawing a quarter of a circle
// (as Qt does) and half of a circle (the least largest error), in radii.
constexpr double kQuarterCurve = 0.5522847498;
constexpr double kHalfCurve = 1.316;
// Radius in logical pixels up to which an ellipse is drawn with half curves.
constexpr double kHalfCurvesUpToRadius = 4.0;

double snap(double value) {
    return std::nearbyint(value * kSteps);
}

QPointF snapped(const QPointF& point) {
    return {snap(point.x()), snap(point.y())};
}

class SnappingEngine : public QPaintEngine {
  public:
    SnappingEngine(QPainter& target, const QRectF& clip)
        : QPaintEngine(AllFeatures),
          target_(target),
          base_(target.worldTransform()),
          outerClipPath_() {
        outerClipPath_.addRect(clip);
    }

    bool begin(QPaintDevice*) override {
        target_.save();
        grid_ = false;
        target_.setWorldTransform(base_);
        target_.setClipPath(outerClipPath_, Qt::IntersectClip);
        return true;
    }
    bool end() override {
        flushEllipses();
        target_.restore();
        return true;
    }
    Type type() const override { return QPaintEngine::Picture; }

    void updateState(const QPaintEngineState& state) override {
        flushEllipses();
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform) {
            matrix_ = state.transform();
            // Only a plain shift keeps shapes and pen widths as they are on the grid.
            translationOnly_ = matrix_.type() <= QTransform::TxTranslate;
        }
        if (flags & DirtyPen) {
            pen_ = state.pen();
            penOpaque_ = pen_.style() == Qt::NoPen ||
                         (pen_.brush().style() == Qt::SolidPattern && pen_.brush().isOpaque());
            target_.setPen(pen_);  // widths are set again for the grid when drawing
            penForGrid_ = false;
        }
        if (flags & DirtyBrush) {
            const QBrush& brush = state.brush();
            brushOpaque_ = brush.style() == Qt::NoBrush ||
                           (brush.style() == Qt::SolidPattern && brush.isOpaque());
            target_.setBrush(brush);
        }
        if (flags & DirtyBrushOrigin) {
            brushOrigin_ = state.brushOrigin();
        }
        if (flags & DirtyBackground) {
            target_.setBackground(state.backgroundBrush());
        }
        if (flags & DirtyBackgroundMode) {
            target_.setBackgroundMode(state.backgroundMode());
        }
        if (flags & DirtyFont) {
            target_.setFont(state.font());
        }
        if (flags & DirtyHints) {
            target_.setRenderHints(state.renderHints(), true);
            target_.setRenderHints(~state.renderHints(), false);
        }
        if (flags & DirtyCompositionMode) {
            target_.setCompositionMode(state.compositionMode());
        }
        if (flags & DirtyOpacity) {
            fullOpacity_ = state.opacity() >= 1.0;
            target_.setOpacity(state.opacity());
        }
        if (flags & DirtyCompositionMode) {
            sourceOver_ = state.compositionMode() == QPainter::CompositionMode_SourceOver;
        }
        opaque_ = penOpaque_ && brushOpaque_ && fullOpacity_ && sourceOver_;
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
            updateClip(state, flags);
        }
    }

    void drawPath(const QPainterPath& path) override {
        flushEllipses();
        if (!translationOnly_) {
            exact();
            target_.drawPath(path);
            return;
        }
        QPainterPath snappedPath = path;
        for (int i = 0; i < snappedPath.elementCount(); ++i) {
            const QPointF point = matrix_.map(QPointF(snappedPath.elementAt(i)));
            snappedPath.setElementPositionAt(i, snap(point.x()), snap(point.y()));
        }
        onGrid();
        target_.drawPath(snappedPath);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        flushEllipses();
        if (!translationOnly_) {
            exact();
            drawPolygonOn(points, count, mode);
            return;
        }
        QVarLengthArray<QPointF, 256> grid(count);
        for (int i = 0; i < count; ++i) {
            grid[i] = snapped(matrix_.map(points[i]));
        }
        onGrid();
        drawPolygonOn(grid.constData(), count, mode);
    }

    void drawLines(const QLineF* lines, int count) override {
        flushEllipses();
        if (!translationOnly_) {
            exact();
            target_.drawLines(lines, count);
            return;
        }
        QVarLengthArray<QLineF, 256> grid(count);
        for (int i = 0; i < count; ++i) {
            grid[i] =
                QLineF(snapped(matrix_.map(lines[i].p1())), snapped(matrix_.map(lines[i].p2())));
        }
        onGrid();
        target_.drawLines(grid.constData(), count);
    }

    void drawRects(const QRectF* rects, int count) override {
        flushEllipses();
        if (!translationOnly_) {
            exact();
            target_.drawRects(rects, count);
            return;
        }
        QVarLengthArray<QRectF, 64> grid(count);
        for (int i = 0; i < count; ++i) {
            const QRectF mapped = matrix_.mapRect(rects[i]);
            grid[i] = QRectF(snapped(mapped.topLeft()), snapped(mapped.bottomRight()));
        }
        onGrid();
        target_.drawRects(grid.constData(), count);
    }

    // An ellipse as four quarter curves from its right end, as Qt draws it, with every point
    // on the grid. A small one, such as a marker, takes two half curves: their largest
    // distance from the true ellipse is 1.33 % of the radius, under 1/16 of a logical pixel
    // (1/1500 inch) up to the radius they are used for, and the page is a third shorter.
    //
    // Ellipses drawn one after the other with the same pen and brush (the markers of one
    // series) are gathered into one path and drawn at once when anything else is drawn or
    // set: one draw instead of thousands, the same shapes on the page. Only where each would
    // cover the others fully (opaque pen and brush), so that nothing shows through twice.
    void drawEllipse(const QRectF& rect) override {
        if (!translationOnly_ || !opaque_) {
            flushEllipses();
            if (!translationOnly_) {
                exact();
                target_.drawEllipse(rect);
                return;
            }
            onGrid();
            target_.drawPath(ellipsePath(rect));
            return;
        }
        if (ellipses_.isEmpty()) {
            ellipses_.setFillRule(Qt::WindingFill);  // overlapping markers are not holes
        }
        ellipses_.addPath(ellipsePath(rect));
    }

    void drawPoints(const QPointF* points, int count) override {
        flushEllipses();
        if (!translationOnly_) {
            exact();
            target_.drawPoints(points, count);
            return;
        }
        QVarLengthArray<QPointF, 256> grid(count);
        for (int i = 0; i < count; ++i) {
            grid[i] = snapped(matrix_.map(points[i]));
        }
        onGrid();
        target_.drawPoints(grid.constData(), count);
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
        flushEllipses();
        exact();
        target_.drawPixmap(rect, pixmap, source);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        flushEllipses();
        exact();
        target_.drawImage(rect, image, source, flags);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap,
                         const QPointF& offset) override {
        flushEllipses();
        exact();
        target_.drawTiledPixmap(rect, pixmap, offset);
    }
    // A text is laid out again on the target from the top of its line, as a recorded picture
    // plays it back, so that it sits where it always did on the page.
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        flushEllipses();
        exact();
        const QFont font = item.font();
        target_.setFont(font);
        target_.drawText(QRectF(point.x(), point.y() - QFontMetrics(font).ascent(), 1, 1),
                         Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight,
                         item.text());
    }

  private:
    // The ellipse in `rect` on the grid, as drawEllipse describes it.
    QPainterPath ellipsePath(const QRectF& rect) const {
        const QRectF mapped = matrix_.mapRect(rect);
        const double cx = snap(mapped.center().x());
        const double cy = snap(mapped.center().y());
        const double rx = mapped.width() / 2 * kSteps;
        const double ry = mapped.height() / 2 * kSteps;
        const double left = std::nearbyint(cx - rx);
        const double right = std::nearbyint(cx + rx);
        const double top = std::nearbyint(cy - ry);
        const double bottom = std::nearbyint(cy + ry);
        QPainterPath path;
        path.moveTo(right, cy);
        if (std::max(mapped.width(), mapped.height()) <= 2 * kHalfCurvesUpToRadius) {
            const double ky = std::nearbyint(ry * kHalfCurve);
            path.cubicTo(right, cy + ky, left, cy + ky, left, cy);
            path.cubicTo(left, cy - ky, right, cy - ky, right, cy);
        } else {
            const double kx = std::nearbyint(rx * kQuarterCurve);
            const double ky = std::nearbyint(ry * kQuarterCurve);
            path.cubicTo(right, cy + ky, cx + kx, bottom, cx, bottom);
            path.cubicTo(cx - kx, bottom, left, cy + ky, left, cy);
            path.cubicTo(left, cy - ky, cx - kx, top, cx, top);
            path.cubicTo(cx + kx, top, right, cy - ky, right, cy);
        }
        path.closeSubpath();
        return path;
    }

    // Draws the gathered ellipses.
    void flushEllipses() {
        if (ellipses_.isEmpty()) {
            return;
        }
        onGrid();
        target_.drawPath(ellipses_);
        ellipses_.clear();
    }

    void drawPolygonOn(const QPointF* points, int count, PolygonDrawMode mode) {
        switch (mode) {
            case PolylineMode:
                target_.drawPolyline(points, count);
                break;
            case ConvexMode:
                target_.drawConvexPolygon(points, count);
                break;
            case OddEvenMode:
                target_.drawPolygon(points, count, Qt::OddEvenFill);
                break;
            case WindingMode:
                target_.drawPolygon(points, count, Qt::WindingFill);
                break;
        }
    }

    // The target draws in this device's coordinates under the drawing's own transformation.
    void exact() {
        target_.setWorldTransform(matrix_ * base_);
        target_.setBrushOrigin(brushOrigin_);
        if (penForGrid_) {
            target_.setPen(pen_);
            penForGrid_ = false;
        }
        grid_ = false;
    }

    // The target draws in grid steps: device coordinates times kGridSteps, pen widths too.
    void onGrid() {
        if (!grid_) {
            target_.setWorldTransform(QTransform::fromScale(1 / kSteps, 1 / kSteps) * base_);
            target_.setBrushOrigin(matrix_.map(brushOrigin_) * kSteps);
            grid_ = true;
        }
        if (!penForGrid_) {
            QPen pen = pen_;
            if (!pen.isCosmetic()) {
                pen.setWidthF(pen.widthF() * kSteps);
            }
            target_.setPen(pen);
            penForGrid_ = true;
        }
    }

    // Clips are set in this device's coordinates and always stay inside the outer clip.
    void updateClip(const QPaintEngineState& state, DirtyFlags flags) {
        const bool wasGrid = grid_;
        exact();
        if ((flags & DirtyClipEnabled) && !state.isClipEnabled()) {
            target_.setWorldTransform(base_);
            target_.setClipPath(outerClipPath_, Qt::ReplaceClip);
        } else if (flags & DirtyClipPath) {
            applyClip(state.clipOperation(),
                      [&](Qt::ClipOperation op) { target_.setClipPath(state.clipPath(), op); });
        } else if (flags & DirtyClipRegion) {
            applyClip(state.clipOperation(),
                      [&](Qt::ClipOperation op) { target_.setClipRegion(state.clipRegion(), op); });
        }
        if (wasGrid) {
            onGrid();
        }
    }

    template <typename SetClip>
    void applyClip(Qt::ClipOperation operation, SetClip setClip) {
        if (operation == Qt::NoClip || operation == Qt::ReplaceClip) {
            const QTransform drawing = target_.worldTransform();
            target_.setWorldTransform(base_);
            target_.setClipPath(outerClipPath_, Qt::ReplaceClip);
            target_.setWorldTransform(drawing);
            if (operation == Qt::NoClip) {
                return;
            }
            operation = Qt::IntersectClip;
        }
        setClip(operation);
    }

    QPainter& target_;
    const QTransform base_;
    QPainterPath outerClipPath_;
    QTransform matrix_;
    bool translationOnly_ = true;
    QPen pen_;
    bool penForGrid_ = false;
    QPointF brushOrigin_;
    bool grid_ = false;
    QPainterPath ellipses_;  // drawn ellipses not yet passed on
    bool penOpaque_ = true;
    bool brushOpaque_ = true;
    bool fullOpacity_ = true;
    bool sourceOver_ = true;
    bool opaque_ = true;  // all four: ellipses may be gathered
};

}  // namespace

GridSnappingDevice::GridSnappingDevice(QPainter& target, QSize size, const QRectF& clip)
    : size_(size), engine_(std::make_unique<SnappingEngine>(target, clip)) {}

GridSnappingDevice::~GridSnappingDevice() = default;

QPaintEngine* GridSnappingDevice::paintEngine() const {
    return engine_.get();
}

int GridSnappingDevice::metric(PaintDeviceMetric metric) const {
    static const QPicture picture;
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / picture.logicalDpiX());
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / picture.logicalDpiY());
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return picture.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return picture.logicalDpiY();
        case PdmNumColors:
            return 16777216;
        case PdmDepth:
            return 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
    }
}

}  // namespace strativa
