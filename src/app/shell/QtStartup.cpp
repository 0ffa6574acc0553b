// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/QtStartup.h"

#include <QHashSeed>
#include <QString>
#include <QtGlobal>
#include <clocale>
#include <cstdio>

namespace strativa {

namespace {

// Adjusts process-wide state in two calls around the creation of the application object; the
// message handler installed by the first drops one message by its prefix and writes the rest to
// standard error.
void passQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    std::fputs(qUtf8Printable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')),
               stderr);
}

}  // namespace

void PrepareQtStartup() {
    QHashSeed::setDeterministicGlobalSeed();
    qInstallMessageHandler(passQtMessage);
}

void FinishQtStartup() {
    // Only the numeric category is reset; the other locale categories keep their setting.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace strativa
