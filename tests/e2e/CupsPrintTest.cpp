// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the real default printer: a CUPS scheduler of the test's own with a
// cups-pdf queue as the default, the Qt desktop's printer path, and the PDF the queue wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

#include "app/flow/AppState.h"
#include "app/results/ClassificationScreen.h"
#include "app/results/ProfileScreen.h"
#include "app/results/ResultScreen.h"
#include "app/results/UVScreen.h"
#include "app/shell/AppContext.h"
#include "app/shell/QtDesktop.h"
#include "app/widgets/Toolbar.h"
#include "e2e/CupsScheduler.h"
#include "engine/conversion/UnitConversions.h"
#include "engine/reading/LoadSounding.h"

namespace strativa::test {
namespace {

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One page of a PDF as pdfinfo and pdftotext see it.
struct PdfPage {
    int pages = 0;
    bool landscape = false;
    QString text;
};

// The page is landscape when its header runs along the long side of the sheet: a landscape
// page printed on portrait paper comes back from the queue as a portrait sheet whose words
// run down the page.
PdfPage readPdf(const QString& path) {
    PdfPage page;
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {path});
    page.pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    page.text = toolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});

    const QString boxes = toolOutput(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const auto sheet =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""))
            .match(boxes);
    double across = 0;
    double down = 0;
    auto words = QRegularExpression(
                     QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                    "yMax=\"([\\d.]+)\">([^<]{4,})<"))
                     .globalMatch(boxes);
    while (words.hasNext()) {
        const auto word = words.next();
        across += word.captured(3).toDouble() - word.captured(1).toDouble();
        down += word.captured(4).toDouble() - word.captured(2).toDouble();
    }
    const bool wideSheet = sheet.captured(1).toDouble() > sheet.captured(2).toDouble();
    page.landscape = across + down > 0 && (wideSheet == (across > down));
    return page;
}

// Project texts that the header must show, each distinct from every label.
void fillProject(Workspace& ws) {
    ws.ProjNum = "P-2291";
    ws.ProjTitle = "Harbour quay wall";
    ws.ProjDate = "14/03/2024";
    ws.ProjLocationNo = "CPT 7";
    ws.ProjGWT = "2.4 m";
    ws.ProjConeNo = "C10-118";
}

// The Qt desktop with its message boxes recorded rather than shown, so that nothing blocks;
// everything else, the default printer above all, is the real one.
class QuietQtDesktop : public QtDesktop {
  public:
    struct Shown {
        Message::Icon icon;
        QString title;
        QString text;
    };

    void showMessage(QWidget*, Message::Icon icon, const QString& title,
                     const QString& text) override {
        messages.push_back({icon, title, text});
    }

    std::vector<Shown> messages;
};

// The program with the SI sample loaded and converted, as the intake screens leave it.
struct ProgramRig {
    QuietQtDesktop desktop;
    AppState app{desktop};

    ProgramRig() {
        Workspace& ws = app.ws;
        ws.DataFileName = STRATIVA_SAMPLES "/si-sounding.txt";
        ws.NumTitleLines = 3;
        ws.FileUnits = kFileUnitsSI;
        ws.GraphUnits = kGraphUnitsSI;
        const LoadOutcome outcome = LoadSounding(ws, ws.DataFileName, LoadOptionsOf(ws));
        EXPECT_TRUE(outcome.succeeded()) << outcome.detail;
        fillProject(ws);
        EXPECT_TRUE(ConvertToChartUnits(ws, std::nullopt).ok());
    }
    ~ProgramRig() { app.screens.destroyAll(); }
};

struct ResultScreenCase {
    const char* name;
    // Opens the screen from the data profile screen, as its toolbar does; returns its toolbar.
    std::function<Toolbar*(AppState&)> open;
};

