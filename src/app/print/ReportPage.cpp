// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print/ReportPage.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QTimeZone>
#include <cmath>
#include <exception>
#include <memory>

#include "app/shell/ChosenTarget.h"
#include "app/shell/Desktop.h"
#include "app/shell/Twips.h"
#include "app/widgets/ChartControl.h"
#include "engine/output/FloatText.h"
#include "engine/output/OutputFiles.h"
#include "engine/output/SourceDate.h"
#include "engine/workspace/Numeric.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

constexpr int kHeaderPoints = 9;
// Pages are laid out at 300 dpi (4.8 twips per pixel). The header's margins are counted in
// pixels (u = 100 / tx), so at finer resolutions they shrink in twips while the frame keeps
// its fixed bottom: from 600 dpi on, the second header line runs across the frame, and at
// 1200 dpi into the charts. At 300 dpi both lines sit inside the frame.
constexpr int kPageDpi = 300;

int roundedEdge(double value) {
    return static_cast<int>(roundHalfEven(value));
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Control characters have no glyph: drawn, they show as boxes or break the line; the
// bidirectional controls (U+202E and the others) reorder the text around them, so that a
// header text reads backwards. No text on the page keeps either, wherever it came from (the
// project information, a file name).
bool isBidiControl(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString printable(QString text) {
    text.removeIf(
        [](QChar c) { return c.category() == QChar::Other_Control || isBidiControl(c.unicode()); });
    return text;
}

void fail(const std::string& what) {
    throw RuntimeError(RuntimeError::Kind::Print, what);
}

// Every chart the layout asks for is there and has room: the checks that painting would
// otherwise fail at half way down the page.
void checkCharts(const ReportLayout& layout, const std::vector<const PageDrawing*>& charts) {
    for (std::size_t k = 0; k < layout.charts.size(); ++k) {
        const ReportLayout::Box& box = layout.charts[k];
        if (k >= charts.size() || charts[k] == nullptr) {
            fail("chart " + std::to_string(k + 1) + " of the page is missing");
        }
        if (box.right <= box.left || box.bottom <= box.top) {
            fail("the page has no room for chart " + std::to_string(k + 1));
        }
    }
}

// What the page draws in its boxes, left to right: its panels, or its charts.
std::vector<const PageDrawing*> drawingsOf(const ReportPage& page) {
    std::vector<const PageDrawing*> drawings;
    if (!page.panels.empty()) {
        for (const ReportPage::Panel& panel : page.panels) {
            drawings.push_back(panel.drawing);
        }
        return drawings;
    }
    drawings.assign(page.charts.begin(), page.charts.end());
    return drawings;
}

std::vector<double> sharesOf(const ReportPage& page) {
    std::vector<double> shares;
    for (const ReportPage::Panel& panel : page.panels) {
        shares.push_back(panel.share);
    }
    return shares;
}

// The whole page for the painter, checked as it will be laid out.
ReportLayout checkedLayout(const PageGeometry& geometry, const Workspace& ws,
                           const ReportPage& page, const PageNotes& notes = {}) {
    ReportLayout layout = LayoutReport(geometry, ws, page.count, notes, sharesOf(page));
    checkCharts(layout, drawingsOf(page));
    return layout;
}

QPageLayout a4Landscape() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                       QPageLayout::Millimeter);
}

constexpr int kFooterPoints = 8;

QString chartUnits(Units units) {
    return units == Units::English ? QStringLiteral("ft, ton/ft") + QChar(0x00B2)
                                   : QStringLiteral("m, MPa");
}

}  // namespace

