// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/CupsScheduler.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace strativa::test {

namespace {

// Runs a private cupsd as a child process inside a temporary folder, with one cups-pdf queue, so
// that a test can print and pick up the resulting PDF. start() checks what it needs, lays out the
// folder, writes the configuration, launches the daemon, polls it until it answers and adds the
// queue; only then does it redirect this process's own environment. The client programs go through
// run(), which points them at the private socket. path(), run(), waitForNewPdf() and errorLog()
// use the folder without a check, so they need a start() that got as far as creating it.
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kBackendConfigDir = QStringLiteral("/etc/cups");

// True only when every byte was accepted. The count is compared with the UTF-8 size, not the
// QString length: "é" is one character but two bytes.
bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

CupsScheduler::CupsScheduler()
    : queue_(QStringLiteral("strativa-test-%1").arg(QCoreApplication::applicationPid())) {}

// The body ends the daemon before the members go, so the temporary folder is removed only after
// nothing writes to it any more.
CupsScheduler::~CupsScheduler() {
    stop();
}

QString CupsScheduler::path(const QString& name) const {
    return dir_->filePath(name);
}

// Empty until start() has created the folder. The same path goes into cupsd's Listen line and the
// clients' CUPS_SERVER; the two must match.
QString CupsScheduler::socketPath() const {
    return dir_ ? path(QStringLiteral("cups.sock")) : QString();
}

QString CupsScheduler::outputDir() const {
    return dir_ ? path(QStringLiteral("out")) : QString();
}

bool CupsScheduler::running() const {
    return cupsd_.state() == QProcess::Running;
}

// Runs a CUPS client program against this scheduler; returns its output.
QString CupsScheduler::run(const QString& program, const QStringList& arguments, bool* ok) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The CUPS client library takes a value that begins with a slash as a local socket, so no host
    // or port is needed.
    env.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    env.insert(QStringLiteral("HOME"), dir_->path());
    process.setProcessEnvironment(env);
    // Error text joins the normal output, so the caller can put the program's own complaint into
    // its message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // False after 30 s and also when the program could not be started; either way ok becomes
    // false. A program still running then is killed when process is destroyed.
    const bool finished = process.waitForFinished(30000);
    *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAll());
}

