// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextList>

#include "app/flow/AppState.h"
#include "app/info/AboutDialog.h"
#include "app/info/HelpDialog.h"
#include "app/shell/AppContext.h"
#include "engine/reading/FileFormats.h"
#include "support/RecordingDesktop.h"

namespace strativa {
namespace {

// Checks the About and Help dialogs on real widgets, with a recording desktop standing in for the
// real one. A test asks state.screens for a dialog, takes the rich-text document out of its
// browser, and compares headings, colours, lists and the order of phrases with what is expected.
// Layout is judged by resizing a shown dialog, and closing by clicking OK from the handler the
// desktop runs for a modal dialog. That handler has to be set before runModal, and deferred
// deletions have to be sent before a dialog counts as gone.
class AboutHelpTest : public ::testing::Test {
  protected:
    // Finds the browser by its object name. A missing browser gives null, which the document tests
    // assert on before they read any text.
    static QTextDocument* document(QWidget& screen) {
        auto* box = screen.findChild<QTextBrowser*>("RichTextBox1");
        return box ? box->document() : nullptr;
    }

    // The block whose whole text is `text`, or an invalid block.
    static QTextBlock block(QTextDocument* document, const QString& text) {
        // Compares whole blocks, so "References" matches the heading and not a sentence that
        // mentions references. The first match wins.
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            if (b.text() == text) {
                return b;
            }
        }
        // A default-constructed QTextBlock is invalid, so callers test isValid() before using the
        // result.
        return {};
    }

    // The ASSERT ends only this helper when a heading is missing; the calling test goes on to its
    // next heading.
    static void expectHeading(QTextDocument* document, const QString& text) {
        const QTextBlock heading = block(document, text);
        ASSERT_TRUE(heading.isValid()) << text.toStdString();
        // Only the first fragment is looked at, so a heading set in several formats is judged by
        // its opening run.
        const QTextCharFormat format = heading.begin().fragment().charFormat();
        EXPECT_EQ(format.foreground().color(), QColor(0, 128, 0)) << text.toStdString();
        EXPECT_GE(format.fontWeight(), QFont::Bold) << text.toStdString();
    }

    // Matches by prefix, because body paragraphs are long; only the first paragraph that starts
    // this way is judged.
    static void expectBlackBody(QTextDocument* document, const QString& startOfParagraph) {
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            if (b.text().startsWith(startOfParagraph)) {
                // A fragment without a colour of its own also passes, since the default QBrush is
                // black.
                EXPECT_EQ(b.begin().fragment().charFormat().foreground().color(),
                          QColor(Qt::black));
                return;
            }
        }
        ADD_FAILURE() << "no paragraph starting " << startOfParagraph.toStdString();
    }

