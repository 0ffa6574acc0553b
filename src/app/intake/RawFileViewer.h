// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <string>

#include "app/shell/AppContext.h"

class QPlainTextEdit;

namespace strativa {

// The raw data file viewer: the text of the file named by DataFileName, read once when the
// viewer is created, in a read-only box. It changes nothing in the workspace.
class RawFileViewer : public QWidget {
    Q_OBJECT

  public:
    explicit RawFileViewer(AppContext& context);

    // False when the file could not be read; the user has been told and the viewer is not
    // to be shown.
    bool loaded() const { return hasFile_; }

  private:
    bool readFile(const std::string& path);

    AppContext& context_;
    QPlainTextEdit* text_ = nullptr;
    bool hasFile_ = false;
};

}  // namespace strativa
