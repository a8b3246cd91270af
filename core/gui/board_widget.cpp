/*
 * Draws the board and turns presses, pointer moves and keys over it into signals. It keeps its own
 * copy of what is shown: tiles, danger cells, unit pictures with strength markers, done markers,
 * the side pointer and the cursor. Each setter changes that copy and schedules a repaint of only
 * the old and new sprite areas. paintEvent then redraws only what meets the dirty rectangle. Unit
 * stacking follows a Z counter that decides both drawing order and which unit a press hits.
 */
#include "core/gui/board_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace vorq {

BoardWidget::BoardWidget(const Pictures& pictures, const BoardGeometry& geometry, QWidget* parent)
    : QWidget(parent), m_pics(pictures), m_geo(geometry) {
  setObjectName("picBoard");
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  const QRect r = m_geo.BoardRect();
  setGeometry(r);
  setFixedSize(r.size());
}

// Uses the sprite rectangle, which is one pixel larger than the tile when Tumeru > 0, so a unit's
// overhang is cleared too.
void BoardWidget::RepaintCell(int cell) {
  update(m_geo.SpriteRect(cell));
}

void BoardWidget::SetTile(int cell, int code, bool highlighted) {
  // Cell 300, the no-cell value, is stored but not repainted, since it lies off the board. An
  // unchanged tile returns early, so there is no repaint and no Changed signal.
  if (cell < 0 || cell > 300) return;
  auto& t = m_tiles[static_cast<size_t>(cell)];
  if (t.Code == code && t.Lit == highlighted) return;
  t.Code = code;
  t.Lit = highlighted;
  if (cell < 300) update(m_geo.CellRect(cell));
  emit Changed();
}

void BoardWidget::SetDanger(const CellSet& cells) {
  // The XOR holds only the cells that gained or lost danger, and only those are repainted.
  if (cells == m_danger) return;
  const CellSet changed = cells ^ m_danger;
  m_danger = cells;
  for (int c = 0; c < kCells; ++c)
    if (changed.test(static_cast<size_t>(c))) update(m_geo.CellRect(c));
}

void BoardWidget::Raise(int id) {
  // Each raise takes the next value of a growing counter, so the unit raised last is drawn on top
  // and wins hit tests on shared pixels.
  m_units[Slot(id)].Z = m_nextZ++;
}

void BoardWidget::PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                            bool showMarker) {
  // Ids whose Slot is 0 are ignored here and in the unit methods below. The old cell is repainted
  // first so that a re-created unit leaves nothing behind.
  if (Slot(id) == 0) return;
  auto& u = m_units[Slot(id)];
  if (u.Exists) RepaintCell(u.Cell);
  u.Exists = true;
  u.Side = side;
  u.Type = type;
  u.Cell = cell;
  u.Strength = strength;
  u.Shown = showPicture;
  u.MarkerShown = showMarker;
  u.Explosion = -1;
  Raise(id);
  RepaintCell(cell);
  emit Changed();
}

void BoardWidget::MoveUnit(int id, int cell, bool visible) {
  if (Slot(id) == 0) return;
  auto& u = m_units[Slot(id)];
  RepaintCell(u.Cell);
  u.Cell = cell;
  // The marker follows the picture's visibility, and any explosion frame is cleared.
  u.Shown = visible;
  u.MarkerShown = visible;
  u.Explosion = -1;
  Raise(id);
  RepaintCell(cell);
  emit Changed();
}

void BoardWidget::ShowUnit(int id, bool visible) {
  if (Slot(id) == 0) return;
  auto& u = m_units[Slot(id)];
  u.Shown = visible;
  if (visible) u.Explosion = -1;
  RepaintCell(u.Cell);
  emit Changed();
}

void BoardWidget::SetMarker(int id, int strength, bool visible) {
  if (Slot(id) == 0) return;
  auto& u = m_units[Slot(id)];
  u.Strength = strength;
  u.MarkerShown = visible;
  RepaintCell(u.Cell);
}

void BoardWidget::DiscardUnit(int id) {
  if (Slot(id) == 0) return;
  auto& u = m_units[Slot(id)];
  if (u.Exists) RepaintCell(u.Cell);
  u = UnitPicture{};
  emit Changed();
}

void BoardWidget::ShowExplosion(int id, int frame) {
  if (Slot(id) == 0) return;
  auto& u = m_units[Slot(id)];
  u.Explosion = frame;
  u.Shown = true;
  RepaintCell(u.Cell);
  // The frames follow each other within one pause; draw this one now.
  repaint(m_geo.SpriteRect(u.Cell));
}

void BoardWidget::PlaceDone(int n, int cell, bool visible) {
  // Markers are indexed 1..100, so slot 0 is never used. The marker's previous cell is repainted
  // before it moves.
  if (n < 1 || n > 100) return;
  auto& d = m_done[static_cast<size_t>(n)];
  RepaintCell(d.Cell);
  d.Cell = cell;
  d.Shown = visible;
  RepaintCell(cell);
}

void BoardWidget::ShowDone(int n, bool visible) {
  if (n < 1 || n > 100) return;
  auto& d = m_done[static_cast<size_t>(n)];
  d.Shown = visible;
  RepaintCell(d.Cell);
}

void BoardWidget::DiscardDone() {
  for (auto& d : m_done) d = DoneMarker{};
  update();
}

