#pragma once

// Where everything of the board window stands at its designed size, for a given Tumeru
// (pixels taken off the 32-pixel tile). Cell 0 is at the bottom right, columns grow to the
// left and rows upwards, odd columns sit half a tile higher; the board's top-left corner is
// always at (4, 4). The zoom of the window (core/board_zoom.h) multiplies all of it.

namespace vorq {

struct BoardLayout {
  // The side panel's designed width; it does not change with the tile size.
  static constexpr int kPanelWidth = 136;

  explicit constexpr BoardLayout(int tumeru = 0)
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
  constexpr int CellLeft(int cell) const {
    if (cell < 0 || cell >= 300) return Cell0Left;
    return Cell0Left - Tile * (cell % 20);
  }
  constexpr int CellTop(int cell) const {
    if (cell < 0 || cell >= 300) return Cell0Top + Tile + 8;
    // Half a tile for odd columns; with an odd tile size the half pixel goes up, so the
    // top row still starts at 4.
    const int half = (cell % 2) * (Tile / 2);
    return Cell0Top - Tile * (cell / 20) - half;
  }

  // The cell whose tile holds the point, or -1 over the background.
  constexpr int CellAt(int x, int y) const {
    if (Tile < 1 || x < 0 || y < 0) return -1;
    const int column = (Cell0Left + Tile - 1 - x) / Tile;
    if (x > Cell0Left + Tile - 1 || column < 0 || column >= 20) return -1;
    const int half = (column % 2) * (Tile / 2);
    const int fromBottom = Cell0Top + Tile - 1 - half - y;
    if (fromBottom < 0) return -1;
    const int row = fromBottom / Tile;
    return row < 15 ? column + 20 * row : -1;
  }

  constexpr int PanelLeft() const { return Cell0Left + Tile + 4; }
  // The client area: as wide as the panel's right edge, as high as cell 0's bottom + 4.
  constexpr int ClientWidth() const { return PanelLeft() + kPanelWidth; }
  constexpr int ClientHeight() const { return Cell0Top + Tile + 4; }
};

}  // namespace vorq
