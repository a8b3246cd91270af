#pragma once

// The board as the player sees it: the cell pictures with their normal or highlighted
// tiles, the unit pictures with their strength markers, the done markers, the side pointers,
// explosion frames and the cell cursor. It draws what it is told and reports presses and
// mouse moves by cell or unit id; it knows no rule.

#include <QPixmap>
#include <QWidget>
#include <array>

#include "actions/gui/board_geometry.h"
#include "core/gui/pictures.h"
#include "core/target_rings.h"

class QPainter;

namespace vorq {

class BoardWidget : public QWidget {
  Q_OBJECT

 public:
  BoardWidget(const Pictures& pictures, const BoardGeometry& geometry, QWidget* parent = nullptr);

  // The board's designed geometry; it is shown at Scale() times that size.
  const BoardGeometry& Geometry() const { return m_geo; }

  // The zoom of the board (core/board_zoom.h): the widget takes the zoomed size and draws every
  // picture from a set made for the scale (and the screen's pixel ratio), not stretched.
  void SetScale(double scale);
  double Scale() const { return m_scale; }
  // A rectangle of the design as the widget shows it, and a widget point in design terms.
  QRect Shown(const QRect& design) const;
  QPoint Design(QPoint shown) const;

  // --- what the board shows ---
  void SetTile(int cell, int code, bool highlighted);
  void PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                 bool showMarker);
  void MoveUnit(int id, int cell, bool visible);
  void ShowUnit(int id, bool visible);
  void SetMarker(int id, int strength, bool visible);
  void DiscardUnit(int id);
  void ShowExplosion(int id, int frame);
  void PlaceDone(int n, int cell, bool visible);
  void ShowDone(int n, bool visible);
  void DiscardDone();
  void ShowPointer(int side, int cell, bool visible);
  void SetCursorSide(int side);
  void ShowCursorAt(int cell);
  void HideCursor();
  // The cells in reach of enemy fire (敵の攻撃範囲): a red hatched band over their tiles, which
  // no tile's own colour can be taken for.
  void SetDanger(const CellSet& cells);
  // How highlighted cells look: kAreaStandard (the tile under a light veil, the area's outline,
  // a target mark on an enemy in reach) or kAreaClassic (the inverted tile).
  void SetAreaLook(int look);
  int AreaLook() const { return m_areaLook; }
  // A computer's unit on its way: its picture and marker drawn with their top left corner at
  // `at` instead of on its cell, ringed while it is marked as the one about to move. One unit
  // at a time; EndGlide puts it back on its cell.
  void SetGlide(int id, QPoint at, bool ringed);
  void EndGlide();
  int GlideId() const { return m_glide.Id; }
  QPoint GlidePos() const { return m_glide.Pos; }
  bool GlideRinged() const { return m_glide.Ringed; }
  // A tile as a highlighted cell shows it in the standard look (for the side panel's square).
  static QPixmap StandardLit(const QPixmap& tile);

  // --- what it shows now (for the window and for tests) ---
  struct UnitPicture {
    bool Exists = false;
    bool Shown = false;
    int Side = 0;
    int Type = 0;
    int Cell = 0;
    int Z = 0;
    int Explosion = -1;  // frame shown instead of the unit, -1 none
    int Strength = 10;
    bool MarkerShown = false;
  };
  const CellSet& Danger() const { return m_danger; }
  int TileCode(int cell) const { return m_tiles[static_cast<size_t>(cell)].Code; }
  bool TileHighlighted(int cell) const { return m_tiles[static_cast<size_t>(cell)].Lit; }
  const UnitPicture& Unit(int id) const { return m_units[Slot(id)]; }
  bool CursorShown() const { return m_cursor.Shown; }
  int CursorCell() const { return m_cursor.Cell; }
  bool DoneShown(int n) const;
  int DoneCell(int n) const;
  // The unit whose picture is frontmost at a point of the widget, 0 if none.
  int UnitAt(QPoint p) const;
  // The cell at a point of the widget, -1 over the background.
  int CellAt(QPoint p) const;
  // Centre of a cell as the widget shows it, for clicks.
  QPoint CellCentre(int cell) const { return Shown(m_geo.CellRect(cell)).center(); }

 signals:
  void CellPressed(int cell, Qt::MouseButton button);
  void UnitPressed(int id, Qt::MouseButton button);
  // Mouse over a unit (id), a cell (id 0, cell) or the background (both -1).
  void Hovered(int id, int cell);
  void KeyPressed(QKeyEvent* event);
  // Tiles or pictures changed: the board the person sees may be another one.
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct TileState {
    int Code = 0;
    bool Lit = false;
  };
  struct DoneMarker {
    int Cell = 0;
    bool Shown = false;
  };
  static size_t Slot(int id) { return id > 0 && id < 200 ? static_cast<size_t>(id) : 0; }
  void Raise(int id);
  void RepaintCell(int cell);
  bool LitAt(QPoint p) const;
  void DrawAreaEdges(QPainter& g, const QRect& dirty) const;
  QRect SpriteRectOf(int id, const UnitPicture& u) const;
  void RepaintGlide();
  void UpdateDesign(const QRect& design);
  void MakeShownPictures();

  // The board's pictures as drawn at the present scale (the designed ones at 1).
  struct ShownPictures {
    std::array<QPixmap, 12> Tiles, Lit;
    std::array<std::array<QPixmap, 7>, 2> Units;
    std::array<QPixmap, 11> Numbers;
    std::array<QPixmap, 4> Explosions;
    std::array<QPixmap, 2> Pointers;
    QPixmap Done;
    double Ratio = 0;  // the pixel ratio they were made for
  };

  const Pictures& m_pics;
  BoardGeometry m_geo;
  double m_scale = 1.0;
  ShownPictures m_shown;
  std::array<TileState, 301> m_tiles{};
  std::array<UnitPicture, 200> m_units{};
  std::array<DoneMarker, 101> m_done{};
  int m_nextZ = 1;
  int m_areaLook = 0;
  CellSet m_danger;
  // A side's pointer picture on a cell: the side pointer of the turn-start resupply, and the
  // cell cursor (whose side also says which side's units the standard look marks as targets).
  struct SideMark {
    int Side = 0;
    int Cell = 0;
    bool Shown = false;
  };
  SideMark m_pointer;
  SideMark m_cursor;
  // The computer's unit on its way, 0 none.
  struct Glide {
    int Id = 0;
    QPoint Pos;
    bool Ringed = false;
  };
  Glide m_glide;
};

}  // namespace vorq
