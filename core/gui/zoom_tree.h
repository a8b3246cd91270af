#pragma once

// Windows laid out by hand at a designed size and shown at a zoom (core/board_zoom.h): every
// child keeps its designed place, font size and style-sheet lengths and is shown at them times
// the scale. The first zoom of a tree takes what it finds as the design; a child placed later
// is placed in design terms through SetDesignGeometry and SetDesignFontSize.

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <functional>

class QLabel;
class QWidget;

namespace vorq {

// Zooms the children of root (all the way down) to the scale, and remembers the scale for
// the tree. A child marked with KeepOwnZoom is left to zoom itself, with its own children.
void ZoomChildren(QWidget* root, double scale);
// The scale root's tree was last zoomed to (1 before the first zoom).
double ZoomOf(const QWidget* root);
// The scale of the nearest zoomed tree a widget belongs to.
double ZoomAbove(const QWidget* widget);
void KeepOwnZoom(QWidget* widget);
// A label showing a picture of its own size: zoomed, the picture fills the zoomed label.
void ZoomPicture(QLabel* label);
// A label whose picture is drawn anew for every zoom of its tree, and once now: `draw` gives
// it for a ratio of device pixels per design pixel (the zoom times the screen's pixel ratio),
// and the label shows it pixel for pixel at the zoomed size.
void ZoomPicture(QLabel* label, std::function<QPixmap(double ratio)> draw);

// A picture drawn for a ratio once and shown by many labels, drawn again for another ratio.
class SharedPicture {
 public:
  explicit SharedPicture(std::function<QPixmap(double ratio)> draw) : m_draw(std::move(draw)) {}
  QPixmap operator()(double ratio) {
    if (ratio != m_ratio) {
      m_picture = m_draw(ratio);
      m_ratio = ratio;
    }
    return m_picture;
  }

 private:
  std::function<QPixmap(double ratio)> m_draw;
  double m_ratio = 0;
  QPixmap m_picture;
};

// A place or a font size given in design terms, shown at the tree's zoom.
void SetDesignGeometry(QWidget* widget, const QRect& design);
void MoveDesign(QWidget* widget, QPoint designTopLeft);
void SetDesignFontSize(QWidget* widget, int pixelSize);
QRect DesignGeometry(const QWidget* widget);

// Marks a window as shown at a scale without zooming its children (the board window, whose
// client area zooms itself); the screens in front of it ask ZoomOf.
void MarkZoom(QWidget* window, double scale);

// A whole window laid out by hand: its size and its children at the scale, at most what fits
// the room (a valid size) and at least the design.
void ZoomWindow(QWidget* window, double scale, QSize room = QSize());

}  // namespace vorq
