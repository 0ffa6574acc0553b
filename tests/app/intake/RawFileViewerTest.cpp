// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

#include "app/intake/IntakeFixture.h"
#include "app/intake/OpenFileScreen.h"
#include "app/intake/RawFileViewer.h"

namespace strativa::test {
namespace {

class ViewFileTest : public IntakeTest {
  protected:
    // Views `path` the way the user does: "View Data File", then the file in the dialog.
    RawFileViewer* view(const QString& path) {
        OpenFileScreen& open = screens.show<OpenFileScreen>();
        desktop.openReplies.push_back(path);
        click(child<QPushButton>(open, "CmdViewFile"));
        return screens.find<RawFileViewer>();
    }

    static QString shown(const RawFileViewer* viewer) {
        return child<QPlainTextEdit>(*viewer, "Text1")->toPlainText();
    }
};

TEST_F(ViewFileTest, ShowsTheWholeFileReadOnlyInAFixedFont) {
    // No final line end: the last value is shown whole.
    const QString path = writeFile("short.txt", "Title\r\n1.0,2.5,0.12\r\n2.0,3.5,0.25");
    RawFileViewer* viewer = view(path);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), path);
    EXPECT_EQ(shown(viewer), "Title\n1.0,2.5,0.12\n2.0,3.5,0.25");

    auto* text = child<QPlainTextEdit>(*viewer, "Text1");
    EXPECT_TRUE(text->isReadOnly());
    // Fixed by what the user sees: every glyph advances alike, whatever fontconfig calls the
    // font's pitch.
    const QFontMetrics metrics(text->font());
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')),
              metrics.horizontalAdvance(QLatin1Char('W')));
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('.')),
              metrics.horizontalAdvance(QLatin1Char('8')));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ViewFileTest, ShowsAtMostTheLimitAndMarksOnlyWhatIsLeftOut) {
    const QString marker = " [ + more data in file ] ";
    struct Case {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"exact", QByteArray(56000, 'x'), QString(56000, 'x')},
        {"one-more", QByteArray(56000, 'x') + "y", QString(56000, 'x') + marker},
        {"much-more", QByteArray(90000, 'z'), QString(56000, 'z') + marker},
        {"one-byte", "7", "7"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        RawFileViewer* viewer = view(writeFile(c.name, c.bytes));
        ASSERT_NE(viewer, nullptr) << c.name;
        EXPECT_EQ(shown(viewer), c.expected) << c.name;
    }
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ViewFileTest, ShowsBytesThatAreNotAscii) {
    // Latin-1 degree sign, then the same sign in UTF-8.
    EXPECT_EQ(shown(view(writeFile("latin1.txt",
                                   "T \xB0"
                                   "C;\x01\xFF"))),
              QString::fromUtf8("T \u00B0C;\x01\u00FF"));
    EXPECT_EQ(shown(view(writeFile("utf8.txt",
                                   "T \xC2\xB0"
                                   "C"))),
              QString::fromUtf8("T \u00B0C"));
    // A character cut off at the end, by the file or by the limit, is still shown byte for
    // byte; a byte order mark is one of the file's bytes too.
    EXPECT_EQ(shown(view(writeFile("cut.txt", "1.0\t2.0\t0.\xE0"))),
              QString::fromLatin1("1.0\t2.0\t0.\xE0"));
    const QByteArray atLimit = QByteArray(55999, 'x') + "\xC2\xB0";
    EXPECT_EQ(shown(view(writeFile("limit.txt", atLimit))),
              QString::fromLatin1(atLimit.left(56000)) + " [ + more data in file ] ");
    EXPECT_EQ(shown(view(writeFile("bom.txt",
                                   "\xEF\xBB\xBF"
                                   "1,2,3"))),
              QChar(0xFEFF) + QStringLiteral("1,2,3"));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ViewFileTest, AFileThatCannotBeReadShowsTheErrorAndNoViewer) {
    const QString earlier = writeFile("earlier.txt", "earlier");
    ASSERT_NE(view(earlier), nullptr);
    // Chosen in the dialog, gone before it could be read.
    EXPECT_EQ(view(dir.filePath("vanished.txt")), nullptr);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, Message::Icon::Critical);
    EXPECT_EQ(desktop.messages[0].title, "Open File Error");
    EXPECT_EQ(desktop.messages[0].text, "Could not read data from file");
    // Nor can anything that is not a regular file: a folder, a device, and a FIFO without a
    // writer, which would block the program for ever.
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& special : {dir.path(), QStringLiteral("/dev/zero"), fifo}) {
        EXPECT_EQ(view(special), nullptr) << special.toStdString();
    }
    EXPECT_EQ(desktop.messages.size(), 4u);
}

TEST_F(ViewFileTest, ANameThatIsNotUtf8IsOpenedByItsBytes) {
    const std::string name = QFile::encodeName(dir.filePath("sounding")).toStdString() + "\xe9.txt";
    std::FILE* out = std::fopen(name.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("1,2,3", out);
    std::fclose(out);
    ws.DataFileName = name;
    const RawFileViewer& viewer = screens.get<RawFileViewer>();
    EXPECT_TRUE(viewer.loaded());
    EXPECT_EQ(shown(&viewer), "1,2,3");
    EXPECT_TRUE(desktop.messages.empty());
    std::remove(name.c_str());  // a name QTemporaryDir cannot spell
}

}  // namespace
}  // namespace strativa::test
