#include "editor/map_board.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>

#include "core/board_zoom.h"
#include "editor/terrain_pictures.h"

namespace vorq {

MapBoard::MapBoard(const std::array<int, kCells>& terrain, const TerrainPictures& pictures,
                   QWidget* parent)
    : QWidget(parent), m_terrain(terrain), m_pictures(pictures) {
  setObjectName(QStringLiteral("imgMap"));
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect MapBoard::CellRect(int cell) {
  const int column = cell % kColumns;
  const int row = cell / kColumns;
  const int x = (kColumns - 1 - column) * kCell;
  const int y = (kRows - 1) * kCell + kCell / 2 - row * kCell - (column % 2 ? kCell / 2 : 0);
  return QRect(x, y, kCell, kCell);
}

int MapBoard::CellAt(QPoint p) {
  if (p.x() < 0 || p.x() >= kWidth || p.y() < 0) return -1;
  const int column = kColumns - 1 - p.x() / kCell;
  // Measured from the top of the even columns' top row.
  const int y = p.y() + (column % 2 ? kCell / 2 : 0) - kCell / 2;
  if (y < 0) return -1;
  const int row = kRows - 1 - y / kCell;
  if (row < 0) return -1;
  return column + kColumns * row;
}

void MapBoard::SetScale(double scale) {
  if (scale <= 0) return;
  m_scale = scale;
  setFixedSize(Zoomed(kWidth, scale), Zoomed(kHeight, scale));
  update();
}

QRect MapBoard::ShownCellRect(int cell) const {
  const QRect r = CellRect(cell);
  // Both edges are zoomed, so that neighbouring cells still touch.
  const int left = Zoomed(r.left(), m_scale), top = Zoomed(r.top(), m_scale);
  return {left, top, Zoomed(r.left() + r.width(), m_scale) - left,
          Zoomed(r.top() + r.height(), m_scale) - top};
}

int MapBoard::CellAtShown(QPoint shown) const {
  return CellAt(QPoint(Unzoomed(shown.x(), m_scale), Unzoomed(shown.y(), m_scale)));
}

void MapBoard::RedrawCell(int cell) {
  // One pixel more around: a picture made for the scale may reach a pixel over its place.
  update(ShownCellRect(cell).adjusted(-1, -1, 1, 1));
}

void MapBoard::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().window());
  // Drawn in design terms; the pictures are made for the scale, so each lands on whole pixels.
  const double ratio = m_scale * devicePixelRatioF();
  painter.scale(m_scale, m_scale);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect dirty = event->rect();
  for (int cell = 0; cell < kCells; ++cell) {
    if (ShownCellRect(cell).intersects(dirty))
      painter.drawPixmap(CellRect(cell).topLeft(), m_pictures.PictureAt(m_terrain[cell], ratio));
  }
}

void MapBoard::Report(int cell, Qt::MouseButtons buttons) {
  if (cell < 0) return;
  m_lastCell = cell;
  if (OnCell) OnCell(cell, buttons);
}

void MapBoard::mousePressEvent(QMouseEvent* event) {
  m_last = event->position().toPoint();
  m_lastCell = -1;
  Report(CellAtShown(m_last), event->buttons());
}

void MapBoard::mouseMoveEvent(QMouseEvent* event) {
  const QPoint to = event->position().toPoint();
  const Qt::MouseButtons buttons = event->buttons();
  if (buttons == Qt::NoButton) {
    m_last = to;
    return;
  }
  // A fast drag jumps many pixels between two events: walk the straight line pixel by pixel
  // so that no cell the pointer crossed is left out.
  const QPoint from = m_last;
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  for (int i = 1; i <= steps; ++i) {
    const QPoint p(from.x() + (to.x() - from.x()) * i / steps,
                   from.y() + (to.y() - from.y()) * i / steps);
    const int cell = CellAtShown(p);
    if (cell >= 0 && cell != m_lastCell) Report(cell, buttons);
  }
  if (steps == 0 && CellAtShown(to) != m_lastCell) Report(CellAtShown(to), buttons);
  m_last = to;
}

}  // namespace vorq
