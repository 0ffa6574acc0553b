#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace strativa {

// Twips: 1440 per inch. The screens are designed in twips at 15 twips per pixel (96 DPI).
inline constexpr int kDesignTwipsPerPixel = 15;
inline constexpr int twipsToPixels(int twips) {
    return twips / kDesignTwipsPerPixel;
}

// Proportional resizing of a form's controls (objectName "ReSize1"). Call capture() once all
// children are placed at their design geometry; from then on every resize of the form
// scales each direct child's geometry in proportion to the form's design client size.
// Settings 3 and 4 are the two sizes a screen gives the resizer when it loads; they are
// recorded for tests and are the smallest client size (in twips) that the form is scaled to.
class Resizer : public QObject {
    Q_OBJECT

  public:
    Resizer(QWidget* form, QSize designClientPixels);

    void capture();
    void setSetting3(double value) { setting3_ = value; }
    void setSetting4(double value) { setting4_ = value; }
    double setting3() const { return setting3_; }
    double setting4() const { return setting4_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rescale();

    QWidget* form_;
    QSize design_;
    QHash<QWidget*, QRect> geometry_;
    double setting3_ = 0.0;
    double setting4_ = 0.0;
};

}  // namespace strativa
