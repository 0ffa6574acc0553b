// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>
#include <QToolBar>
#include <vector>

class QToolButton;

namespace strativa {

// One entry of a toolbar button's drop-down menu.
struct ToolMenuEntry {
    QString caption;
    QString key;
};

// One toolbar button: caption (stored captions end in blanks that widen the button), string
// key, tooltip (may be empty), icon resource path, optional drop-down entries.
struct ToolbarButton {
    QString caption;
    QString key;
    QString tooltip;
    QString icon;  // e.g. ":/icons/back.svg"
    std::vector<ToolMenuEntry> menu;
};

// The toolbar of a screen (objectName "Toolbar1"). Every button click emits
// buttonClicked(key); the screen's one handler dispatches on the key, case-sensitively, and
// does nothing for a key it does not know. An entry of a drop-down menu emits the entry's
// key; a click on the face of a drop-down button emits that button's key.
// The icons are loaded when the toolbar is first shown (blank until then): a screen that is
// only drawn onto a page never loads them.
class Toolbar : public QToolBar {
    Q_OBJECT

  public:
    Toolbar(QWidget* parent, const std::vector<ToolbarButton>& buttons);

    // Adds a button at the end; a checkable one stays pressed until clicked again.
    QToolButton* addButton(const ToolbarButton& definition, bool checkable = false);

    // The button with `key`, or nullptr.
    QToolButton* button(const QString& key) const;

    // Simulates a click on the button with `key` (tests, keyboard shortcuts).
    void click(const QString& key);

  signals:
    void buttonClicked(const QString& key);

  protected:
    bool event(QEvent* event) override;

  private:
    void loadIcons();

    bool iconsLoaded_ = false;
    QIcon blankIcon_;
};

}  // namespace strativa
