// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/widgets/PlotPainting.h"
#include "engine/workspace/Workspace.h"

class QPaintDevice;
class QPainter;
class QWidget;

namespace strativa {

class ChartControl;
class Desktop;

// The four chart arguments of a printed page, left to right; the fourth is not used when
// the count is 3.
using ReportCharts = std::array<const ChartControl*, 4>;

// What a result screen prints: the chart count and the four chart arguments.
struct ReportPage {
    std::int16_t count = 3;
    ReportCharts charts{};
    // The classification method the page is drawn from, by its name; empty for a page of the
    // readings alone.
    QString method{};
    // A page of its own layout, in place of the count and the charts: these drawings side by
    // side, each given its share of the charts' width (the shares add up to 1).
    struct Panel {
        const PageDrawing* drawing = nullptr;
        double share = 0.0;
    };
    std::vector<Panel> panels{};
};

// The margin a printer leaves on every side, given to the PDF and the page image too, so that
// a saved page prints whole: the layout starts from the printable area inside it.
inline constexpr double kPageMarginMm = 10.0;

// The paintable page of a device, in its device pixels, and its resolution (dots per inch).
struct PageGeometry {
    int width = 0;
    int height = 0;
    double dpiX = 0.0;
    double dpiY = 0.0;
};

PageGeometry PageOf(const QPaintDevice& device);

// Where everything of the page goes. The header is placed in twips (1/1440 inch), the charts
// in device pixels; see LayoutReport.
struct ReportLayout {
    struct Item {
        float x = 0.0f;  // twips, top-left corner of the text
        float y = 0.0f;
        bool bold = false;  // Arial 9, bold or regular
        QString text;
    };
    struct Box {  // device pixels; right and bottom are the edges, not the last pixel
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Box&) const = default;
    };

    float Wp = 0.0f;  // 95 % of the page width in twips
    float Hp = 0.0f;  // 95 % of the page height in twips
    float tx = 0.0f;  // twips per device pixel, across and down
    float ty = 0.0f;
    double u = 0.0;     // one hundred twips in horizontal device pixels
    QPointF frameFrom;  // header frame corners, twips
    QPointF frameTo;
    std::array<Item, 8> items;
    std::vector<Box> charts;  // three (count 3) or four, left to right
    // The line below the charts, inside the page: the data file's name and the chart units
    // from the left edge of the first chart, the print date and the program's version up to
    // the right edge of the last chart; `footer` is the band they are centred in.
    QString footerLeft;
    QString footerRight;
    Box footer;
};

// The date and time printed on the pages: SOURCE_DATE_EPOCH (UTC) when it is set, so that a
// page can be made again byte for byte, otherwise the local time now.
QString PrintDate();

// Computes the page for `page`: Wp and Hp are 95 % of the page size in whole twips, u is
// 100 / tx, the header frame runs from (u, u) to (Wp, 548.72) twips, the eight header items
// sit at their fixed places, and the charts stand side by side from 6u down to Hp / ty - u
// pixels, chart k ending at k / n of Wp / tx, each edge rounded half to even.
// What a page says of itself in its footer: the classification method it is drawn from (empty
// for a page of the readings alone) and, in a document of several pages, its number.
struct PageNotes {
    QString method;
    int number = 0;
    int of = 0;
};

// With `shares` (a page of its own layout) there are as many charts as shares, chart k ending
// at the sum of the first k shares of Wp / tx.
ReportLayout LayoutReport(const PageGeometry& page, const Workspace& ws, std::int16_t count,
                          const PageNotes& notes = {}, const std::vector<double>& shares = {});

// Paints the page of LayoutReport onto the device of `painter`: the framed project header and
// three (count 3) or four (any other count) charts side by side. Raises the run-time error on
// any failure (a missing chart, a device without a page).
void PaintReport(QPainter& painter, const PageGeometry& page, const Workspace& ws,
                 std::int16_t count, const ReportCharts& charts, const PageNotes& notes = {});
// The same for a page of charts or of panels.
void PaintReport(QPainter& painter, const PageGeometry& page, const Workspace& ws,
                 const ReportPage& drawn, const PageNotes& notes = {});

// Prints the page on the system's default printer, without a dialog, laid out at 300 dpi. On any
// error shows " A Printing Error ...." (critical icon, the application's title) and abandons the
// job, so no half page is sent.
void PrintReport(Desktop& desktop, QWidget* parent, const Workspace& ws, std::int16_t count,
                 const ReportCharts& charts, const QString& method = {});
void PrintReport(Desktop& desktop, QWidget* parent, const Workspace& ws, const ReportPage& page);

// Renders exactly the printed page into the bytes of a PDF file: A4 landscape, laid out at
// 300 dpi inside margins of kPageMarginMm. With `creationTime` (seconds since 1970, UTC) the
// document's creation date is that time, so that the same page gives the same bytes; otherwise
// it is the time of the call. Raises the run-time error on failure.
QByteArray RenderReportPdf(const Workspace& ws, std::int16_t count, const ReportCharts& charts,
                           std::optional<std::int64_t> creationTime);
// The same for several pages in one document, in the order given; every page is checked
// before the first is drawn.
QByteArray RenderReportPdf(const Workspace& ws, const std::vector<ReportPage>& pages,
                           std::optional<std::int64_t> creationTime);

// Renders the printed page into the bytes of a PNG image at `dpi` (RenderReportImage). Raises
// the run-time error on failure.
QByteArray RenderReportPng(const Workspace& ws, std::int16_t count, const ReportCharts& charts,
                           int dpi, const QString& method = {});
QByteArray RenderReportPng(const Workspace& ws, const ReportPage& page, int dpi);

// Writes RenderReportPdf's page (creation date from SOURCE_DATE_EPOCH when it is set) to `path`
// through WriteFileAtomically: an existing file is replaced only once the new one is complete
// on the disk, and is left exactly as it was on any failure. Raises the run-time error with
// the reason on failure.
void WriteReportPdf(const QString& path, const Workspace& ws, std::int16_t count,
                    const ReportCharts& charts);
void WriteReportPdf(const QString& path, const Workspace& ws, const std::vector<ReportPage>& pages);

// Renders the printed page (A4 landscape, with the PDF's margins) into an image at `dpi`, for tests
// and the command-line tool. A null image when the page cannot be painted.
QImage RenderReportImage(const Workspace& ws, std::int16_t count, const ReportCharts& charts,
                         int dpi, const QString& method = {});
QImage RenderReportImage(const Workspace& ws, const ReportPage& page, int dpi);

// Asks for a file name in a save dialog and writes the page to it as PDF (WriteReportPdf);
// refuses the loaded data file and any target WriteFileAtomically refuses, and shows a message
// with the path and the reason when writing fails. Cancel does nothing.
void SaveReportPdf(Desktop& desktop, QWidget* parent, const Workspace& ws, std::int16_t count,
                   const ReportCharts& charts);
// The same for several pages under the dialog's `caption`, offering "<file>`suffix`.pdf";
// true when the file was written.
bool SaveReportPdf(Desktop& desktop, QWidget* parent, const Workspace& ws,
                   const std::vector<ReportPage>& pages, const QString& caption,
                   const QString& suffix);

}  // namespace strativa
