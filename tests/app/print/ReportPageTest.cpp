// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print/ReportPage.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include "app/widgets/ChartControl.h"
#include "app/widgets/ChartTestSupport.h"
#include "engine/workspace/RuntimeError.h"
#include "support/HostileTargets.h"
#include "support/RecordingDesktop.h"

namespace strativa::test {
namespace {

// A filled chart: one series against depth under a coloured title.
void fillChart(ChartControl& chart, const QString& title, std::uint32_t colour, double scale) {
    chart.setTitle(2, title);
    // The colour number holds blue in its high byte and red in its low byte: 0xFF0000 is found as
    // blue by the image test below, 0x0000FF as red and 0x000080 as QColor(128, 0, 0). Writing
    // these as the usual 0xRRGGBB would swap the first and third charts.
    chart.setTitleColour(2, colour);
    chart.openDataEx(ChartControl::Transfer::Values, 1, 40);
    chart.openDataEx(ChartControl::Transfer::PairedValues, 1, 40);
    chart.setAxisTitle(0, QStringLiteral("Depth (m)"));
    // The depths run from 0.5 at j = 0 to 20.0 at j = 39, the same ends the depth axis gets below.
    // The values stay between 0 and twice `scale`, so the tip chart with scale 10 never leaves 0
    // to 20.
    for (std::int16_t j = 0; j < 40; ++j) {
        chart.setValue(0, 0, j, 0.5 * (j + 1));
        chart.setValue(2, 0, j, scale * (1.0 + std::sin(0.3 * j)));
    }
    // The maximum is given the shallowest depth and the minimum the deepest one, so the depth axis
    // runs in reverse. Putting the two in numerical order would turn the chart upside down.
    chart.setAxisMax(0, 0.5);
    chart.setAxisMin(0, 20.0);
    chart.redraw();
    chart.closeData(ChartControl::Transfer::Values);
    chart.closeData(ChartControl::Transfer::PairedValues);
}

// The tests below compare header texts and their places literally against these values, so a
// change here must be carried into the expected strings, including those looked up in finished
// PDFs.
Workspace projectTexts() {
    Workspace ws;
    ws.ProjNum = "P-2291";
    ws.ProjTitle = "Harbour quay wall, berth 4";
    ws.ProjLocationNo = "CPT 7";
    ws.ProjGWT = "1.2 m";
    ws.ProjConeNo = "C10-118";
    ws.ProjDate = "14/03/2024";
    return ws;
}

// Owns the charts that a ReportCharts only points to, so it must outlive each call that is handed
// three() or four(). Both are const and give out pointers to const charts, which lets one set be
// drawn on several pages of a document.
struct Charts {
    ChartControl tip, sleeve, ratio, soil;
    Charts() {
        fillChart(tip, QStringLiteral(" Tip Resistance (MPa)"), 0xFF0000, 10.0);
        fillChart(sleeve, QStringLiteral(" Sleeve Resistance (MPa)"), 0x00FF00, 0.1);
        fillChart(ratio, QStringLiteral(" Sleeve/Tip Ratio (%) "), 0x0000FF, 2.0);
        fillChart(soil, QStringLiteral(" Probability of Soil Types"), 0x000080, 50.0);
    }
    // The fourth chart of a three-chart page is never touched: a null pointer proves it.
    ReportCharts three() const { return {&tip, &sleeve, &ratio, nullptr}; }
    // The soil chart comes last, which is why its title is looked for only on the four-chart page
    // of the three-page document.
    ReportCharts four() const { return {&tip, &sleeve, &ratio, &soil}; }
};

using Box = ReportLayout::Box;

// True when one line of `page` holds every text, left to right in the given order.
bool lineHoldsInOrder(const QString& page, const QStringList& texts) {
    // Each line is searched on its own, so texts spread over two lines do not count. What stands
    // between the texts does not matter, as the column gaps made by pdftotext vary.
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        qsizetype from = 0;
        bool all = true;
        for (const QString& text : texts) {
            const qsizetype at = line.indexOf(text, from);
            if (at < 0) {
                all = false;
                break;
            }
            // The search goes on behind the text just found, so the same characters cannot serve
            // twice: in "Date: Cone No:" the list {"Cone No:", "Date:"} fails, because no "Date:"
            // follows the cone label.
            from = at + text.size();
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// Letter landscape at 576 dpi: 2.5 twips per pixel exactly, so u is 40 pixels and the
// numbers below can be worked by hand. 15840 twips across: Wp = 15048; 12240 down: Hp = 11628.
const PageGeometry kLetter576{6336, 4896, 576.0, 576.0};

// The same number u = 100 / 2.5 = 40 is used in two units: header places are twips, so the first
// label at 5u stands at 200 twips, while the chart boxes are pixels, so their top at 6u is pixel
// 240. Keep the two apart when changing either.
TEST(LayoutReport, PlacesTheHeaderInTwipsAsLaidOut) {
    const ReportLayout layout = LayoutReport(kLetter576, projectTexts(), 3);
    EXPECT_EQ(layout.tx, 2.5f);
    EXPECT_EQ(layout.ty, 2.5f);
    EXPECT_EQ(layout.Wp, 15048.0f);
    EXPECT_EQ(layout.Hp, 11628.0f);
    EXPECT_EQ(layout.u, 40.0);
    EXPECT_EQ(layout.frameFrom, QPointF(40, 40));
    EXPECT_EQ(layout.frameTo, QPointF(15048, 548.72));

    struct Expected {
        float x, y;
        bool bold;
        const char* text;
    };
    // The left column starts at 5u = 200, the middle one at Wp / 3 = 5016 and the right one at Wp
    // - 2166 = 12882. The first line stands at 4u = 160 and the second 216.6 lower, at 376.6.
    // Labels and their bold values are separate items, except in the title and the location, where
    // both share one item and one weight.
    const Expected expected[] = {
        {200, 160, false, "Project Number: "},
        {1644, 160, true, "P-2291"},
        {5016, 160, true, "Title: Harbour quay wall, berth 4"},
        {12882, 160, false, "Date: "},
        {13604, 160, true, "14/03/2024"},
        {5016, 376.6f, false, "Location/No: CPT 7     GWT: 1.2 m"},
        {12882, 376.6f, false, "Cone No: "},
        {13748, 376.6f, true, "C10-118"},
    };
    // The items are compared by index, so their order is part of what is checked; the trace counts
    // them from 1.
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(layout.items[i].x, expected[i].x);
        EXPECT_EQ(layout.items[i].y, expected[i].y);
        EXPECT_EQ(layout.items[i].bold, expected[i].bold);
        EXPECT_EQ(layout.items[i].text, expected[i].text);
    }
}

// An empty value still takes up its item, so the indexes of the later ones do not shift. In item 5
// the blank after "Location/No:" and the five blanks before "GWT:" remain, which makes six in a
// row.
TEST(LayoutReport, EmptyProjectTextsKeepTheLabelsInPlace) {
    const ReportLayout layout = LayoutReport(kLetter576, Workspace{}, 3);
    EXPECT_EQ(layout.items[0].text, "Project Number: ");
    EXPECT_EQ(layout.items[1].text, "");
    EXPECT_EQ(layout.items[2].text, "Title: ");
    EXPECT_EQ(layout.items[5].text, "Location/No:      GWT: ");
    EXPECT_EQ(layout.items[5].x, 5016.0f);
}

TEST(LayoutReport, NoTextOnThePageKeepsControlCharacters) {
    // The characters are dropped and not replaced by a blank: the tab inside "Quay\twall" leaves
    // "Quaywall". Of the escape sequence in the cone number only the ESC byte goes; the printable
    // "[31m" stays.
    Workspace ws = projectTexts();
    ws.ProjTitle = "Quay\twall\r\n\x7F";
    ws.ProjConeNo = "C\x1B[31m10";
    // The two bytes C2 85 are the UTF-8 form of the single control character U+0085, so the text
    // has to be decoded before it is filtered. The footer also leaves out the folder and shows
    // just "cpt7.txt".
    ws.LoadedFileName = "/data/cpt\n7\xC2\x85.txt";
    // Bidirectional controls would draw the rest of the text backwards: U+202E, U+2067, U+200F.
    ws.ProjLocationNo = "CPT\u202E-01\u2067x\u200F";
    ws.ProjNum = "P\u202Dx\u2069";
    const ReportLayout layout = LayoutReport(kLetter576, ws, 3);
    EXPECT_EQ(layout.items[2].text, "Title: Quaywall");
    EXPECT_EQ(layout.items[7].text, "C[31m10");
    EXPECT_TRUE(layout.items[5].text.startsWith("Location/No: CPT-01x     GWT:"))
        << layout.items[5].text.toStdString();
    EXPECT_EQ(layout.items[1].text, "Px");
    EXPECT_TRUE(layout.footerLeft.startsWith("File: cpt7.txt ")) << layout.footerLeft.toStdString();
}

TEST(LayoutReport, APageNamesItsMethodItsConeFactorsAndItsNumberInTheDocument) {
    Workspace ws = projectTexts();
    ReportLayout layout = LayoutReport(kLetter576, ws, 3);
    // A workspace whose factors were not set, and a call without page details, leave these entries
    // out of the footer altogether instead of printing empty labels.
    EXPECT_FALSE(layout.footerLeft.contains("Method:"));
    EXPECT_FALSE(layout.footerLeft.contains("Cone factors"));
    EXPECT_TRUE(layout.footerRight.startsWith("Printed ")) << layout.footerRight.toStdString();

    ws.TipFactorUsed = 50.0f;
    ws.SleeveFactorUsed = 0.5f;
    // The last argument carries the method's name, the page's number and the count of pages, here
    // page 2 of 3. The factors come from the workspace instead, and 50.0f is printed as "50",
    // without trailing zeros.
    layout = LayoutReport(kLetter576, ws, 4, {QStringLiteral("Zhang & Tumay (1999)"), 2, 3});
    EXPECT_TRUE(layout.footerLeft.endsWith(
        "     Cone factors: qc 50, fs 0.5 MPa/mV     Method: Zhang & Tumay (1999)"))
        << layout.footerLeft.toStdString();
    EXPECT_TRUE(layout.footerRight.startsWith("page 2 of 3     Printed "))
        << layout.footerRight.toStdString();
    // A document of one page has no number.
    EXPECT_FALSE(LayoutReport(kLetter576, ws, 3, {{}, 1, 1}).footerRight.contains("page"));
}

TEST(LayoutReport, ChartsStandSideBySideToNinetyFivePercentOfTheWidth) {
    struct Case {
        std::int16_t count;
        PageGeometry page;
        std::vector<Box> charts;
    };
    // Each chart starts at the pixel where its neighbour ends, so rounding leaves neither gap nor
    // overlap. For three charts the right edges are 2006.4, 4012.8 and 6019.2, rounded to 2006,
    // 4013 and 6019. The first chart alone starts at u = 40, which makes it 1966 pixels wide where
    // the second has 2007. A count of 0 is laid out like 4.
    const std::vector<Case> cases = {
        // top 6u = 240; bottom 11628 / 2.5 - 40 = 4611.2; right k = k * 15048 / (n * 2.5).
        {3, kLetter576, {{40, 240, 2006, 4611}, {2006, 240, 4013, 4611}, {4013, 240, 6019, 4611}}},
        {4,
         kLetter576,
         {{40, 240, 1505, 4611},
          {1505, 240, 3010, 4611},
          {3010, 240, 4514, 4611},
          {4514, 240, 6019, 4611}}},
        {0,
         kLetter576,
         {{40, 240, 1505, 4611},
          {1505, 240, 3010, 4611},
          {3010, 240, 4514, 4611},
          {4514, 240, 6019, 4611}}},
        // 2100 twips across: Wp = 1995, so the edges fall on halves: 199.5 and 598.5 go to
        // the even neighbours 200 and 598.
        {4,
         {840, 4896, 576.0, 576.0},
         {{40, 240, 200, 4611},
          {200, 240, 399, 4611},
          {399, 240, 598, 4611},
          {598, 240, 798, 4611}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " width " << c.page.width);
        const ReportLayout layout = LayoutReport(c.page, projectTexts(), c.count);
        EXPECT_EQ(layout.charts, c.charts);
        // The last chart ends at 95 % of the page width (6019.2 and 798 pixels).
        EXPECT_NEAR(layout.charts.back().right, 0.95 * c.page.width, 0.5);
    }
}

TEST(LayoutReport, APageWithoutSizeIsAnError) {
    // The resolution is valid here, so it is the zero width and height alone that must be refused.
    EXPECT_THROW(LayoutReport({0, 0, 600, 600}, projectTexts(), 3), RuntimeError);
}

// Word boxes of a PDF page (pdftotext -bbox), in points: the first word equal to `word`.
QRectF wordBox(const QString& pdf, const QString& word) {
    // The whole document is searched, so a word that stands on several pages gives its place on
    // the first of them. `word` must be a single word without blanks, since pdftotext boxes each
    // word separately.
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The word is escaped because it may hold characters with a meaning in a pattern, such as the
    // dots of a version number.
    const QRegularExpression pattern(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">%1</word>")
            .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = pattern.match(html);
    if (!m.hasMatch()) {
        // A word that is not found gives a null rectangle with all its coordinates 0, and no
        // failure is reported here; it is left to the caller's comparisons.
        return {};
    }
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

TEST(WriteReportPdf, OneLandscapePageWithTheHeaderInItsPlaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    const Charts charts;
    WriteReportPdf(path, projectTexts(), 3, charts.three());

    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts \\(A4\\)")))
        << info.toStdString();

    const QString page = pdfText(path);
    EXPECT_TRUE(lineHoldsInOrder(
        page,
        {"Project Number:", "P-2291", "Title: Harbour quay wall, berth 4", "Date:", "14/03/2024"}))
        << page.toStdString();
    EXPECT_TRUE(lineHoldsInOrder(page, {"Location/No: CPT 7", "GWT: 1.2 m", "Cone No:", "C10-118"}))
        << page.toStdString();
    for (const char* title :
         {"Tip Resistance (MPa)", "Sleeve Resistance (MPa)", "Sleeve/Tip Ratio (%)"}) {
        EXPECT_TRUE(page.contains(title)) << title;
    }

    // On the page in points, from the printable area 10 mm inside the sheet (A4 at 300 dpi:
    // 4.8 twips per pixel, u = 20.83 twips): "Project" at 5u = 104.2 twips, "Title:" at Wp / 3,
    // "Cone" at Wp - 2166 twips; lines at 4u and 4u + 216.6 twips.
    const double margin = 10.0 / 25.4 * 72.0;
    // The expected places are worked out from Qt's own page layout instead of fixed numbers, so
    // they follow the same rounding to whole pixels at 300 dpi. The margins must match those the
    // PDF is written with.
    const QRect printable = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
                                .paintRectPixels(300);
    // Twips are rounded to a whole number before the 95 % is taken; 4.8 is 1440 twips per inch
    // over 300 pixels per inch.
    const double Wp = std::nearbyint(printable.width() * 4.8) * 0.95;
    // The page is moved across so that its margins are even.
    const ReportLayout layout =
        LayoutReport({printable.width(), printable.height(), 300.0, 300.0}, projectTexts(), 3);
    // Half the difference between the free space at the right and at the left, rounded to whole
    // pixels and then turned into points. With 164 pixels free at the right and 21 at the left it
    // is 71.5, so 72 pixels or 17.28 points.
    const double across =
        std::round((printable.width() - layout.charts.back().right - layout.charts.front().left) /
                   2.0) *
        72.0 / 300.0;
    const QRectF project = wordBox(path, "Project");
    const QRectF title = wordBox(path, "Title:");
    const QRectF cone = wordBox(path, "Cone");
    const QRectF location = wordBox(path, "Location/No:");
    // A point is 20 twips, hence the division: 104.2 twips are 5.2 points. One point of tolerance
    // is left because a word's box need not start exactly where its text was placed.
    EXPECT_NEAR(project.left(), margin + across + 104.2 / 20, 1.0);
    EXPECT_NEAR(title.left(), margin + across + Wp / 3 / 20, 1.0);
    EXPECT_NEAR(cone.left(), margin + across + (Wp - 2166.0) / 20, 1.0);
    // These two compare words with each other, so the margin and the shift across cancel out and
    // half a point of tolerance is enough. The lines lie 216.6 / 20 = 10.83 points apart.
    EXPECT_NEAR(location.left(), title.left(), 0.5);
    EXPECT_NEAR(location.top() - title.top(), 216.6 / 20, 0.5);
    // Arial 9: the word boxes are about 9 points high, not scaled by the resolution; both
    // lines end above the bottom of the frame at 548.72 twips.
    EXPECT_NEAR(project.height(), 9.0, 2.0);
    EXPECT_LT(location.bottom(), margin + 548.72 / 20);
    // Nothing comes nearer than the margin to an edge of the sheet, and the margins at the
    // left and the right are even: the footer's first and last words stand at the left edge
    // of the first chart and the right edge of the last one.
    EXPECT_GT(project.top(), margin);
    const QRectF file = wordBox(path, "File:");
    const QRectF version = wordBox(path, STRATIVA_VERSION);
    EXPECT_LT(version.right(), 842 - margin);
    EXPECT_LT(version.bottom(), 595 - margin);
    // The space left of the first footer word must equal the space right of the last one, measured
    // on the sheet 842 points wide.
    EXPECT_NEAR(file.left(), 842 - version.right(), 3.0);
}

TEST(WriteReportPdf, EveryPageNamesTheFileTheUnitsTheDateAndTheVersionBelowTheCharts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    const Charts charts;
    Workspace ws = projectTexts();
    ws.LoadedFileName = "/data/soundings/levee 4.txt";
    ws.GraphUnits = kGraphUnitsSI;
    // Fixes the printed date: 1700000000 seconds after 1970 is 2023-11-14 22:13:20 UTC. The
    // variable belongs to the whole process, so it is removed right after the write to keep later
    // tests on the real clock.
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    WriteReportPdf(path, ws, {{3, charts.three()}, {4, charts.four()}, {3, charts.three()}});
    qunsetenv("SOURCE_DATE_EPOCH");

    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    // pdftotext ends each page with a form feed, so the split would give an empty fourth part if
    // empty ones were not skipped.
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (const QString& page : pages) {
        EXPECT_TRUE(
            lineHoldsInOrder(page, {"File: levee 4.txt", "Chart units: m, MPa",
                                    "Printed 2023-11-14 22:13 UTC", "Strativa " STRATIVA_VERSION}))
            << page.toStdString();
    }
    // The fourth chart's title tells the pages apart: it must appear on the middle page, which
    // asked for four charts, and not on the first one, which asked for three.
    EXPECT_TRUE(pages[1].contains("Probability of Soil Types"));
    EXPECT_FALSE(pages[0].contains("Probability of Soil Types"));
    // The footer lies below the charts: under the lowest depth label of the page.
    EXPECT_GT(wordBox(path, "File:").top(), wordBox(path, "Depth").top());
}

TEST(WriteReportPdf, AFailedPageLeavesAnExistingFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    {
        // The inner block closes the file, so "earlier" is on the disk before the failing write
        // starts.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    const Charts charts;
    // Four charts asked for, three given.
    EXPECT_THROW(WriteReportPdf(path, projectTexts(), 4, charts.three()), RuntimeError);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");

    // A folder that does not exist is reported by the same exception as a missing chart, so
    // callers need to catch just one type.
    EXPECT_THROW(
        WriteReportPdf(dir.filePath("missing/page.pdf"), projectTexts(), 3, charts.three()),
        RuntimeError);
}

TEST(RenderReportImage, APageImageAtTheGivenResolution) {
    const Charts charts;
    const QImage image = RenderReportImage(projectTexts(), 4, charts.four(), 100);
    ASSERT_FALSE(image.isNull());
    // A4 landscape at 100 dpi.
    EXPECT_EQ(image.size(), QSize(1169, 826));
    // The four charts in order, found by their title colours.
    EXPECT_EQ(columnsWithColour(image, 4, Qt::blue),
              (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(columnsWithColour(image, 4, Qt::green),
              (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(columnsWithColour(image, 4, Qt::red), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(columnsWithColour(image, 4, QColor(128, 0, 0)),
              (std::vector<bool>{false, false, false, true}));
    // With the fourth chart missing the image comes back null and nothing is thrown, while
    // WriteReportPdf throws for the same input. Callers have to test the image.
    EXPECT_TRUE(RenderReportImage(projectTexts(), 4, charts.three(), 100).isNull());
}

TEST(PrintReport, PrintsOnePageOnTheDefaultPrinter) {
    QTemporaryDir dir;
    RecordingDesktop desktop;
    // The recording desktop's printer writes to this file, so the job can be read back like any
    // other PDF.
    desktop.printerPdfPath = dir.filePath("printed.pdf");
    const Charts charts;
    PrintReport(desktop, nullptr, projectTexts(), 3, charts.three());
    EXPECT_TRUE(desktop.messages.empty());
    const QString info = pdfInfo(*desktop.printerPdfPath);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    // The paper size is read, not fixed, since it is the printer's to choose; what must hold is
    // that the width exceeds the height.
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());  // landscape
    EXPECT_TRUE(lineHoldsInOrder(pdfText(*desktop.printerPdfPath),
                                 {"Location/No: CPT 7", "GWT: 1.2 m", "Cone No:", "C10-118"}));
}

TEST(PrintReport, AnyErrorShowsThePrintingErrorAndSendsNothing) {
    QTemporaryDir dir;
    const Charts charts;
    struct Case {
        const char* what;
        std::optional<QString> printer;
        ReportCharts charts;
    };
    // One case fails for want of a printer, the other because four charts are asked for and the
    // fourth pointer is null. Both must end in the same single message, with no exception leaving
    // PrintReport.
    const std::vector<Case> cases = {
        {"no printer", std::nullopt, charts.four()},
        {"a chart that cannot draw", dir.filePath("half.pdf"), charts.three()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new desktop for each case keeps the message count at exactly one; a shared one would
        // carry the first case's message into the second.
        RecordingDesktop desktop;
        desktop.printerPdfPath = c.printer;
        PrintReport(desktop, nullptr, projectTexts(), 4, c.charts);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
        EXPECT_EQ(desktop.messages[0].title, "Strativa");
        EXPECT_EQ(desktop.messages[0].text, " A Printing Error ....");
        // Without a printer there is no file to look at, so this check is for the second case
        // alone.
        if (c.printer) {
            // The job never started: no page came out.
            EXPECT_FALSE(pdfInfo(*c.printer).contains(QRegularExpression("Pages:\\s+1")));
        }
    }
}

// Records what the save dialog was asked.
struct SaveDesktop : RecordingDesktop {
    QString caption, filter, suggested;
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& c, const QString& f,
                                          const QString& s) override {
        caption = c;
        filter = f;
        suggested = s;
        // The answer still comes from the base class, so the replies queued in saveReplies keep
        // working while the arguments are recorded.
        return RecordingDesktop::chooseSaveFile(parent, c, f, s);
    }
};

TEST(SaveReportPdf, WritesThePageWhereTheUserChose) {
    QTemporaryDir dir;
    const Charts charts;
    Workspace ws = projectTexts();
    ws.LoadedFileName = "/data/soundings/cpt 7.txt";
    SaveDesktop desktop;
    // One reply for each of the three saves below, in the order of the calls: the dialog
    // cancelled, a name without suffix, and a path in a folder that does not exist.
    desktop.saveReplies = {std::nullopt, dir.filePath("report"), dir.filePath("none/x.pdf")};

    SaveReportPdf(desktop, nullptr, ws, 3, charts.three());  // cancelled
    EXPECT_EQ(desktop.caption, "Save PDF");
    EXPECT_EQ(desktop.filter, "PDF Files (*.pdf)");
    // The suggestion is built from the loaded file's name, without its folder and with .txt
    // replaced by .pdf.
    EXPECT_EQ(desktop.suggested, "cpt 7.pdf");
    // Cancelling must leave no trace: no file in the folder and no message. This has to be checked
    // before the second save puts a file there.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(desktop.messages.empty());

    SaveReportPdf(desktop, nullptr, ws, 3, charts.three());  // no suffix typed
    EXPECT_TRUE(pdfInfo(dir.filePath("report.pdf")).contains("Pages:"));
    EXPECT_TRUE(desktop.messages.empty());

    SaveReportPdf(desktop, nullptr, ws, 3, charts.three());  // a folder that does not exist
    // The desktop is shared by the three saves, so a count of one also shows that the first two
    // stayed silent.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("The PDF file could not be written:"));
    EXPECT_TRUE(desktop.messages[0].text.contains(dir.filePath("none/x.pdf")));
}

TEST(SaveReportPdf, HostileTargetsLoseNothingAndSayWhy) {
    QTemporaryDir dir;
    // The sounding is a real file on the disk, written before the folder of targets is built
    // around its path, because a save must not damage the input either.
    const QString input = dir.filePath("sounding.txt");
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0.1,1.2,0.05\n0.2,1.4,0.06\n");
    }
    const Charts charts;
    Workspace ws = projectTexts();
    ws.LoadedFileName = QFile::encodeName(input).toStdString();
    HostileFolder folder(ws.LoadedFileName);
    for (const HostileTarget& target : folder.targets()) {
        SCOPED_TRACE(target.name);
        RecordingDesktop desktop;
        desktop.saveReplies = {target.path};
        if (target.fileSizeLimit) {
            // The limit lasts as long as this object, to the end of the branch. It needs a name,
            // as an unnamed temporary would be gone before the save, and it must not reach the
            // checks that follow.
            const ScopedFileSizeLimit limit(4096);
            SaveReportPdf(desktop, nullptr, ws, 3, charts.three());
        } else {
            SaveReportPdf(desktop, nullptr, ws, 3, charts.three());
        }
        // A target without a reason is one where the save must succeed. The folder is then told
        // that this path was replaced, before it is asked for losses, since the new content there
        // is intended.
        if (target.reason.empty()) {
            EXPECT_TRUE(desktop.messages.empty());
            EXPECT_TRUE(pdfInfo(target.path).contains("Pages:"));
            folder.replaced(target.path);
        } else {
            ASSERT_EQ(desktop.messages.size(), 1u);
            EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
            // The message has three parts in a fixed order: what failed, the full path on a line
            // of its own, and after an empty line the reason.
            EXPECT_TRUE(desktop.messages[0].text.startsWith(
                QStringLiteral("The PDF file could not be written:\n") + target.path + "\n\n"))
                << desktop.messages[0].text.toStdString();
            EXPECT_TRUE(desktop.messages[0].text.contains(QString::fromStdString(target.reason)))
                << desktop.messages[0].text.toStdString();
        }
        // Losses are asked for after each target, whether the save succeeded or failed, so a loss
        // is reported under the name of the target that caused it. ADD_FAILURE does not stop the
        // test, so the remaining targets are still tried.
        for (const std::string& lost : folder.losses()) {
            ADD_FAILURE() << lost;
        }
    }
}

}  // namespace
}  // namespace strativa::test