QString PrintDate() {
    if (const std::optional<std::int64_t> seconds = SourceDateFromEnvironment().seconds) {
        return QDateTime::fromSecsSinceEpoch(*seconds, QTimeZone::utc())
            .toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
    }
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

PageGeometry PageOf(const QPaintDevice& device) {
    return {device.width(), device.height(), static_cast<double>(device.logicalDpiX()),
            static_cast<double>(device.logicalDpiY())};
}

ReportLayout LayoutReport(const PageGeometry& page, const Workspace& ws, std::int16_t count,
                          const PageNotes& notes, const std::vector<double>& shares) {
    if (page.width <= 0 || page.height <= 0 || page.dpiX <= 0.0 || page.dpiY <= 0.0) {
        fail("the printer reports no page");
    }
    ReportLayout layout;
    layout.tx = static_cast<float>(double{kTwipsPerInch} / page.dpiX);
    layout.ty = static_cast<float>(double{kTwipsPerInch} / page.dpiY);
    // The page size in whole twips, as the printer reports it, then 95 % of it.
    const double widthTwips = roundHalfEven(page.width * (double{kTwipsPerInch} / page.dpiX));
    const double heightTwips = roundHalfEven(page.height * (double{kTwipsPerInch} / page.dpiY));
    layout.Wp = static_cast<float>(widthTwips * 0.95);
    layout.Hp = static_cast<float>(heightTwips * 0.95);
    const double u = 100.0 / layout.tx;
    layout.u = u;
    const double Wp = layout.Wp;

    layout.frameFrom = QPointF(u, u);
    layout.frameTo = QPointF(Wp, 548.72);

    const auto item = [](double x, double y, bool bold, QString text) {
        return ReportLayout::Item{static_cast<float>(x), static_cast<float>(y), bold,
                                  printable(std::move(text))};
    };
    const double line1 = 4.0 * u;
    const double line2 = 4.0 * u + 216.6;
    layout.items = {
        item(5.0 * u, line1, false, QStringLiteral("Project Number: ")),
        item(5.0 * u + 1444.0, line1, true, text(ws.ProjNum)),
        item(Wp / 3.0, line1, true, QStringLiteral("Title: ") + text(ws.ProjTitle)),
        item(Wp - 2166.0, line1, false, QStringLiteral("Date: ")),
        item(Wp - 1444.0, line1, true, text(ws.ProjDate)),
        item(Wp / 3.0, line2, false,
             QStringLiteral("Location/No: ") + text(ws.ProjLocationNo) +
                 QStringLiteral("     GWT: ") + text(ws.ProjGWT)),
        item(Wp - 2166.0, line2, false, QStringLiteral("Cone No: ")),
        item(Wp - 1300.0, line2, true, text(ws.ProjConeNo)),
    };

    const int n = !shares.empty() ? static_cast<int>(shares.size()) : count == 3 ? 3 : 4;
    const double top = 6.0 * u;
    const double bottom = layout.Hp / layout.ty - u;
    double left = u;
    double reached = 0.0;
    for (int k = 1; k <= n; ++k) {
        reached += shares.empty() ? 0.0 : shares[static_cast<std::size_t>(k - 1)];
        const double right = shares.empty() ? k * Wp / (n * static_cast<double>(layout.tx))
                                            : reached * Wp / layout.tx;
        layout.charts.push_back(
            {roundedEdge(left), roundedEdge(top), roundedEdge(right), roundedEdge(bottom)});
        left = right;  // the next chart starts where this one ends: they touch
    }

    const QString file = QFile::decodeName(QByteArray::fromStdString(ws.LoadedFileName));
    // A long sounding loaded in part says which part, so the page never passes for the whole.
    const QString part = ws.LoadedSelection.empty()
                             ? QString()
                             : QStringLiteral(", ") + QString::fromStdString(ws.LoadedSelection);
    layout.footerLeft = printable(
        QStringLiteral("File: ") +
        (file.isEmpty() ? QStringLiteral("(none)") : QFileInfo(file).fileName()) + part +
        QStringLiteral("     Chart units: ") + chartUnits(ShownUnits(ws)) +
        // A page stands alone: how its numbers were made is on it.
        (ws.TipFactorUsed > 0.0f
             ? QStringLiteral("     Cone factors: qc %1, fs %2 MPa/mV")
                   .arg(QString::fromStdString(ShortestFloatText(ws.TipFactorUsed)),
                        QString::fromStdString(ShortestFloatText(ws.SleeveFactorUsed)))
             : QString()) +
        (notes.method.isEmpty() ? QString() : QStringLiteral("     Method: ") + notes.method));
    layout.footerRight = printable(
        (notes.of > 1 ? QStringLiteral("page %1 of %2     ").arg(notes.number).arg(notes.of)
                      : QString()) +
        QStringLiteral("Printed ") + PrintDate() + QStringLiteral("     Strativa ") +
        QStringLiteral(STRATIVA_VERSION));
    layout.footer = {layout.charts.front().left, layout.charts.front().bottom,
                     layout.charts.back().right, page.height};
    return layout;
}

void PaintReport(QPainter& painter, const PageGeometry& page, const Workspace& ws,
                 std::int16_t count, const ReportCharts& charts, const PageNotes& notes) {
    PaintReport(painter, page, ws, ReportPage{count, charts}, notes);
}

void PaintReport(QPainter& painter, const PageGeometry& page, const Workspace& ws,
                 const ReportPage& drawn, const PageNotes& notes) {
    const ReportLayout layout = checkedLayout(page, ws, drawn, notes);
    const std::vector<const PageDrawing*> charts = drawingsOf(drawn);
    const double tx = layout.tx;
    const double ty = layout.ty;

    // The layout leaves u at the left and 5 % of the width at the right; the page is moved
    // across by half the difference, so that the margins are even on paper.
    const double across =
        (page.width - layout.charts.back().right - layout.charts.front().left) / 2.0;
    painter.save();
    painter.translate(std::round(across), 0.0);
    painter.save();
    // The frame line is half a point wide: visible on paper at any resolution.
    painter.setPen(QPen(Qt::black, std::max(1.0, page.dpiX / 144.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(layout.frameFrom.x() / tx, layout.frameFrom.y() / ty),
                            QPointF(layout.frameTo.x() / tx, layout.frameTo.y() / ty)));

    // Point sizes resolve against the device's resolution, so the text has its size on paper.
    // A text position is the top-left corner of the text, as on the printer.
    painter.setPen(Qt::black);
    for (const ReportLayout::Item& item : layout.items) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(kHeaderPoints);
        font.setBold(item.bold);
        painter.setFont(font);
        const QFontMetricsF metrics(painter.font(), painter.device());
        painter.drawText(QPointF(item.x / tx, item.y / ty + metrics.ascent()), item.text);
    }
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSize(kFooterPoints);
    painter.setFont(footerFont);
    const QRectF footer(QPointF(layout.footer.left, layout.footer.top),
                        QPointF(layout.footer.right, layout.footer.bottom));
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     layout.footerLeft);
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     layout.footerRight);
    painter.restore();

    for (std::size_t k = 0; k < layout.charts.size(); ++k) {
        const ReportLayout::Box& box = layout.charts[k];
        charts[k]->drawInto(painter, QRect(QPoint(box.left, box.top),
                                           QSize(box.right - box.left, box.bottom - box.top)));
    }
    painter.restore();
}

