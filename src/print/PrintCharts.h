#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "workspace/Workspace.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace strativa {

class ChartControl;
class Desktop;

// The four chart arguments of a printed page, left to right; the fourth is not used when
// the count is 3.
using ReportCharts = std::array<const ChartControl*, 4>;

// Lays out one landscape page on `device` (printer, PDF writer, image wrapper): the framed
// project header and three (count 3) or four (any other count) charts side by side. Raises
// the run-time error on any failure.
void PaintReport(QPagedPaintDevice& device, QPainter& painter, const Workspace& ws,
                 std::int16_t count, const ReportCharts& charts);

// Prints the page on the system's default printer, without a dialog. On any error shows
// " A Printing Error ...." (critical icon, the application's title) and abandons the job,
// so no half page is sent.
void PrintCharts(Desktop& desktop, QWidget* parent, const Workspace& ws, std::int16_t count,
                 const ReportCharts& charts);

// Writes exactly the printed page to a PDF file. Raises the run-time error on failure.
void WriteReportPdf(const QString& path, const Workspace& ws, std::int16_t count,
                    const ReportCharts& charts);

// Renders the printed page into an image at `dpi` (for tests and the command-line tool).
QImage RenderReportImage(const Workspace& ws, std::int16_t count, const ReportCharts& charts,
                         int dpi);

// Asks for a file name in a save dialog and writes the page to it as PDF; shows a message
// when writing fails. Cancel does nothing.
void SaveReportPdf(Desktop& desktop, QWidget* parent, const Workspace& ws, std::int16_t count,
                   const ReportCharts& charts);

}  // namespace strativa
