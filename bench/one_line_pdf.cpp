// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a printed page: a plain Qt program that writes a PDF of one line of text, on
// the report's page (A4 landscape, 10 mm margins, laid out at 300 dpi, Arial 9) and through
// the same PDF writer, so it pays what every page pays: Qt's start, the font database, one
// embedded font subset and the compressed page stream. `one_line_pdf OUT.pdf`; bench/page-bench.sh
// runs it beside strativa-report.

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: one_line_pdf OUT.pdf\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(9);
        painter.setFont(font);
        painter.drawText(QPointF(100, 100), QStringLiteral("Project Number: 1234"));
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "one_line_pdf: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
