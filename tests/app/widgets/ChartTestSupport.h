// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/flow/AppState.h"
#include "app/pages/ChartPage.h"
#include "app/pages/PageKind.h"
#include "app/results/ProfileScreen.h"
#include "app/shell/AppContext.h"
#include "app/widgets/ChartControl.h"
#include "app/widgets/Toolbar.h"
#include "support/RecordingDesktop.h"

namespace strativa::test {

// The operations a chart received, by name only, in order.
inline QStringList operationNames(const ChartControl& chart) {
    QStringList names;
    for (const QString& line : chart.log()) {
        names << line.section(QLatin1Char(' '), 0, 0);
    }
    return names;
}

// Output of a command-line tool (pdfinfo, pdftotext), or an empty string when it fails.
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF page as laid out, and its page count and size line.
inline QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
}
inline QString pdfInfo(const QString& path) {
    return runTool(QStringLiteral("pdfinfo"), {path});
}

// The first page of a PDF as an image, rasterised by pdftoppm; null when that fails.
inline QImage pdfPageImage(const QString& pdf, int dpi = 60) {
    const QString stem = pdf + QStringLiteral(".page");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// For a page whose charts stand side by side in `columns` equal parts of the span its header
// frame covers (from the first chart's left edge to the last one's right edge, wherever the
// margins put it), which parts hold pixels of `colour` (within a small tolerance for
// anti-aliasing).
inline std::vector<bool> columnsWithColour(const QImage& page, int columns, QColor colour) {
    std::vector<bool> found(static_cast<std::size_t>(columns), false);
    // The frame is the widest dark line near the top of the page.
    int left = page.width();
    int right = -1;
    for (int y = 0; y < page.height() / 8; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 100) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (last - first > right - left) {
            left = first;
            right = last;
        }
    }
    if (right <= left) {
        return found;
    }
    const int span = right - left + 1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = left; x <= right; ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 &&
                std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40) {
                found[static_cast<std::size_t>((x - left) * columns / span)] = true;
            }
        }
    }
    return found;
}

// A depth grid of the given layers, filled directly.
struct GridLayer {
    float depth, qTip, qSleeve, ratio, u, v, sand, silt, clay;
};

inline DepthGrid makeGrid(std::initializer_list<GridLayer> layers) {
    DepthGrid grid;
    grid.NumLayers = static_cast<std::int16_t>(layers.size());
    for (auto* array :
         {&grid.LayerDepth, &grid.LayerQTip, &grid.LayerQSleeve, &grid.LayerRatio, &grid.LayerU,
          &grid.LayerV, &grid.ProbSand, &grid.ProbSilt, &grid.ProbClay}) {
        array->assign(grid.NumLayers);
    }
    int i = 1;
    for (const GridLayer& layer : layers) {
        grid.LayerDepth(i) = layer.depth;
        grid.LayerQTip(i) = layer.qTip;
        grid.LayerQSleeve(i) = layer.qSleeve;
        grid.LayerRatio(i) = layer.ratio;
        grid.LayerU(i) = layer.u;
        grid.LayerV(i) = layer.v;
        grid.ProbSand(i) = layer.sand;
        grid.ProbSilt(i) = layer.silt;
        grid.ProbClay(i) = layer.clay;
        ++i;
    }
    return grid;
}

// One run of the program for a screen test: the recording desktop and the application
// state (workspace, grid, registry, counters), with a sounding already in chart units.
struct ChartScreenRig {
    RecordingDesktop desktop;
    AppState app{desktop};

    ~ChartScreenRig() { app.screens.destroyAll(); }

    Workspace& ws() { return app.ws; }
    AppContext& context() { return app.context; }

    // A sounding of `count` readings every `step` below `first`, in English (ft, ton/ft²) or
    // SI (m, MPa) chart units, with soft clay above a sand layer, and the six project texts.
    void loadSounding(bool english, int count = 120, float first = 0.05f, float step = 0.05f) {
        Workspace& w = ws();
        w.FileUnits = english ? kFileUnitsEnglish : kFileUnitsSI;
        w.GraphUnits = english ? kGraphUnitsEnglish : kGraphUnitsSI;
        w.LoadedFileName =
            english ? "/data/soundings/english sounding.txt" : "/data/soundings/si-sounding.txt";
        w.DataFileName = "/data/soundings/viewed later.txt";
        w.NumPoints = static_cast<std::int16_t>(count);
        const float scale = english ? 10.44f : 1.0f;  // MPa to ton/ft², roughly
        for (int i = 1; i <= count; ++i) {
            const float depth = first + step * static_cast<float>(i - 1);
            const bool sand = i > count / 2;
            w.Depth(i) = depth;
            w.QTip(i) = scale * (sand ? 8.0f + 0.5f * std::sin(0.3f * i) : 0.6f + 0.01f * i);
            w.QSleeve(i) = scale * (sand ? 0.05f : 0.03f + 0.0002f * i);
        }
        w.ProjNum = "P-2291";
        w.ProjTitle = "Harbour quay wall, berth 4";
        w.ProjLocationNo = "CPT 7";
        w.ProjGWT = "";
        w.ProjConeNo = "C10-118";
        w.ProjDate = "14/03/2024 09:30";
    }
};

// Clicks the toolbar button with `key` on its face (left of a drop-down arrow).
inline void click(Toolbar* toolbar, const char* key) {
    QToolButton* button = toolbar->button(QString::fromLatin1(key));
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// Opens the profile screen and from its toolbar (`key`) the result screen `Screen`.
template <class Screen>
Screen& openFromProfile(ChartScreenRig& rig, const char* key) {
    auto& profile = rig.app.screens.show<ProfileScreen>();
    click(profile.toolbar, key);
    return *rig.app.screens.find<Screen>();
}

// The page "Print All" prints for a loaded result screen.
inline std::unique_ptr<ChartPage> printedPage(const ResultScreen& screen) {
    return screen.printedPage();
}

}  // namespace strativa::test
