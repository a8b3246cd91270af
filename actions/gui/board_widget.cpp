#include "actions/gui/board_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/board_zoom.h"
#include "core/gui/zoom_tree.h"
#include "core/settings.h"

namespace vorq {

namespace {

// A picture of a set by its number; a number outside the set shows the first.
template <size_t N>
const QPixmap& ShownOf(const std::array<QPixmap, N>& set, int k) {
  return set[k >= 0 && static_cast<size_t>(k) < N ? static_cast<size_t>(k) : 0];
}

}  // namespace

BoardWidget::BoardWidget(const Pictures& pictures, const BoardGeometry& geometry, QWidget* parent)
    : QWidget(parent), m_pics(pictures), m_geo(geometry) {
  setObjectName("picBoard");
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  KeepOwnZoom(this);
  const QRect r = m_geo.BoardRect();
  setGeometry(r);
  setFixedSize(r.size());
  MakeShownPictures();
}

void BoardWidget::SetScale(double scale) {
  if (scale <= 0) return;
  m_scale = scale;
  const QRect r = m_geo.BoardRect();
  setFixedSize(Zoomed(r.width(), scale), Zoomed(r.height(), scale));
  MakeShownPictures();
  update();
}

QRect BoardWidget::Shown(const QRect& design) const {
  const int left = Zoomed(design.left(), m_scale), top = Zoomed(design.top(), m_scale);
  return {left, top, Zoomed(design.left() + design.width(), m_scale) - left,
          Zoomed(design.top() + design.height(), m_scale) - top};
}

QPoint BoardWidget::Design(QPoint shown) const {
  return {Unzoomed(shown.x(), m_scale), Unzoomed(shown.y(), m_scale)};
}

int BoardWidget::CellAt(QPoint p) const {
  const QPoint d = Design(p);
  return m_geo.CellAt(d);
}

void BoardWidget::UpdateDesign(const QRect& design) {
  // One more pixel around: pictures made for a scale may reach a pixel over their place.
  update(Shown(design).adjusted(-1, -1, 1, 1));
}

void BoardWidget::MakeShownPictures() {
  const double ratio = m_scale * devicePixelRatioF();
  m_shown.Ratio = ratio;
  for (int c = 0; c < 12; ++c) {
    m_shown.Tiles[c] = m_pics.TileAt(c, false, ratio);
    // The highlighted tile is the shown tile inverted, as at the designed size; not read again.
    QImage lit = m_shown.Tiles[c].toImage().convertToFormat(QImage::Format_ARGB32);
    lit.invertPixels(QImage::InvertRgb);
    m_shown.Lit[c] = QPixmap::fromImage(lit);
    m_shown.Lit[c].setDevicePixelRatio(m_shown.Tiles[c].devicePixelRatio());
  }
  for (int side = 0; side < 2; ++side) {
    for (int type = 0; type < 7; ++type)
      m_shown.Units[side][type] = m_pics.UnitAt(side, type, ratio);
    m_shown.Pointers[side] = m_pics.PointerAt(side, ratio);
  }
  for (int n = 1; n <= 10; ++n) m_shown.Numbers[n] = m_pics.NumberAt(n, ratio);
  for (int f = 0; f < 4; ++f) m_shown.Explosions[f] = m_pics.ExplosionAt(f, ratio);
  m_shown.Done = m_pics.DoneAt(ratio);
}

void BoardWidget::RepaintCell(int cell) {
  UpdateDesign(m_geo.SpriteRect(cell));
}

void BoardWidget::SetTile(int cell, int code, bool highlighted) {
  if (cell < 0 || cell > 300) return;
  auto& t = m_tiles[static_cast<size_t>(cell)];
  if (t.Code == code && t.Lit == highlighted) return;
  t.Code = code;
  t.Lit = highlighted;
  // The outline of the area runs along the neighbours' edges too.
  const int reach = m_geo.CellRect(0).width();
  if (cell < 300) UpdateDesign(m_geo.CellRect(cell).adjusted(-reach, -reach, reach, reach));
  emit Changed();
}

void BoardWidget::SetDanger(const CellSet& cells) {
  if (cells == m_danger) return;
  const CellSet changed = cells ^ m_danger;
  m_danger = cells;
  for (int c = 0; c < kCells; ++c)
    if (changed.test(static_cast<size_t>(c))) UpdateDesign(m_geo.CellRect(c));
}

void BoardWidget::SetAreaLook(int look) {
  const int l = look == kAreaClassic ? kAreaClassic : kAreaStandard;
  if (l == m_areaLook) return;
  m_areaLook = l;
  update();
}

namespace {

// The move area in the standard look: a light veil over the tile, and a bright outline
// around the area's edge, drawn over the tiles so no neighbour paints over it.
const QColor kAreaVeil(255, 255, 255, 60);
const QColor kAreaEdge(255, 215, 0);
// Enemy fire: a red hatched band along the cell's edge with a red rim. The middle, where a
// city shows whose it is, stays as it was: a neutral city under fire never passes for RED's.
const QColor kDangerRed(225, 0, 0);

void DrawDanger(QPainter& g, const QRect& r) {
  g.save();
  g.setRenderHint(QPainter::Antialiasing, false);
  const int band = std::max(4, r.width() / 6);
  QRegion edge(r);
  edge -= QRegion(r.adjusted(band, band, -band, -band));
  g.setClipRegion(edge);
  g.setPen(QPen(kDangerRed, 1));
  const int step = std::max(3, band - 1);
  for (int k = -r.height(); k < r.width(); k += step) {
    g.drawLine(r.left() + k, r.bottom(), r.left() + k + r.height(), r.top());
  }
  g.setPen(QPen(kDangerRed, 2));
  g.drawRect(r.adjusted(1, 1, -1, -1));
  g.restore();
}

void DrawTargetMark(QPainter& g, const QRect& r) {
  g.save();
  g.setRenderHint(QPainter::Antialiasing, true);
  const QPointF c = QRectF(r).center();
  const double radius = r.width() * 0.42;
  for (const auto& [colour, width] :
       {std::pair{QColor(255, 255, 255), 4.0}, std::pair{QColor(230, 0, 0), 2.0}}) {
    g.setPen(QPen(colour, width));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(c, radius, radius);
    const double in = radius * 0.45, out = radius * 1.15;
    g.drawLine(QPointF(c.x() - out, c.y()), QPointF(c.x() - in, c.y()));
    g.drawLine(QPointF(c.x() + in, c.y()), QPointF(c.x() + out, c.y()));
    g.drawLine(QPointF(c.x(), c.y() - out), QPointF(c.x(), c.y() - in));
    g.drawLine(QPointF(c.x(), c.y() + in), QPointF(c.x(), c.y() + out));
  }
  g.restore();
}

// The unit a computer is about to move: a bright ring round it, seen on every terrain.
void DrawGlideRing(QPainter& g, const QRect& r) {
  g.save();
  g.setRenderHint(QPainter::Antialiasing, true);
  const QPointF c = QRectF(r).center();
  const double radius = r.width() * 0.62;
  g.setBrush(Qt::NoBrush);
  g.setPen(QPen(QColor(0, 0, 0), 5));
  g.drawEllipse(c, radius, radius);
  g.setPen(QPen(QColor(255, 255, 255), 3));
  g.drawEllipse(c, radius, radius);
  g.restore();
}

}  // namespace

QPixmap BoardWidget::StandardLit(const QPixmap& tile) {
  QPixmap p = tile;
  QPainter g(&p);
  g.fillRect(p.rect(), kAreaVeil);
  g.setPen(QPen(kAreaEdge, 2));
  g.drawRect(p.rect().adjusted(1, 1, -1, -1));
  return p;
}

bool BoardWidget::LitAt(QPoint p) const {
  const int c = m_geo.CellAt(p);
  return c >= 0 && c < kCells && m_tiles[static_cast<size_t>(c)].Lit;
}

void BoardWidget::DrawAreaEdges(QPainter& g, const QRect& dirty) const {
  g.save();
  g.setPen(QPen(kAreaEdge, 2, Qt::SolidLine, Qt::FlatCap));
  for (int c = 0; c < kCells; ++c) {
    if (!m_tiles[static_cast<size_t>(c)].Lit) continue;
    const QRect r = m_geo.CellRect(c);
    if (!r.adjusted(-2, -2, 2, 2).intersects(dirty)) continue;
    // Each side, in halves where a column's neighbours are offset by half a cell: an edge
    // where the cell beyond is not in the area.
    const int x0 = r.left(), x1 = r.right() + 1, y0 = r.top(), y1 = r.bottom() + 1;
    const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    const int q1 = y0 + r.height() / 4, q3 = y0 + 3 * r.height() / 4;
    if (!LitAt({xm, y0 - 1})) g.drawLine(x0, y0 + 1, x1, y0 + 1);
    if (!LitAt({xm, y1})) g.drawLine(x0, y1 - 1, x1, y1 - 1);
    if (!LitAt({x0 - 1, q1})) g.drawLine(x0 + 1, y0, x0 + 1, ym);
    if (!LitAt({x0 - 1, q3})) g.drawLine(x0 + 1, ym, x0 + 1, y1);
    if (!LitAt({x1, q1})) g.drawLine(x1 - 1, y0, x1 - 1, ym);
    if (!LitAt({x1, q3})) g.drawLine(x1 - 1, ym, x1 - 1, y1);
  }
  g.restore();
}

QRect BoardWidget::SpriteRectOf(int id, const UnitPicture& u) const {
  if (id != 0 && id == m_glide.Id) return {m_glide.Pos, m_geo.SpriteRect(0).size()};
  return m_geo.SpriteRect(u.Cell);
}

void BoardWidget::RepaintGlide() {
  if (m_glide.Id == 0) return;
  // The ring reaches a little beyond the picture.
  const int m = m_geo.Sprite / 4 + 2;
  UpdateDesign(QRect(m_glide.Pos, m_geo.SpriteRect(0).size()).adjusted(-m, -m, m, m));
}

void BoardWidget::SetGlide(int id, QPoint at, bool ringed) {
  if (Slot(id) == 0) return;
  if (id != m_glide.Id) {
    EndGlide();
    Raise(id);  // it passes over the others
  }
  RepaintGlide();
  m_glide.Id = id;
  m_glide.Pos = at;
  m_glide.Ringed = ringed;
  RepaintCell(m_units[Slot(id)].Cell);
  RepaintGlide();
}

void BoardWidget::EndGlide() {
  if (m_glide.Id == 0) return;
  RepaintGlide();
  RepaintCell(m_units[Slot(m_glide.Id)].Cell);
  m_glide.Id = 0;
  m_glide.Ringed = false;
}

void BoardWidget::Raise(int id) {
  m_units[Slot(id)].Z = m_nextZ++;
}

void BoardWidget::PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                            bool showMarker) {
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
  repaint(Shown(m_geo.SpriteRect(u.Cell)).adjusted(-1, -1, 1, 1));
}