    // The window opens at its share of the display, and at any size down to its minimum the
    // document fills it: its width less the margins, down to OK, which stays centred and whole.
    template <class Screen>
    void expectLaidOut(QSize designClient) {
        // get creates the dialog when there is none yet, so the size checked below is the one it
        // opens with.
        auto& screen = state.screens.get<Screen>();
        EXPECT_TRUE(screen.isModal());
        EXPECT_TRUE(screen.windowTitle().isEmpty());
        const QSize display = QGuiApplication::primaryScreen()->geometry().size();
        // The share of the display wins unless the design size is larger. On a display 800 wide,
        // 0.72 gives 576, above the 502 of the About design; on one 640 wide it gives 461, so 502
        // is expected.
        EXPECT_EQ(screen.size(),
                  QSize(std::max(qRound(0.72 * display.width()), designClient.width()),
                        std::max(qRound(0.6 * display.height()), designClient.height())));
        auto* box = screen.template findChild<QTextBrowser*>("RichTextBox1");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isReadOnly());
        auto* ok = screen.template findChild<QPushButton*>("CmdOK");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        screen.show();
        // The list is built before the first resize, so the doubled size starts from the opening
        // size. The 10 by 10 request lies below the minimum and shows that the layout holds the
        // dialog at a usable size.
        for (const QSize size : {screen.size(), screen.size() * 2, QSize(10, 10)}) {
            screen.resize(size);
            // The layout moves the children when events are processed; without this the geometry
            // read below could be that of the size before.
            QApplication::processEvents();
            SCOPED_TRACE(screen.width());
            EXPECT_GE(screen.width(), screen.minimumSizeHint().width());
            // Allows 40 pixels for both side margins together: at a width of 502 the browser must
            // be at least 462 wide.
            EXPECT_GE(box->width(), screen.width() - 40);
            EXPECT_GE(box->height(), screen.height() / 2 - 60);
            // bottom() is the last pixel row inside the browser, so OK must start below it without
            // overlap.
            EXPECT_GT(ok->y(), box->geometry().bottom());
            EXPECT_TRUE(screen.rect().contains(ok->geometry()));
            // Two pixels of slack absorb the rounding when odd widths are halved.
            EXPECT_NEAR(ok->geometry().center().x(), screen.width() / 2, 2);
            for (const char* label : {"Label1", "Label2", "Label3"}) {
                EXPECT_TRUE(
                    screen.rect().contains(screen.template findChild<QWidget*>(label)->geometry()))
                    << label;
            }
        }
        screen.hide();
    }

    // Shows the screen through the desktop seam, clicks OK in it, and checks that the screen
    // was destroyed and that a new use starts afresh.
    template <class Screen>
    void expectOkDestroys() {
        // A QPointer turns null when the dialog is deleted, which is how the destruction is seen
        // below; a plain pointer would dangle.
        QPointer<Screen> shown = &state.screens.get<Screen>();
        bool wasModal = false;
        // The handler refers to a local variable of this call, so each call sets its own handler
        // before it runs a dialog.
        desktop.onModal = [&](QDialog& dialog) {
            wasModal = QApplication::activeModalWidget() == &dialog;
            // Marks this dialog's document, so that a later display reusing it would be noticed.
            // Read-only stops the user's typing but not setPlainText.
            dialog.findChild<QTextBrowser*>("RichTextBox1")->setPlainText("typed over");
            QTest::mouseClick(dialog.findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
        };
        desktop.runModal(*shown);
        // Deletion by deleteLater waits for an event loop, so the pending deletions are sent here
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wasModal);
        EXPECT_TRUE(shown.isNull());
        // find has to come before the get below, which creates a new dialog and would hide a
        // leftover one.
        EXPECT_EQ(state.screens.find<Screen>(), nullptr);
        EXPECT_NE(document(state.screens.get<Screen>())->toPlainText(), "typed over");
    }

    // Declared before state, which is built on it; members are destroyed in reverse order, so the
    // desktop outlives the state.
    test::RecordingDesktop desktop;
    AppState state{desktop};
};

TEST_F(AboutHelpTest, TheDocumentFillsTheWindowAtAnySize) {
    // Design client areas in twips at 15 per pixel.
    expectLaidOut<AboutDialog>(QSize(502, 380));
    expectLaidOut<HelpDialog>(QSize(572, 380));
}

TEST_F(AboutHelpTest, AboutDocumentHoldsDisclaimerReferencesAcknowledgementsAndLicence) {
    QTextDocument* about = document(state.screens.get<AboutDialog>());
    ASSERT_NE(about, nullptr);
    for (const char* heading : {"Disclaimer", "References", "Acknowledgements", "Licence"}) {
        expectHeading(about, heading);
    }
    const QString text = about->toPlainText();
    // indexOf takes the first occurrence anywhere in the text, so a heading's word used in an
    // earlier paragraph would upset this order.
    EXPECT_LT(text.indexOf("Disclaimer"), text.indexOf("References"));
    EXPECT_LT(text.indexOf("References"), text.indexOf("Acknowledgements"));
    EXPECT_LT(text.indexOf("Acknowledgements"), text.indexOf("Licence"));
    EXPECT_TRUE(text.contains("(GPL-3.0-or-later)"));
    EXPECT_TRUE(text.contains("QCustomPlot (GPL-3.0-or-later)"));
    EXPECT_TRUE(text.contains("official views or policies of the Strativa project"));
    expectBlackBody(about, "The contents of this program");

    const std::vector<QString> references = {
        "Zhang, Z. and Tumay, M.T. (1999). Statistical to fuzzy approach toward CPT soil "
        "classification. Journal of Geotechnical and Geoenvironmental Engineering, ASCE, "
        "125(3), March 1999, 179-186.",
        "Robertson, P.K. and Campanella, R.G. (1983). Interpretation of cone penetration "
        "tests. Part I: Sand. Canadian Geotechnical Journal, 20(4), 718-733.",
        "Robertson, P.K. (1990). Soil classification using the cone penetration test. "
        "Canadian Geotechnical Journal, 27(1), 151-158.",
        "Douglas, B.J. and Olsen, R.S. (1981). Soil classification using electric cone "
        "penetrometer. Cone Penetration Testing and Experience, ASCE National Convention, St. "
        "Louis, 209-227.",
        "Schmertmann, J.H. (1978). Guidelines for cone penetration test: performance and "
        "design. Report FHWA-TS-78-209, U.S. Federal Highway Administration, Washington, D.C.",
    };
    const QTextBlock first = block(about, references.front());
    ASSERT_TRUE(first.isValid());
    // textList() is null for a block outside any list, so this also shows that the references form
    // a real list. The numbers belong to the list format and are not part of the item texts.
    QTextList* list = first.textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
    // Has to hold before the loop, which indexes the five expected references by list position.
    ASSERT_EQ(list->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->item(i).text(), references[i]) << i;
    }
}