void PrintReport(Desktop& desktop, QWidget* parent, const Workspace& ws, std::int16_t count,
                 const ReportCharts& charts, const QString& method) {
    PrintReport(desktop, parent, ws, ReportPage{count, charts, method});
}

void PrintReport(Desktop& desktop, QWidget* parent, const Workspace& ws, const ReportPage& page) {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    try {
        printer = desktop.defaultPrinter();
        if (!printer || !printer->isValid()) {
            fail("no printer is available");
        }
        if (!printer->setPageOrientation(QPageLayout::Landscape)) {
            fail("the printer refuses landscape orientation");
        }
        printer->setResolution(kPageDpi);
        // Whatever can be found wrong is found before the job starts.
        checkedLayout(PageOf(*printer), ws, page);
        if (!painter.begin(printer.get())) {
            fail("the printer cannot start a page");
        }
        PaintReport(painter, PageOf(*printer), ws, page, {page.method});
        if (!painter.end() || printer->printerState() == QPrinter::Error) {
            fail("the printer did not take the page");
        }
    } catch (const std::exception&) {
        if (painter.isActive()) {
            // Abandon the job so that no half page goes to the printer (where the printer
            // allows it).
            printer->abort();
            painter.end();
        }
        desktop.showMessage(parent, Message::Icon::Critical, Desktop::applicationTitle(),
                            QStringLiteral(" A Printing Error ...."));
    }
}

QByteArray RenderReportPdf(const Workspace& ws, std::int16_t count, const ReportCharts& charts,
                           std::optional<std::int64_t> creationTime) {
    return RenderReportPdf(ws, std::vector<ReportPage>{{count, charts}}, creationTime);
}

QByteArray RenderReportPdf(const Workspace& ws, const std::vector<ReportPage>& pages,
                           std::optional<std::int64_t> creationTime) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPageDpi);
        writer.setPageLayout(a4Landscape());
        writer.setTitle(QStringLiteral("Strativa report"));
        writer.setCreator(QStringLiteral("Strativa"));
        // Whatever can be found wrong is found before the first page is drawn.
        for (const ReportPage& page : pages) {
            checkedLayout(PageOf(writer), ws, page);
        }
        QPainter painter;
        if (!painter.begin(&writer)) {
            fail("cannot start the PDF page");
        }
        try {
            for (std::size_t i = 0; i < pages.size(); ++i) {
                if (i > 0 && !writer.newPage()) {
                    fail("cannot start PDF page " + std::to_string(i + 1));
                }
                PaintReport(
                    painter, PageOf(writer), ws, pages[i],
                    {pages[i].method, static_cast<int>(i + 1), static_cast<int>(pages.size())});
            }
        } catch (...) {
            painter.end();
            throw;
        }
        if (!painter.end()) {
            fail("the PDF page could not be finished");
        }
    }
    if (creationTime) {
        std::string pdf = bytes.toStdString();
        if (!StampPdfCreationDate(pdf, *creationTime)) {
            fail("the PDF has no creation date to set");
        }
        bytes = QByteArray::fromStdString(pdf);
    }
    return bytes;
}

