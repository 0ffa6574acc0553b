// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

#include <optional>
#include <vector>

#include "app/pages/SitePage.h"

namespace strativa {

// The map of a site: the placed soundings as labelled points on plain axes in the site's
// coordinate system (no tiles), one metre as long across as up, with a scale bar and a north
// arrow; the section line and, with a band, its edges. The labels are placed before each drawing
// as the page places them: beside their points, clear of every point and of each other, further
// off with a leader line where they must, left out where there is no room. The wheel zooms and
// dragging pans; while the line is being drawn each click hands its position to `clicked` instead.
class SiteMap : public QCustomPlot {
    Q_OBJECT

  public:
    explicit SiteMap(QWidget* parent);

    // The points and the line; `band` the section's whole width (nullopt: every sounding).
    // With `keepView` the part of the map shown stays (a line being drawn, a band changed);
    // otherwise the whole site is shown.
    void setContent(const std::vector<SitePagePoint>& points,
                    const std::vector<std::pair<double, double>>& line, std::optional<double> band,
                    const QString& system, bool keepView);
    // While drawing, clicks add points to the line rather than pan.
    void setDrawing(bool drawing);
    // The whole site in view again, one metre as long across as up.
    void showAll();

  signals:
    void clicked(double x, double y);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void keepEqualScale();
    void placeLabels();

    QCPGraph* onSection_;
    QCPGraph* offSection_;
    QCPCurve* line_;
    QCPCurve* bandEdges_;
    // Each label with its leader line and the point it names, in the site's coordinates.
    struct Label {
        QCPItemText* text;
        QCPItemLine* leader;
        double x;
        double y;
    };
    std::vector<Label> labels_;
    QCPRange xFull_;
    QCPRange yFull_;
    bool drawing_ = false;
};

}  // namespace strativa
