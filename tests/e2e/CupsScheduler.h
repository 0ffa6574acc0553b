// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace strativa::test {

// A CUPS scheduler of the test's own: its configuration, spool, logs and socket in a temporary
// folder, one cups-pdf queue as its default printer, and the Qt client of this process pointed
// at it through CUPS_SERVER. The queue writes every job as a PDF into outputDir().
//
// The cups-pdf backend reads its settings from /etc/cups/cups-pdf-<queue>.conf, a place it
// does not let be changed; the scheduler writes a file of that name for its own queue only
// (the name holds the process id, so it never meets a file of the system's) and removes it
// when it stops. cups-pdf runs only as root; without root the scheduler does not start.
class CupsScheduler {
  public:
    CupsScheduler();
    ~CupsScheduler();
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    // Starts the scheduler and adds the default queue. Returns why it could not, or an empty
    // text when it runs.
    QString start();

    // Stops the scheduler; its socket goes away, so no printer is reachable any more.
    void stop();

    bool running() const;
    QString queue() const { return queue_; }
    QString socketPath() const;
    QString outputDir() const;

    // Waits until the queue has written a PDF that is not among `known` and can be read
    // whole; returns its path, or an empty text after `timeoutMs`.
    QString waitForNewPdf(const QStringList& known, int timeoutMs = 60000);

    // The PDFs the queue has written so far.
    QStringList pdfs() const;

    // The scheduler's error log, for the message of a failing test.
    QString errorLog() const;

  private:
    QString path(const QString& name) const;
    QString run(const QString& program, const QStringList& arguments, bool* ok) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString queue_;
    QString backendConfig_;
    QProcess cupsd_;
};

}  // namespace strativa::test
