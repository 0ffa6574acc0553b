// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/GridSnappingDevice.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <vector>

namespace strativa {
namespace {

// A target that records what reaches it: "path N" for a path of N subpaths, "lines" for lines.
class RecordingEngine : public QPaintEngine {
  public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath& path) override {
        int subpaths = 0;
        for (int i = 0; i < path.elementCount(); ++i) {
            subpaths += path.elementAt(i).isMoveTo() ? 1 : 0;
        }
        calls.push_back(QStringLiteral("path %1").arg(subpaths));
        if (subpaths > 1) {
            windingFill.push_back(path.fillRule() == Qt::WindingFill);
        }
    }
    void drawLines(const QLineF*, int) override { calls.push_back(QStringLiteral("lines")); }
    std::vector<QString> calls;
    std::vector<bool> windingFill;  // of each path of several subpaths
};

class RecordingDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 400;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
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
};

// Draws ten markers in a row with `pen`, then a line, through the snapping device onto the
// recording target; returns what reached it.
std::vector<QString> drawMarkers(const QPen& pen, bool changePenHalfway = false) {
    RecordingDevice target;
    QPainter onTarget(&target);
    {
        GridSnappingDevice device(onTarget, QSize(400, 400), QRectF(0, 0, 400, 400));
        QPainter painter(&device);
        painter.setPen(pen);
        for (int i = 0; i < 10; ++i) {
            if (changePenHalfway && i == 5) {
                painter.setPen(QPen(Qt::red, pen.widthF()));
            }
            painter.drawEllipse(QPointF(20 + 3 * i, 40), 1.75, 1.75);
        }
        painter.drawLine(QPointF(0, 0), QPointF(100, 100));
    }
    onTarget.end();
    for (const bool winding : target.engine.windingFill) {
        EXPECT_TRUE(winding) << "overlapping filled markers would leave holes";
    }
    return target.engine.calls;
}

TEST(GridSnappingDevice, GathersTheMarkersOfOneSeriesIntoOnePathAndKeepsTheOrder) {
    using Calls = std::vector<QString>;
    EXPECT_EQ(drawMarkers(QPen(Qt::blue, 1.0)), (Calls{"path 10", "lines"}));
    // A new pen ends the gathered path: each part is drawn with its own pen.
    EXPECT_EQ(drawMarkers(QPen(Qt::blue, 1.0), true), (Calls{"path 5", "path 5", "lines"}));
    // A translucent pen would show the overlaps of separate markers: they stay separate.
    const Calls separate = drawMarkers(QPen(QColor(0, 0, 255, 128), 1.0));
    ASSERT_EQ(separate.size(), 11u);
    EXPECT_EQ(separate.front(), "path 1");
    EXPECT_EQ(separate.back(), "lines");
}

// Markers gathered into one path paint what markers drawn one by one paint, where they do not
// overlap (where they do, only the antialiased edge of the overlap can differ).
TEST(GridSnappingDevice, GatheredMarkersPaintTheSamePixelsAsSeparateOnes) {
    const auto paint = [](bool gathered) {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter onImage(&image);
        onImage.setRenderHint(QPainter::Antialiasing);
        const auto markers = [&](int from, int to) {
            GridSnappingDevice device(onImage, image.size(), QRectF(0, 0, 200, 100));
            QPainter painter(&device);
            painter.setPen(QPen(Qt::blue, 1.0));
            for (int i = from; i < to; ++i) {
                painter.drawEllipse(QPointF(10.3 + 9 * i, 50.2), 3.0, 3.0);
            }
        };
        for (int i = 0; i < 20; i += gathered ? 20 : 1) {
            markers(i, gathered ? 20 : i + 1);  // one device for all, or one for each
        }
        return image;
    };
    EXPECT_EQ(paint(true), paint(false));
}

}  // namespace
}  // namespace strativa
