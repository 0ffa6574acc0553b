// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace strativa {

// A picture of the penetration cone: the push rod, the friction sleeve and the 60-degree
// conical tip, pointing down, drawn to fit the widget whatever its size.
class ConePicture : public QWidget {
    Q_OBJECT

  public:
    explicit ConePicture(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {90, 220}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace strativa
