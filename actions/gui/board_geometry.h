#pragma once

// Where everything of the board window stands at its designed size, in Qt's terms; the
// arithmetic is core/board_layout.h.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/board_layout.h"

namespace vorq {

struct BoardGeometry : BoardLayout {
  explicit BoardGeometry(int tumeru = 0) : BoardLayout(tumeru) {}

  QPoint CellPos(int cell) const { return {CellLeft(cell), CellTop(cell)}; }
  QRect CellRect(int cell) const { return {CellPos(cell), QSize(Tile, Tile)}; }
  QRect SpriteRect(int cell) const { return {CellPos(cell), QSize(Sprite, Sprite)}; }

  // The cell whose tile holds the point, or -1 over the background.
  int CellAt(QPoint p) const { return BoardLayout::CellAt(p.x(), p.y()); }

  QSize ClientSize() const { return {ClientWidth(), ClientHeight()}; }
  // The part of the client area that belongs to the board.
  QRect BoardRect() const { return {0, 0, PanelLeft(), ClientHeight()}; }
};

}  // namespace vorq