QImage RenderReportImage(const Workspace& ws, std::int16_t count, const ReportCharts& charts,
                         int dpi, const QString& method) {
    return RenderReportImage(ws, ReportPage{count, charts, method}, dpi);
}

QImage RenderReportImage(const Workspace& ws, const ReportPage& drawn, int dpi) {
    if (dpi <= 0) {
        return {};
    }
    const QSize size = a4Landscape().fullRectPixels(dpi).size();
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::white);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The printable area inside the margins, as on the PDF.
    const QRect printable = a4Landscape().paintRectPixels(dpi);
    QPainter painter(&image);
    painter.translate(printable.topLeft());
    const PageGeometry page{printable.width(), printable.height(), static_cast<double>(dpi),
                            static_cast<double>(dpi)};
    try {
        PaintReport(painter, page, ws, drawn, {drawn.method});
    } catch (const std::exception&) {
        return {};
    }
    return image;
}

QByteArray RenderReportPng(const Workspace& ws, std::int16_t count, const ReportCharts& charts,
                           int dpi, const QString& method) {
    return RenderReportPng(ws, ReportPage{count, charts, method}, dpi);
}

QByteArray RenderReportPng(const Workspace& ws, const ReportPage& page, int dpi) {
    const QImage image = RenderReportImage(ws, page, dpi);
    if (image.isNull()) {
        fail("the page image could not be painted");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        fail("the page image could not be encoded as PNG");
    }
    return bytes;
}

void WriteReportPdf(const QString& path, const Workspace& ws, std::int16_t count,
                    const ReportCharts& charts) {
    WriteReportPdf(path, ws, std::vector<ReportPage>{{count, charts}});
}

void WriteReportPdf(const QString& path, const Workspace& ws,
                    const std::vector<ReportPage>& pages) {
    const QByteArray bytes = RenderReportPdf(ws, pages, SourceDateFromEnvironment().seconds);
    const WriteOutcome outcome = WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                                     std::string_view(bytes.data(), bytes.size()));
    if (!outcome.ok()) {
        throw RuntimeError(RuntimeError::Kind::File, outcome.reason);
    }
}

void SaveReportPdf(Desktop& desktop, QWidget* parent, const Workspace& ws, std::int16_t count,
                   const ReportCharts& charts) {
    SaveReportPdf(desktop, parent, ws, std::vector<ReportPage>{{count, charts}},
                  QStringLiteral("Save PDF"), QString());
}

bool SaveReportPdf(Desktop& desktop, QWidget* parent, const Workspace& ws,
                   const std::vector<ReportPage>& pages, const QString& caption,
                   const QString& suffix) {
    const QString loaded = QFile::decodeName(QByteArray::fromStdString(ws.LoadedFileName));
    const QString base =
        loaded.isEmpty() ? QStringLiteral("report") : QFileInfo(loaded).completeBaseName();
    const std::optional<QString> chosen =
        desktop.chooseSaveFile(parent, caption, QStringLiteral("PDF Files (*.pdf)"),
                               base + suffix + QStringLiteral(".pdf"));
    if (!chosen || chosen->isEmpty()) {
        return false;
    }
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    try {
        // A page saved over the sounding it shows would lose the sounding.
        std::string target;
        const WriteOutcome checked = CheckChosenTarget(path, ws.LoadedFileName, target);
        if (!checked.ok()) {
            throw RuntimeError(RuntimeError::Kind::File, checked.reason);
        }
        WriteReportPdf(path, ws, pages);
        return true;
    } catch (const std::exception& error) {
        desktop.showMessage(parent, Message::Icon::Critical, Desktop::applicationTitle(),
                            QStringLiteral("The PDF file could not be written:\n") + path +
                                QStringLiteral("\n\n") + QString::fromLocal8Bit(error.what()));
        return false;
    }
}

}  // namespace strativa