TEST_F(AboutHelpTest, HelpDocumentListsItsTopicsInOrder) {
    QTextDocument* help = document(state.screens.get<HelpDialog>());
    ASSERT_NE(help, nullptr);
    expectHeading(help, "Help on Using the Program");
    expectBlackBody(help, "Files:");
    const QString text = help->toPlainText();
    // Starts at -1 so that the first topic may stand at position 0.
    qsizetype last = -1;
    for (const char* topic :
         {"Files:", "*.txt (the default), *.dat or *.prn",
          "depth, the tip resistance and the sleeve", "discarded",
          "view data, to plot data and to plot the soil classification",
          "To View Data:", "To Plot Data:", "number of title lines (the default is 10)",
          "cone conversion factors (only for millivolt data)",
          "To Plot Soil Classification:", "\"Classify Soil\"",
          "To Plot Soil Classification Index U and Soil In-situ State Index V:", "\"Plot U & V\"",
          "Note:", "MPa (MN/m\u00B2)", "TSF (ton/ft\u00B2)",
          // Every screen and button beyond the first steps, and the command-line tool.
          "The Open Cone Data File screen:", "\"Recent Files\"", "strativa FILE",
          "The result screens", "\"Back\" (Esc)", "\"Print All\" (Ctrl+P)", "\"Save PDF\" (Ctrl+S)",
          "\"Save Report\"", "\"Table\"", "\"Save CSV\"", "\"Copy\"", "\"Lines only\"",
          "\"Stacked\"", "reached with Tab", "Exploring the charts:", "mouse wheel", "Home key",
          "crosshair", "GWT", "The command-line tool", "strativa-cli classify FILE",
          "report --screen profile|classification|uv|all"}) {
        // Searches from the start each time, so a phrase has to have its first occurrence after
        // the topic listed before it. fromUtf8 is needed for the superscript in the units.
        const qsizetype at = text.indexOf(QString::fromUtf8(topic));
        EXPECT_GT(at, last) << topic;
        // A missing topic gives -1 and fails once; max keeps the earlier position, so the topics
        // after it are still checked against a sensible place.
        last = std::max(last, at);
    }
}

TEST_F(AboutHelpTest, HelpDocumentListsEveryFormatOfTheFormatTable) {
    QTextDocument* help = document(state.screens.get<HelpDialog>());
    ASSERT_NE(help, nullptr);
    const QString text = help->toPlainText();
    EXPECT_FALSE(help->toHtml().contains(QStringLiteral("formats-->")));
    const qsizetype files = text.indexOf(QStringLiteral("Files:"));
    const qsizetype each = text.indexOf(QStringLiteral("Each line of data"));
    for (const FormatRow& row : FormatTable()) {
        // Rows without a recognise function are not expected to have an entry in the help text.
        if (row.recognise == nullptr) {
            continue;
        }
        // The closing bracket is left out of the entry, so further patterns may follow the first
        // one.
        const QString entry = QString::fromStdString(row.name) + " (" +
                              QString::fromStdString(row.dialog.front().patterns.front());
        const qsizetype at = text.indexOf(entry);
        // The entry must stand between the "Files:" heading and the paragraph on the lines of
        // data; a mention elsewhere in the help does not count if it comes first.
        EXPECT_GT(at, files) << row.name;
        EXPECT_LT(at, each) << row.name;
        // The key is converted with its explicit length, so it needs no terminating zero.
        EXPECT_TRUE(text.contains("--format " +
                                  QString::fromUtf8(row.format.key.data(), row.format.key.size())))
            << row.name;
    }
}

// Runs both dialogs through display, edit, OK and a second display.
TEST_F(AboutHelpTest, OkDestroysTheScreenAndTheNextDisplayStartsFromTheStoredDocument) {
    expectOkDestroys<AboutDialog>();
    expectOkDestroys<HelpDialog>();
}

}  // namespace
}  // namespace strativa
