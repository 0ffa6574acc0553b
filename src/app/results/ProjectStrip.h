// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <string>
#include <vector>

#include "engine/workspace/Workspace.h"

class QLineEdit;

namespace strativa {

// The framed strip of project information beneath the charts of the three result screens:
// six captioned read-only boxes in two rows. Upper row "Project/Number:" TxtProjNum,
// "Project Title:" TxtTitle, "Date/Time:" TxtDate; lower row "Cone No:" TxtConeNo,
// "Location/No:" TxtLocationNo, "GWT:" TxtGWT. The captions are the labels Label_0 to
// Label_5 in that order. The boxes only display what the screen puts in them.
class ProjectStrip : public QFrame {
    Q_OBJECT

  public:
    explicit ProjectStrip(QWidget* parent);

    // Fills the six boxes from the workspace's project texts.
    void show(const Workspace& ws);

    // Shows what a method used beyond the readings ("GWT 1.2 m (from file)", "a = 0.8
    // (assumed)") in the lower row's last box, captioned "Used:", in place of the GWT text: the
    // water table line names the depth the method took and where it came from.
    void showUsed(const std::vector<std::string>& lines);

    // Puts a workspace text (UTF-8) into one of the boxes, showing its beginning.
    static void setBox(QLineEdit* box, const std::string& text);

    QLineEdit* TxtProjNum;
    QLineEdit* TxtTitle;
    QLineEdit* TxtDate;
    QLineEdit* TxtConeNo;
    QLineEdit* TxtLocationNo;
    QLineEdit* TxtGWT;
};

}  // namespace strativa