QString CupsScheduler::start() {
    // This and the next two checks come before anything is created, so a refusal here leaves
    // nothing to undo.
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"}).isEmpty()) {
        return QStringLiteral("cupsd is not installed");
    }

    if (geteuid() != 0) {
        return QStringLiteral("the cups-pdf backend writes PDFs only for a scheduler run as root");
    }
    if (!QFileInfo::exists(kPpd)) {
        return QStringLiteral("the cups-pdf printer description %1 is missing").arg(kPpd);
    }

    // In /tmp rather than the build folder: the scheduler runs its filters as user lp, who
    // must reach the spool, and a socket path must stay short.
    dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/strativa-cups-XXXXXX"));
    if (!dir_->isValid()) {
        return QStringLiteral("no temporary folder for the scheduler");
    }
    // QTemporaryDir creates its folder for the owner alone. Others get read and search rights but
    // no write right, so user lp can pass through to the subfolders.
    QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    QDir root(dir_->path());
    // The configuration texts below refer to these names through path(), so a folder renamed here
    // must be renamed there too. cupsd spools into "spool", the cups-pdf backend into "pdfspool".
    for (const char* sub : {"root", "spool", "cache", "state", "tmp", "log", "out", "pdfspool"}) {
        root.mkpath(QString::fromLatin1(sub));
    }
    // The filters run as user lp and write their scratch files here.
    if (chmod(path("tmp").toLocal8Bit().constData(), 01777) != 0) {
        return QStringLiteral("cannot open the scheduler's scratch folder to its filters");
    }

    // The only Listen line is the socket, so no network port is opened. No authentication is asked
    // for, which lets lpadmin add the queue below without a password prompt.
    const QString cupsdConf =
        QStringLiteral(
            "Listen %1\n"
            "LogLevel info\n"
            "WebInterface No\n"
            "Browsing No\n"
            "DefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
            "  </Limit>\n</Policy>\n")
            .arg(socketPath());
    // Everything the scheduler writes stays in the folder: spool, logs, state, cache, printcap.
    const QString filesConf = QStringLiteral(
                                  "ServerRoot %1\nRequestRoot %2\nCacheDir %3\nStateDir %4\n"
                                  "TempDir %5\nErrorLog %6/error_log\nAccessLog %6/access_log\n"
                                  "PageLog %6/page_log\nPrintcap %4/printcap\nSystemGroup root\n")
                                  .arg(path("root"), path("spool"), path("cache"), path("state"),
                                       path("tmp"), path("log"));
    // Out and AnonDirName name the same folder, so a job that cups-pdf treats as anonymous also
    // lands where pdfs() looks.
    const QString pdfConf =
        QStringLiteral("Out %1\nAnonDirName %1\nSpool %2\nLog %3\nGrp root\nUserUMask 0022\n")
            .arg(outputDir(), path("pdfspool"), path("log"));
    backendConfig_ = QStringLiteral("%1/cups-pdf-%2.conf").arg(kBackendConfigDir, queue_);
    if (!writeFile(path("cupsd.conf"), cupsdConf) ||
        !writeFile(path("cups-files.conf"), filesConf)) {
        return QStringLiteral("cannot write the scheduler's configuration");
    }
    if (!writeFile(backendConfig_, pdfConf)) {
        backendConfig_.clear();
        return QStringLiteral("cannot write the cups-pdf settings into %1").arg(kBackendConfigDir);
    }

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so the child process is the daemon itself. If it
    // forked away, state() and terminate() would refer to a process that had already ended.
    cupsd_.start(QStringLiteral("cupsd"),
                 {"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")});
    // This only tells that the program was launched; whether it listens on the socket yet is what
    // the loop below finds out.
    if (!cupsd_.waitForStarted(10000)) {
        return QStringLiteral("cupsd does not start: %1").arg(cupsd_.errorString());
    }
    bool ok = false;
    QString output;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        output = run(QStringLiteral("lpstat"), {"-r"}, &ok);
        if (ok && output.contains(QStringLiteral("is running"))) {
            break;
        }
        // A daemon that has ended, for instance over its configuration, will not answer later, so
        // its output and log are returned without sitting out the 20 s.
        if (cupsd_.state() != QProcess::Running) {
            return QStringLiteral("cupsd ended at once: %1 %2")
                .arg(QString::fromLocal8Bit(cupsd_.readAll()), errorLog());
        }
        QThread::msleep(100);
    }
    if (!ok) {
        return QStringLiteral("cupsd does not answer on %1: %2").arg(socketPath(), output);
    }

    // The cups-pdf queue turns Qt's PDF into PostScript for the backend; Cairo's PostScript
    // keeps the text extractable, where Ghostscript's own would turn it into glyph pictures.
    const QList<QStringList> setup = {
        {"lpadmin", "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", kPpd, "-o",
         "pdftops-renderer-default=pdftocairo"},
        {"lpadmin", "-d", queue_},
        {"lpoptions", "-d", queue_},
    };
    // The order matters: the queue must exist before it can be made the default. The first word of
    // each row is the program, the rest its arguments.
    for (const QStringList& command : setup) {
        output = run(command.front(), command.mid(1), &ok);
        if (!ok) {
            return QStringLiteral("%1 failed: %2").arg(command.join(' '), output);
        }
    }

    // The Qt client of this process: libcups reads these when it first connects. HOME holds
    // the lpoptions file naming the queue as the user's default too, so the user's own
    // settings cannot point elsewhere.
    qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
    qputenv("HOME", dir_->path().toLocal8Bit());
    // libcups prefers these two variables to the default in the lpoptions file, so a value from
    // the caller's shell would name some other queue.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    return {};
}

// May be called again: the second call finds no process and an empty backendConfig_. The folder
// stays until the object goes, so pdfs() and errorLog() still work afterwards.
void CupsScheduler::stop() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    if (!backendConfig_.isEmpty()) {
        QFile::remove(backendConfig_);
        backendConfig_.clear();
    }
}

QStringList CupsScheduler::pdfs() const {
    QStringList found;
    QDirIterator it(outputDir(), {QStringLiteral("*.pdf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << it.next();
    }
    return found;
}

// Take known from pdfs() before printing, or the new PDF may already be in it. The time limit is
// tested only between rounds, and a client program may take up to 30 s, so the call can last
// longer than timeoutMs.
QString CupsScheduler::waitForNewPdf(const QStringList& known, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // The job is done when the scheduler holds no job that has not completed.
        bool ok = false;
        const QString pending = run(QStringLiteral("lpstat"), {"-o", queue_}, &ok);
        // The list is also empty before the job has arrived; then no new PDF turns up and the loop
        // goes on.
        if (ok && pending.trimmed().isEmpty()) {
            for (const QString& pdf : pdfs()) {
                if (known.contains(pdf)) {
                    continue;
                }
                // Used only for its exit code: a file pdfinfo cannot parse, such as one half
                // written, is left for the next round.
                run(QStringLiteral("pdfinfo"), {pdf}, &ok);
                if (ok) {
                    return pdf;
                }
            }
        }
        QThread::msleep(200);
    }
    return {};
}

QString CupsScheduler::errorLog() const {
    QFile log(path("log/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

}  // namespace strativa::test
