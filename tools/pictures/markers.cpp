// Markers: strength numbers, the done marker, cursors and explosion frames.

#include "tools/pictures/picture_parts.h"

namespace vorq::pictures {

// Draws the small overlay pictures laid on a board cell, each on its own 32-unit transparent image
// with antialiasing: the strength numbers, the done marker, the cursor brackets and the explosion
// frames. The functions share no state; each builds, paints and returns its image. The numbers are
// set in the DejaVu Sans Condensed family, which run loads before any scaled set is drawn. blob
// gives the ragged outlines the explosion frames fill, and because its jitter and the sparks'
// jitter come from hashUnit with fixed seeds, every frame comes out the same on each run.
QFont boldFont(const QString& family, qreal pixels) {
  QFont f(family);
  // setPixelSize takes an int, so a fractional size is cut toward zero, e.g. 10.9 becomes 10.
  f.setPixelSize(static_cast<int>(pixels));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// Strength number in the bottom-right corner: white figures (yellow at 3 and below, a
// warning) with a dark rim that reads on any ground.
QImage numberMarker(int n) {
  QImage img = transparentImage(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = boldFont(QStringLiteral("DejaVu Sans Condensed"), 10);
  f.setStretch(QFont::SemiCondensed);
  QPainterPath path;
  // The text is laid with its baseline at y = 0, then moved by its bounding box so the glyphs'
  // right edge lands at x = 31 and their bottom at y = 30.6; a two-digit 10 therefore grows to the
  // left and stays in the corner.
  path.addText(0, 0, f, QString::number(n));
  const QRectF b = path.boundingRect();
  path.translate(31.0 - b.right(), 30.6 - b.bottom());
  // The rim is stroked first and the fill drawn over it without a pen, so the fill hides the inner
  // half of the 2.6 pen and about 1.3 units of dark show outside the figures.
  p.setPen(QPen(QColor(10, 10, 16, 235), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(n <= 3 ? QColor(255, 216, 60) : QColor(255, 255, 255));
  p.drawPath(path);
  return img;
}

// Finished unit: a grey disc with a white tick in the bottom-left corner.
QImage doneMarker() {
  QImage img = transparentImage(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(5.6, 26.4);
  p.setPen(QPen(QColor(16, 16, 20, 230), 1.0));
  // The gradient's centre is moved 1.5 up and left of the disc's centre, so the disc is lightest
  // at its upper left.
  QRadialGradient g(c - QPointF(1.5, 1.5), 6);
  g.setColorAt(0, QColor(150, 150, 158));
  g.setColorAt(1, QColor(72, 72, 80));
  p.setBrush(g);
  p.drawEllipse(c, 4.8, 4.8);
  QPainterPath tick;
  tick.moveTo(c + QPointF(-2.6, 0.1));
  tick.lineTo(c + QPointF(-0.7, 2.0));
  tick.lineTo(c + QPointF(2.7, -2.0));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  return img;
}

// Cell cursor: four corner brackets in the side's colour.
QImage pointerPicture(int side) {
  QImage img = transparentImage(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = side == 0 ? QColor(90, 170, 255) : QColor(255, 84, 64);
  QPainterPath brackets;
  // a and b are the inset corner coordinates and l each arm's length; every corner starts with its
  // own moveTo, so no line runs between corners.
  const qreal a = 1.6, b = 30.4, l = 8.5;
  brackets.moveTo(a, a + l);
  brackets.lineTo(a, a);
  brackets.lineTo(a + l, a);
  brackets.moveTo(b - l, a);
  brackets.lineTo(b, a);
  brackets.lineTo(b, a + l);
  brackets.moveTo(b, b - l);
  brackets.lineTo(b, b);
  brackets.lineTo(b - l, b);
  brackets.moveTo(a + l, b);
  brackets.lineTo(a, b);
  brackets.lineTo(a, b - l);
  p.setBrush(Qt::NoBrush);
  // The same path is stroked three times, widest and darkest first, then the side's colour, then a
  // thin white line, each narrower pen drawn over the last to give outline, body and shine.
  p.setPen(QPen(QColor(10, 10, 16, 230), 3.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(brackets);
  p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(brackets);
  p.setPen(QPen(QColor(255, 255, 255, 150), 0.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(brackets);
  return img;
}

// An irregular round blob, for fire and smoke.
QPainterPath blob(QPointF c, qreal r, qreal rough, uint32_t seed, int points) {
  QPainterPath path;
  std::vector<QPointF> pts;
  for (int i = 0; i < points; ++i) {
    const qreal a = 2 * M_PI * i / points;
    // rough sets how far each radius strays from r: with r = 11 and rough = 0.22, rr runs from
    // 8.58 to 13.42. The value depends only on the point's index and the seed, so a given call
    // always gives the same outline.
    const qreal rr = r * (1 - rough + rough * 2 * hashUnit(i, 1, seed));
    pts.push_back(c + QPointF(std::cos(a), std::sin(a)) * rr);
  }
  // The outline starts at the midpoint between the last and first points; each quadTo uses a
  // sampled point as its control and the next midpoint as its end, so the curve has no corners and
  // the last segment returns to the start.
  path.moveTo((pts.back() + pts[0]) / 2);
  for (int i = 0; i < points; ++i) {
    const QPointF mid = (pts[i] + pts[(i + 1) % points]) / 2;
    path.quadTo(pts[i], mid);
  }
  path.closeSubpath();
  return path;
}

QImage explosionFrame(int frame) {
  QImage img = transparentImage(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(16, 17);
  auto sparks = [&](qreal r0, qreal r1, int n, int alpha, uint32_t seed) {
    for (int i = 0; i < n; ++i) {
      // Each spark's angle is its even share of the circle plus up to 0.6 of a share as jitter; it
      // is drawn from r0 out to 70 to 100 percent of r1.
      const qreal a = 2 * M_PI * (i + hashUnit(i, 2, seed) * 0.6) / n;
      const qreal len = r1 * (0.7 + 0.3 * hashUnit(i, 3, seed));
      const QPointF d(std::cos(a), std::sin(a));
      p.setPen(QPen(QColor(255, 230, 120, alpha), 1.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(c + d * r0, c + d * len);
    }
  };
  // Frame 0 is a flash, 1 a fireball, 2 fire inside a ring of smoke with debris; any other number,
  // such as 3 from writeScaledSet, takes the smoke puffs of the default case.
  switch (frame) {
    case 0: {
      sparks(4, 11, 8, 230, 5);
      QRadialGradient g(c, 8);
      g.setColorAt(0, QColor(255, 255, 255));
      g.setColorAt(0.35, QColor(255, 250, 170));
      g.setColorAt(0.7, QColor(255, 170, 40, 200));
      g.setColorAt(1, QColor(255, 120, 0, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawEllipse(c, 8, 8);
      break;
    }
    case 1: {
      sparks(8, 15, 10, 220, 9);
      QRadialGradient g(c, 12);
      g.setColorAt(0, QColor(255, 255, 220));
      g.setColorAt(0.3, QColor(255, 226, 90));
      g.setColorAt(0.7, QColor(245, 120, 30));
      g.setColorAt(1, QColor(190, 40, 10));
      fillOutlined(p, blob(c, 11, 0.22, 11), g, QColor(120, 30, 10, 200), 0.8);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 230, 200));
      p.drawEllipse(c + QPointF(-1, -1), 3.5, 3.0);
      break;
    }
    case 2: {
      QRadialGradient gs(c, 15);
      gs.setColorAt(0.6, QColor(90, 70, 60, 230));
      gs.setColorAt(1, QColor(50, 44, 40, 200));
      // The smoke blob, with 16 points, is drawn first so the fire blob painted next covers its
      // middle.
      fillOutlined(p, blob(c, 14.6, 0.14, 21, 16), gs, QColor(30, 26, 24, 200), 0.8);
      QRadialGradient g(c, 11);
      g.setColorAt(0, QColor(255, 240, 160));
      g.setColorAt(0.45, QColor(255, 170, 50));
      g.setColorAt(1, QColor(210, 60, 20));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawPath(blob(c + QPointF(0, 1), 10.5, 0.25, 23));
      p.setBrush(QColor(40, 36, 34));
      for (int i = 0; i < 6; ++i) {
        const qreal a = 2 * M_PI * i / 6 + 0.4;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (14 + 1.5 * hashUnit(i, 4, 3)), 0.9,
                      0.9);
      }
      break;
    }
    default: {
      for (int i = 0; i < 7; ++i) {
        const qreal a = 2 * M_PI * i / 7;
        // The puffs sit on an ellipse 8 wide and 6 high, raised 3 units, so the smoke lies above
        // the centre.
        const QPointF pc = c + QPointF(std::cos(a) * 8, std::sin(a) * 6 - 3);
        QRadialGradient g(pc, 7);
        g.setColorAt(0, QColor(120, 116, 112, 210));
        g.setColorAt(0.6, QColor(100, 96, 92, 150));
        g.setColorAt(1, QColor(90, 86, 82, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(pc, 7, 7);
      }
      QRadialGradient g(c + QPointF(0, 2), 6);
      g.setColorAt(0, QColor(255, 150, 40, 150));
      g.setColorAt(1, QColor(200, 60, 10, 0));
      p.setBrush(g);
      p.drawEllipse(c + QPointF(0, 2), 6, 5);
      p.setBrush(QColor(255, 200, 90, 200));
      for (int i = 0; i < 5; ++i)
        p.drawEllipse(c + QPointF((hashUnit(i, 1, 7) - 0.5) * 18, (hashUnit(i, 2, 7) - 0.5) * 14),
                      0.7, 0.7);
      break;
    }
  }
  return img;
}

}  // namespace vorq::pictures
