// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/Resizer.h"

#include <QEvent>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace strativa {

Resizer::Resizer(QWidget* form, QSize designClientPixels)
    : QObject(form), form_(form), design_(designClientPixels) {
    form_->installEventFilter(this);
}

void Resizer::capture() {
    geometry_.clear();
    for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
            geometry_.insert(child, child->geometry());
        }
    }
}

bool Resizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ && event->type() == QEvent::Resize) {
        rescale();
    }
    return QObject::eventFilter(watched, event);
}

void Resizer::rescale() {
    if (design_.width() <= 0 || design_.height() <= 0) {
        return;
    }
    // Below the smallest size the screen gave (settings 3 and 4, in twips) the controls keep
    // that size and the form clips them, so they never shrink into unreadable slivers.
    const double width =
        std::max<double>(form_->width(), minimumWidthTwips_ / kDesignTwipsPerPixel);
    const double height =
        std::max<double>(form_->height(), minimumHeightTwips_ / kDesignTwipsPerPixel);
    const double sx = width / design_.width();
    const double sy = height / design_.height();
    // Edges are scaled, not sizes, so controls that touch at design time still touch.
    const auto scaled = [](int edge, double factor) {
        return static_cast<int>(std::lround(edge * factor));
    };
    // Only children still on the form: one deleted since capture() is skipped unread.
    for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto found = geometry_.constFind(child);
        if (found == geometry_.cend()) {
            continue;
        }
        const QRect& design = found.value();
        const int left = scaled(design.left(), sx);
        const int top = scaled(design.top(), sy);
        const int right = scaled(design.left() + design.width(), sx);
        int bottom = scaled(design.top() + design.height(), sy);
        if (qobject_cast<QToolBar*>(child) != nullptr) {
            // A toolbar spans the width but keeps the height of its buttons.
            bottom = top + design.height();
        }
        child->setGeometry(left, top, right - left, bottom - top);
    }
}

}  // namespace strativa