const std::vector<ResultScreenCase>& resultScreens() {
    static const std::vector<ResultScreenCase> cases = {
        {"Frm_CPTData", [](AppState& app) { return app.screens.show<ProfileScreen>().toolbar; }},
        {"Frm_Tumay01",
         [](AppState& app) {
             app.screens.show<ProfileScreen>();
             app.flow.handle(ScreenOf<ProfileScreen>(), Intent::Next);
             ClassificationScreen* screen = app.screens.find<ClassificationScreen>();
             return screen != nullptr ? screen->toolbar : nullptr;
         }},
        {"Frm_UandV",
         [](AppState& app) {
             app.screens.show<ProfileScreen>();
             app.flow.handle(ScreenOf<ProfileScreen>(), Intent::NextUV);
             UVScreen* screen = app.screens.find<UVScreen>();
             return screen != nullptr ? screen->toolbar : nullptr;
         }},
    };
    return cases;
}

class CupsPrintTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scheduler_ = new CupsScheduler;
        startFailure_ = new QString(scheduler_->start());
    }
    static void TearDownTestSuite() {
        delete scheduler_;
        delete startFailure_;
    }
    void SetUp() override {
        if (startFailure_->isEmpty()) {
            return;
        }
        // The CI machine runs the tests as root with everything installed: there a scheduler
        // that does not start is a fault, not a reason to skip.
        if (qEnvironmentVariable("CI") == QLatin1String("true") && geteuid() == 0) {
            FAIL() << "the CUPS scheduler does not start: " << startFailure_->toStdString();
        }
        GTEST_SKIP() << "no CUPS scheduler of our own can run here: "
                     << startFailure_->toStdString();
    }

    static CupsScheduler* scheduler_;
    static QString* startFailure_;
};

CupsScheduler* CupsPrintTest::scheduler_ = nullptr;
QString* CupsPrintTest::startFailure_ = nullptr;

void pressPrintAll(Toolbar& toolbar) {
    QToolButton* button = toolbar.button(QStringLiteral("Print"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

TEST_F(CupsPrintTest, PrintAllOnEachResultScreenPrintsOneLandscapePageOnTheDefaultPrinter) {
    for (const ResultScreenCase& screen : resultScreens()) {
        SCOPED_TRACE(screen.name);
        ProgramRig rig;
        Toolbar* toolbar = screen.open(rig.app);
        ASSERT_NE(toolbar, nullptr);
        const QStringList before = scheduler_->pdfs();

        pressPrintAll(*toolbar);
        EXPECT_TRUE(rig.desktop.messages.empty())
            << rig.desktop.messages.front().text.toStdString();

        const QString pdf = scheduler_->waitForNewPdf(before);
        ASSERT_FALSE(pdf.isEmpty()) << scheduler_->errorLog().toStdString();
        const PdfPage page = readPdf(pdf);
        EXPECT_EQ(page.pages, 1);
        EXPECT_TRUE(page.landscape);
        const std::string text = page.text.toStdString();
        for (const char* expected : {"Project Number:", "P-2291", "Title: Harbour quay wall",
                                     "Date:", "14/03/2024", "Cone No:", "C10-118"}) {
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
        }
        EXPECT_TRUE(page.text.contains(
            QRegularExpression(QStringLiteral("Location/No: CPT 7\\s+GWT: 2\\.4 m"))))
            << text;
    }
}

// Runs after the printing test: it stops the scheduler.
TEST_F(CupsPrintTest, WithNoPrinterReachablePrintAllSaysSoAndTheScreenStaysAsItWas) {
    const QStringList before = scheduler_->pdfs();
    scheduler_->stop();
    for (const ResultScreenCase& screen : resultScreens()) {
        SCOPED_TRACE(screen.name);
        ProgramRig rig;
        Toolbar* toolbar = screen.open(rig.app);
        ASSERT_NE(toolbar, nullptr);
        QWidget* window = toolbar->window();
        const QImage shown = window->grab().toImage();
        const std::vector<QWidget*> screens = rig.app.screens.all();

        pressPrintAll(*toolbar);

        ASSERT_EQ(rig.desktop.messages.size(), 1u);
        EXPECT_EQ(rig.desktop.messages[0].icon, Message::Icon::Critical);
        EXPECT_EQ(rig.desktop.messages[0].title, Desktop::applicationTitle());
        EXPECT_EQ(rig.desktop.messages[0].text, QStringLiteral(" A Printing Error ...."));
        EXPECT_EQ(rig.app.screens.all(), screens);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->grab().toImage(), shown);
    }
    EXPECT_EQ(scheduler_->pdfs(), before);
}

}  // namespace
}  // namespace strativa::test
