// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/Toolbar.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

// The icons live in a resource of the static UI library, which the linker keeps only when
// something refers to it.
static void initIcons() {
    Q_INIT_RESOURCE(icons);
}

// The property holding a button's icon resource path until its icon is loaded.
static const char* const kIconPath = "iconPath";

namespace strativa {

Toolbar::Toolbar(QWidget* parent, const std::vector<ToolbarButton>& buttons) : QToolBar(parent) {
    initIcons();
    QPixmap blank(24, 24);
    blank.fill(Qt::transparent);
    blankIcon_ = QIcon(blank);
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const ToolbarButton& definition : buttons) {
        addButton(definition);
    }
}

QToolButton* Toolbar::addButton(const ToolbarButton& definition, bool checkable) {
    auto* button = new QToolButton(this);
    button->setObjectName(definition.key);
    button->setProperty("key", definition.key);
    // The stored captions keep their trailing blanks: they give the buttons their width.
    button->setText(definition.caption);
    button->setToolTip(definition.tooltip);
    button->setProperty(kIconPath, definition.icon);
    button->setIcon(iconsLoaded_ ? QIcon(definition.icon) : blankIcon_);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    // Every button is reached with Tab and pressed with Space.
    button->setFocusPolicy(Qt::StrongFocus);
    if (!definition.menu.empty()) {
        // Choosing an entry closes the menu and reports the entry's key as a click; the
        // screen decides whether the key does anything.
        auto* menu = new QMenu(button);
        for (const ToolMenuEntry& entry : definition.menu) {
            // A menu reads "&" as a mnemonic mark; the captions mean the character itself.
            QAction* action = menu->addAction(QString(entry.caption).replace('&', "&&"));
            action->setObjectName(entry.key);
            action->setData(entry.key);
            const QString entryKey = entry.key;
            connect(action, &QAction::triggered, this,
                    [this, entryKey] { emit buttonClicked(entryKey); });
        }
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    const QString key = definition.key;
    connect(button, &QToolButton::clicked, this, [this, key] { emit buttonClicked(key); });
    addWidget(button);
    return button;
}

QToolButton* Toolbar::button(const QString& key) const {
    for (QToolButton* candidate : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (candidate->property("key").toString() == key) {
            return candidate;
        }
    }
    return nullptr;
}

bool Toolbar::event(QEvent* event) {
    // Until then each button holds a blank icon: a button is measured by the toolbar's icon
    // size once it has any icon, so the real icons change no size or layout.
    if (event->type() == QEvent::Show && !iconsLoaded_) {
        loadIcons();
    }
    return QToolBar::event(event);
}

void Toolbar::loadIcons() {
    iconsLoaded_ = true;
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const QString path = button->property(kIconPath).toString();
        if (!path.isEmpty()) {
            button->setIcon(QIcon(path));
        }
    }
}

void Toolbar::click(const QString& key) {
    if (QToolButton* target = button(key)) {
        target->click();
    }
}

}  // namespace strativa
