#pragma once

// Where everything of the board window stands, for a given Tumeru (pixels taken off the
// 32-pixel tile). Cell 0 is at the bottom right, columns grow to the left and rows upwards,
// odd columns sit half a tile higher; the board's top-left corner is always at (4, 4).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vorq {

struct BoardGeometry {
  // The side panel's designed width; it does not change with the tile size.
  static constexpr int kPanelWidth = 136;

  explicit BoardGeometry(int tumeru = 0)
      : Tumeru(tumeru),
        Tile(32 - tumeru),
        Sprite(tumeru > 0 ? 33 - tumeru : 32 - tumeru),
        Cell0Left(612 - 19 * tumeru),
        Cell0Top((32 - tumeru) / 2 - 14 * tumeru + 452) {}

  int Tumeru;
  int Tile;    // T
  int Sprite;  // unit pictures, markers, cursor and pointers: T, or T + 1 when Tumeru > 0
  int Cell0Left;
  int Cell0Top;

  // Top-left corner of a cell's picture; cell 300 (the no-cell value) lies hidden below.
  QPoint CellPos(int cell) const {
    if (cell < 0 || cell >= 300) return {Cell0Left, Cell0Top + Tile + 8};
    // Half a tile for odd columns; with an odd tile size the half pixel goes up, so the
    // top row still starts at 4.
    const int half = (cell % 2) * (Tile / 2);
    return {Cell0Left - Tile * (cell % 20), Cell0Top - Tile * (cell / 20) - half};
  }
  QRect CellRect(int cell) const { return {CellPos(cell), QSize(Tile, Tile)}; }
  QRect SpriteRect(int cell) const { return {CellPos(cell), QSize(Sprite, Sprite)}; }

  // The cell whose tile holds the point, or -1 over the background.
  int CellAt(QPoint p) const {
    for (int c = 0; c < 300; ++c) {
      if (CellRect(c).contains(p)) return c;
    }
    return -1;
  }

  int PanelLeft() const { return Cell0Left + Tile + 4; }
  // The client area: as wide as the panel's right edge, as high as cell 0's bottom + 4.
  QSize ClientSize() const { return {PanelLeft() + kPanelWidth, Cell0Top + Tile + 4}; }
  // The part of the client area that belongs to the board.
  QRect BoardRect() const { return {0, 0, PanelLeft(), ClientSize().height()}; }
};

}  // namespace vorq