void BoardWidget::PlaceDone(int n, int cell, bool visible) {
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
  RepaintCell(m_pointer.Cell);
  m_pointer.Side = side;
  m_pointer.Cell = cell;
  m_pointer.Shown = visible;
  RepaintCell(cell);
}

void BoardWidget::SetCursorSide(int side) {
  m_cursor.Side = side;
  RepaintCell(m_cursor.Cell);
}

void BoardWidget::ShowCursorAt(int cell) {
  if (cell < 0 || cell >= 300) return;
  RepaintCell(m_cursor.Cell);
  m_cursor.Cell = cell;
  m_cursor.Shown = true;
  RepaintCell(cell);
}

void BoardWidget::HideCursor() {
  if (!m_cursor.Shown) return;
  m_cursor.Shown = false;
  RepaintCell(m_cursor.Cell);
}

int BoardWidget::UnitAt(QPoint shown) const {
  const QPoint p = Design(shown);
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
  // Moved to a screen of another pixel ratio: the pictures are made again for it.
  if (m_shown.Ratio != m_scale * devicePixelRatioF()) MakeShownPictures();
  QPainter g(this);
  // Everything below is drawn in design terms; the pictures are made for the scale, so each
  // lands on whole pixels of its own.
  g.scale(m_scale, m_scale);
  // Shapes drawn at a scale that is not a whole number keep straight edges.
  g.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect shownDirty = event->rect();
  const QRect dirty(Design(shownDirty.topLeft()) - QPoint(1, 1),
                    Design(shownDirty.bottomRight()) + QPoint(1, 1));
  const bool classic = m_areaLook == kAreaClassic;
  for (int c = 0; c < 300; ++c) {
    const QRect r = m_geo.CellRect(c);
    if (!r.intersects(dirty)) continue;
    const auto& t = m_tiles[static_cast<size_t>(c)];
    g.drawPixmap(r.topLeft(), ShownOf(classic && t.Lit ? m_shown.Lit : m_shown.Tiles, t.Code));
    if (!classic && t.Lit) g.fillRect(r, kAreaVeil);
    // The units stand on top of the danger band.
    if (m_danger.test(static_cast<size_t>(c))) DrawDanger(g, r);
  }
  if (!classic) DrawAreaEdges(g, dirty);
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
    const QRect r = SpriteRectOf(id, u);
    if (id == m_glide.Id && m_glide.Ringed) DrawGlideRing(g, r);
    if (!r.intersects(dirty)) continue;
    if (u.Shown) {
      g.drawPixmap(r.topLeft(), u.Explosion >= 0
                                    ? ShownOf(m_shown.Explosions, u.Explosion)
                                    : ShownOf(m_shown.Units[u.Side == 1 ? 1 : 0], u.Type));
    }
    if (u.MarkerShown && u.Explosion < 0 && u.Strength >= 1 && u.Strength <= 10) {
      g.drawPixmap(r.topLeft(), m_shown.Numbers[static_cast<size_t>(u.Strength)]);
    }
  }
  // An enemy on a highlighted cell is one the selected unit can attack.
  if (!classic) {
    for (int id = 1; id < 200; ++id) {
      const auto& u = m_units[static_cast<size_t>(id)];
      if (!u.Exists || !u.Shown || u.Explosion >= 0 || u.Side == m_cursor.Side) continue;
      if (u.Cell < 0 || u.Cell >= kCells || !m_tiles[static_cast<size_t>(u.Cell)].Lit) continue;
      const QRect r = m_geo.CellRect(u.Cell);
      if (r.intersects(dirty)) DrawTargetMark(g, r);
    }
  }
  for (int n = 1; n <= 100; ++n) {
    const auto& d = m_done[static_cast<size_t>(n)];
    if (d.Shown) g.drawPixmap(m_geo.CellPos(d.Cell), m_shown.Done);
  }
  if (m_pointer.Shown) {
    g.drawPixmap(m_geo.CellPos(m_pointer.Cell), m_shown.Pointers[m_pointer.Side == 1 ? 1 : 0]);
  }
  if (m_cursor.Shown) {
    g.drawPixmap(m_geo.CellPos(m_cursor.Cell), m_shown.Pointers[m_cursor.Side == 1 ? 1 : 0]);
  }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton b = event->button();
  if (b != Qt::LeftButton && b != Qt::RightButton) return;
  const QPoint p = event->position().toPoint();
  if (const int id = UnitAt(p)) {
    emit UnitPressed(id, b);
  } else if (const int cell = CellAt(p); cell >= 0) {
    emit CellPressed(cell, b);
  }
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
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