bool BoardWidget::DoneShown(int n) const {
  return n >= 1 && n <= 100 && m_done[static_cast<size_t>(n)].Shown;
}

int BoardWidget::DoneCell(int n) const {
  return n >= 1 && n <= 100 ? m_done[static_cast<size_t>(n)].Cell : 0;
}

void BoardWidget::ShowPointer(int side, int cell, bool visible) {
  RepaintCell(m_pointerCell);
  m_pointerSide = side;
  m_pointerCell = cell;
  m_pointerShown = visible;
  RepaintCell(cell);
}

void BoardWidget::SetCursorSide(int side) {
  m_cursorSide = side;
  RepaintCell(m_cursorCell);
}

void BoardWidget::ShowCursorAt(int cell) {
  // An off-board cell, including the no-cell value 300, leaves the cursor where and as it was.
  if (cell < 0 || cell >= 300) return;
  RepaintCell(m_cursorCell);
  m_cursorCell = cell;
  m_cursorShown = true;
  RepaintCell(cell);
}

void BoardWidget::HideCursor() {
  if (!m_cursorShown) return;
  m_cursorShown = false;
  RepaintCell(m_cursorCell);
}

int BoardWidget::UnitAt(QPoint p) const {
  // Returns the id of the visible, non-exploding unit with the highest Z whose sprite contains the
  // point, or 0 when there is none. Example: units 4 (Z 9) and 7 (Z 5) on one cell give 4.
  int best = 0, bestZ = -1;
  for (int id = 1; id < 200; ++id) {
    const auto& u = m_units[static_cast<size_t>(id)];
    if (!u.Exists || !u.Shown || u.Explosion >= 0) continue;
    if (u.Z > bestZ && m_geo.SpriteRect(u.Cell).contains(p)) {
      best = id;
      bestZ = u.Z;
    }
  }
  return best;
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter g(this);
  const QRect dirty = event->rect();
  // Tiles and the danger veil come first, and only for cells that meet the dirty rectangle;
  // everything after them is drawn on top.
  for (int c = 0; c < 300; ++c) {
    const QRect r = m_geo.CellRect(c);
    if (!r.intersects(dirty)) continue;
    const auto& t = m_tiles[static_cast<size_t>(c)];
    g.drawPixmap(r.topLeft(), m_pics.Tile(t.Code, t.Lit));
    // Danger is a red veil over the tile, with a darker rim so neighbouring cells part; the
    // units stand on top of it.
    if (m_danger.test(static_cast<size_t>(c))) {
      g.fillRect(r, QColor(255, 30, 0, 95));
      g.setPen(QColor(170, 0, 0, 170));
      g.drawRect(r.adjusted(0, 0, -1, -1));
    }
  }
  // Units in the order they were brought to the front, each with its strength marker.
  std::vector<int> order;
  for (int id = 1; id < 200; ++id) {
    const auto& u = m_units[static_cast<size_t>(id)];
    if (u.Exists && (u.Shown || u.MarkerShown)) order.push_back(id);
  }
  std::sort(order.begin(), order.end(), [this](int a, int b) {
    return m_units[static_cast<size_t>(a)].Z < m_units[static_cast<size_t>(b)].Z;
  });
  for (int id : order) {
    const auto& u = m_units[static_cast<size_t>(id)];
    const QRect r = m_geo.SpriteRect(u.Cell);
    if (!r.intersects(dirty)) continue;
    if (u.Shown) {
      g.drawPixmap(r.topLeft(),
                   u.Explosion >= 0 ? m_pics.Explosion(u.Explosion) : m_pics.Unit(u.Side, u.Type));
    }
    if (u.MarkerShown && u.Explosion < 0 && u.Strength >= 1 && u.Strength <= 10) {
      g.drawPixmap(r.topLeft(), m_pics.Number(u.Strength));
    }
  }
  // Done markers, the side pointer and the cursor go over all units without a dirty-rectangle
  // test; the painter clips them to the area being repainted.
  for (int n = 1; n <= 100; ++n) {
    const auto& d = m_done[static_cast<size_t>(n)];
    if (d.Shown) g.drawPixmap(m_geo.CellPos(d.Cell), m_pics.Done());
  }
  if (m_pointerShown) g.drawPixmap(m_geo.CellPos(m_pointerCell), m_pics.Pointer(m_pointerSide));
  if (m_cursorShown) g.drawPixmap(m_geo.CellPos(m_cursorCell), m_pics.Pointer(m_cursorSide));
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton b = event->button();
  if (b != Qt::LeftButton && b != Qt::RightButton) return;
  const QPoint p = event->position().toPoint();
  // A unit takes the press before the cell under it. A press over the background emits nothing.
  if (const int id = UnitAt(p)) {
    emit UnitPressed(id, b);
  } else if (const int cell = CellAt(p); cell >= 0) {
    emit CellPressed(cell, b);
  }
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Hovered gets (id, -1) over a unit, (0, cell) over a bare cell, and (-1, -1) over the
  // background, the same as on leaving the widget.
  if (const int id = UnitAt(p)) {
    emit Hovered(id, -1);
  } else {
    const int cell = CellAt(p);
    emit Hovered(cell >= 0 ? 0 : -1, cell);
  }
}

void BoardWidget::leaveEvent(QEvent* /*event*/) {
  emit Hovered(-1, -1);
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  emit KeyPressed(event);
  event->accept();
}

}  // namespace vorq
