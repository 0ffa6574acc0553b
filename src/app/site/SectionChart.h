// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

#include "app/pages/SitePage.h"

namespace strativa {

// The section of a site on screen: each projected sounding a column at its distance along the
// line, Zhang & Tumay's sand, silt and clay side by side across it in each layer, or the soil
// behaviour type zones as coloured bands (the colours of the page), qc as a line beside it, the
// water table as a short blue line; distances across, elevations (or depths, growing downwards) up.
// The wheel zooms about the pointer, dragging pans, a double-click shows the whole section again.
class SectionChart : public QCustomPlot {
    Q_OBJECT

  public:
    explicit SectionChart(QWidget* parent);

    // Draws `data`, which it keeps a reference to (not a copy: a large site's page holds
    // millions of qc points): it must stay until the next call or the chart's end.
    void setSection(const SitePageData& data);
    void showAll();

    const SitePageData& section() const { return *data_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fillLegend();
    // As many legend entries to a row as the width has room for, each name whole.
    void wrapLegend();

    const SitePageData* data_;
    // Of the whole section, for every paint: the closest spacing of two columns, the largest qc.
    double closestGap_ = 0.0;
    float qcMax_ = 0.0f;
    QCPRange xFull_;
    QCPRange yFull_;
};

}  // namespace strativa
