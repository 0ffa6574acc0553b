// strativa-report: the report command of strativa-cli, which starts it in its own place. It
// draws a result screen's printed page with Qt, so strativa-cli itself needs no Qt.

#include <QHashSeed>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/report/ReportCommand.h"

namespace {

// Qt says on standard error where it keeps run-time files when XDG_RUNTIME_DIR is unset, as it
// is under cron, ssh or a build service. That is nothing the user of a report has to act on;
// every other message of Qt is passed on as Qt would print it.
void passQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    std::fputs(qUtf8Printable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')),
               stderr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace strativa;
    // The PDF writer lists the page's fonts in hash order: with a fixed seed the same page
    // gives the same bytes in every run.
    QHashSeed::setDeterministicGlobalSeed();
    qInstallMessageHandler(passQtMessage);
    std::vector<std::string> args{"report"};
    args.insert(args.end(), argv + std::min(argc, 1), argv + argc);
    CommandLine line;
    try {
        line = ParseCommandLine(args);
    } catch (const UsageError& error) {
        return UsageFailure(error.what());
    }
    if (line.help) {
        std::fputs(CliUsage().c_str(), stdout);
        return kExitOk;
    }
    return RunReportCommand(line.options);
}
