// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/shell/Desktop.h"

class QFileDialog;

namespace strativa {

// The desktop seam on the real Qt desktop: QMessageBox, the application-wide override
// cursor, Qt's own file dialog, QDialog::exec and the system's default printer.
class QtDesktop : public Desktop {
  public:
    void showMessage(QWidget* parent, Message::Icon icon, const QString& title,
                     const QString& text) override;
    void setWaitCursor() override;
    void restoreCursor() override;
    std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter) override;
    std::optional<QStringList> chooseOpenFiles(QWidget* parent, const QString& filter) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& caption) override;
    void runInBackground(QWidget* parent, const QString& label, Progress& progress,
                         const std::function<void()>& work) override;
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& caption,
                                          const QString& filter,
                                          const QString& suggestedName) override;
    std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& label,
                                  const QStringList& items, int current) override;
    void runModal(QDialog& dialog) override;
    std::unique_ptr<QPrinter> defaultPrinter() override;
    void quit() override;

  private:
    QString startFolder() const;
    // Runs a file dialog; the chosen file's folder is where the next dialog starts.
    std::optional<QString> runFileDialog(QFileDialog& dialog);
    // The folder the last file dialog ended in, so the next one starts there.
    QString lastFolder_;
};

}  // namespace strativa
