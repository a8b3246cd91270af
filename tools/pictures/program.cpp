// The program icon, the campaign markers and the title's pictures.

#include "tools/pictures/picture_parts.h"

namespace vorq::pictures {

QPainterPath hexagon(QPointF c, qreal r) {
  QPainterPath path;
  for (int i = 0; i < 6; ++i) {
    const qreal a = M_PI / 3 * i;
    const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// A flag on a leaning pole: top is the pole's upper end, dir points down the pole and the
// cloth flies towards sideways.
void drawWavingFlag(QPainter& p, QPointF top, QPointF dir, qreal length, QPointF sideways, qreal w,
                    qreal h, const QColor& colour, qreal line) {
  const QPointF foot = top + dir * length;
  p.setPen(QPen(kInk, line * 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(top, foot);
  p.setPen(QPen(QColor(150, 104, 60), line * 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(top, foot);
  const QPointF a = top + dir * (h * 0.08);
  const QPointF b = a + dir * h;
  const QPointF up = -dir;
  QPainterPath cloth;
  cloth.moveTo(a);
  cloth.cubicTo(a + sideways * (w * 0.33) + up * (h * 0.22),
                a + sideways * (w * 0.66) - up * (h * 0.2), a + sideways * w + up * (h * 0.04));
  cloth.lineTo(b + sideways * w + up * (h * 0.04));
  cloth.cubicTo(b + sideways * (w * 0.66) - up * (h * 0.2),
                b + sideways * (w * 0.33) + up * (h * 0.22), b);
  cloth.closeSubpath();
  QLinearGradient g(a, a + sideways * w);
  g.setColorAt(0, shade(colour, 0.85f));
  g.setColorAt(0.3, shade(colour, 1.2f));
  g.setColorAt(0.65, shade(colour, 0.78f));
  g.setColorAt(1, shade(colour, 1.05f));
  fillOutlined(p, cloth, g, kInk, line);
  p.setPen(QPen(kInk, line * 0.8));
  p.setBrush(QColor(244, 204, 80));
  p.drawEllipse(top - dir * line * 1.5, line * 2.6, line * 2.6);
}

// The program icon on a square of 256 units. The same drawing makes the pictures of every size
// and the scalable icon of the desktop, so it clips nothing (the SVG writer drops clipping).
void drawIcon(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(128, 132);
  // Bevelled hex: gold rim, green field.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawPath(hexagon(c + QPointF(5, 7), 120));
  QLinearGradient rim(0, 12, 0, 252);
  rim.setColorAt(0, QColor(255, 236, 150));
  rim.setColorAt(0.5, QColor(214, 160, 50));
  rim.setColorAt(1, QColor(130, 84, 20));
  fillOutlined(p, hexagon(c, 120), rim, kInk, 4);
  QLinearGradient field(0, 30, 0, 240);
  field.setColorAt(0, QColor(120, 176, 84));
  field.setColorAt(1, QColor(44, 92, 40));
  fillOutlined(p, hexagon(c, 104), field, QColor(90, 60, 16), 3);
  // Faint hex grid on the field: the lines as one outline cut to the field, so a line two
  // cells share is drawn once.
  QPainterPath grid;
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j)
      grid.addPath(hexagon(c + QPointF(i * 45.0, j * 52.0 + (i % 2 != 0 ? 26.0 : 0.0)), 30));
  QPainterPathStroker stroker;
  stroker.setWidth(2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawPath(stroker.createStroke(grid).intersected(hexagon(c, 102)));
  // Crossed flags: the poles cross low in the middle, BLUE's flag flies to the left and
  // RED's to the right.
  const qreal lw = 4.0;
  const QPointF blueTop(104, 46), redTop(152, 46);
  const QPointF blueDir = QPointF(0.33, 0.944), redDir = QPointF(-0.33, 0.944);
  drawWavingFlag(p, blueTop, blueDir, 176, QPointF(-0.97, 0.24), 70, 50, QColor(34, 92, 232), lw);
  drawWavingFlag(p, redTop, redDir, 176, QPointF(0.97, 0.24), 70, 50, QColor(226, 36, 30), lw);
  // A gold boss where the poles cross.
  QRadialGradient boss(QPointF(124, 150), 14);
  boss.setColorAt(0, QColor(255, 240, 170));
  boss.setColorAt(1, QColor(190, 130, 30));
  fillOutlined(p, ellipsePath(128, 154, 12, 12), boss, kInk, 3);
  // Highlight across the upper rim.
  p.setPen(QPen(QColor(255, 255, 255, 90), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(74, 38), QPointF(182, 38));
}

QImage iconPicture(int size) {
  QImage img = transparentImage(size, size);
  QPainter p(&img);
  p.scale(size / 256.0, size / 256.0);
  drawIcon(p);
  return img;
}

QImage regionMarker(bool won) {
  QImage img = transparentImage(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(16, 16.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawPath(hexagon(c + QPointF(1, 1.2), 14.6));
  QLinearGradient rim(0, 2, 0, 31);
  if (won) {
    rim.setColorAt(0, QColor(255, 236, 150));
    rim.setColorAt(1, QColor(160, 110, 30));
  } else {
    rim.setColorAt(0, QColor(220, 220, 226));
    rim.setColorAt(1, QColor(110, 110, 118));
  }
  fillOutlined(p, hexagon(c, 14.6), rim, kInk, 1.0);
  QRadialGradient field(c - QPointF(3, 4), 16);
  if (won) {
    field.setColorAt(0, QColor(110, 170, 255));
    field.setColorAt(1, QColor(20, 60, 180));
  } else {
    field.setColorAt(0, QColor(255, 120, 100));
    field.setColorAt(1, QColor(150, 20, 16));
  }
  fillOutlined(p, hexagon(c, 12.0), field, QColor(40, 20, 10, 200), 0.8);
  if (won) {
    // A gold star: the region is ours.
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
      const qreal a = -M_PI / 2 + M_PI / 5 * i;
      const qreal r = i % 2 == 0 ? 8.6 : 3.6;
      const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r + QPointF(0, 0.6);
      if (i == 0)
        star.moveTo(pt);
      else
        star.lineTo(pt);
    }
    star.closeSubpath();
    QLinearGradient g(0, 8, 0, 25);
    g.setColorAt(0, QColor(255, 246, 170));
    g.setColorAt(1, QColor(230, 160, 30));
    fillOutlined(p, star, g, QColor(90, 50, 10), 0.8);
  } else {
    // Crossed swords: a battle still to fight.
    for (int k = 0; k < 2; ++k) {
      p.save();
      p.translate(c);
      p.rotate(k == 0 ? 45 : -45);
      fillOutlined(p,
                   polygonPath({QPointF(-1.1, -9.5), QPointF(0, -11.2), QPointF(1.1, -9.5),
                                QPointF(1.1, 4.6), QPointF(-1.1, 4.6)}),
                   QColor(236, 236, 244), kInk, 0.7);
      fillOutlined(p, roundRectPath(-3.4, 4.2, 6.8, 1.6, 0.6), QColor(230, 180, 60), kInk, 0.6);
      fillOutlined(p, roundRectPath(-0.9, 5.6, 1.8, 4.0, 0.5), QColor(90, 60, 30), kInk, 0.5);
      p.restore();
    }
  }
  return img;
}

// ---------------------------------------------------------------------------------------------
// The title: the maker's emblem, the sparkle's three frames and the guide's large figures.

// The emblem: a steel ring round a dark field, a gold hexagon and a red star at its heart.
QImage emblemPicture() {
  constexpr int kSize = 256;
  QImage img = transparentImage(kSize, kSize);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(128, 128);
  QRadialGradient ring(c - QPointF(30, 40), 160);
  ring.setColorAt(0, QColor(236, 238, 244));
  ring.setColorAt(0.6, QColor(150, 156, 170));
  ring.setColorAt(1, QColor(70, 74, 86));
  fillOutlined(p, ellipsePath(128, 128, 122, 122), ring, QColor(20, 20, 24), 4);
  QRadialGradient field(c - QPointF(20, 24), 120);
  field.setColorAt(0, QColor(40, 52, 96));
  field.setColorAt(1, QColor(8, 10, 26));
  fillOutlined(p, ellipsePath(128, 128, 100, 100), field, QColor(20, 20, 24), 3);
  QLinearGradient gold(0, 40, 0, 216);
  gold.setColorAt(0, QColor(255, 236, 150));
  gold.setColorAt(0.5, QColor(214, 160, 50));
  gold.setColorAt(1, QColor(130, 84, 20));
  QPainterPath frame = hexagon(c, 84);
  frame.addPath(hexagon(c, 70));
  frame.setFillRule(Qt::OddEvenFill);
  fillOutlined(p, frame, gold, QColor(60, 36, 8), 2.5);
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const qreal a = -M_PI / 2 + M_PI / 5 * i;
    const qreal r = i % 2 == 0 ? 56 : 23;
    const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r + QPointF(0, 4);
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  QLinearGradient red(0, 70, 0, 190);
  red.setColorAt(0, QColor(255, 110, 90));
  red.setColorAt(1, QColor(150, 16, 12));
  fillOutlined(p, star, red, QColor(50, 8, 6), 2.5);
  p.setPen(QPen(QColor(255, 255, 255, 110), 6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(20, 20, 216, 216), 100 * 16, 60 * 16);
  return img;
}

// A four-pointed glint with a soft glow; frame 0 small, 1 larger, 2 the largest.
QImage sparkleFrame(int frame) {
  constexpr int kSize = 32;
  QImage img = transparentImage(kSize, kSize);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(16, 16);
  const qreal reach = 7.0 + 4.5 * frame;
  QRadialGradient glow(c, reach);
  glow.setColorAt(0, QColor(255, 255, 230, 200));
  glow.setColorAt(0.35, QColor(255, 240, 170, 90));
  glow.setColorAt(1, QColor(255, 220, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(c, reach, reach);
  const qreal waist = 1.2 + 0.4 * frame;
  for (int k = 0; k < 2; ++k) {
    const qreal len = k == 0 ? reach + 2 : (reach + 2) * 0.6;
    p.save();
    p.translate(c);
    p.rotate(k == 0 ? 0 : 45);
    QPainterPath ray;
    ray.moveTo(0, -len);
    ray.quadTo(waist, -waist, len, 0);
    ray.quadTo(waist, waist, 0, len);
    ray.quadTo(-waist, waist, -len, 0);
    ray.quadTo(-waist, -waist, 0, -len);
    p.setBrush(QColor(255, 255, 245, k == 0 ? 255 : 190));
    p.drawPath(ray);
    p.restore();
  }
  return img;
}

// A unit type drawn large for the title's guide.
QImage guideFigure(int type, int side) {
  QImage img = transparentImage(160, 160);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawUnitFigure(p, type, side, 160, true);
  return img;
}

}  // namespace vorq::pictures
