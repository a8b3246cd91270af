// Unit figures for the board and the battle screen.

#include "tools/pictures/picture_parts.h"

namespace vorq::pictures {

// that they face left. With detail set (the larger battle figures) panel lines, track links
// and the nation's mark are added.

QBrush bodyBrush(const UnitStyle& s, qreal top, qreal bottom) {
  // Builds a vertical gradient running from y=top to y=bottom in the figure's 32-unit space, with
  // light at the top, the body colour at 35% and dark at the bottom. For the tank hull,
  // bodyBrush(s, 15, 21) puts the body colour at 15 + 0.35 * 6 = 17.1. Qt's default pad spread
  // keeps shapes reaching past top or bottom in the end colours, so callers pass roughly each
  // shape's own vertical extent.
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, s.c.light);
  g.setColorAt(0.35, s.c.body);
  g.setColorAt(1, s.c.dark);
  return g;
}

// Same vertical layout as bodyBrush but with fixed greys that do not depend on side, so gun
// barrels, pods and hubs look alike for both sides; kSteel sits at the midpoint.
QBrush steelBrush(qreal top, qreal bottom) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, QColor(140, 144, 152));
  g.setColorAt(0.5, kSteel);
  g.setColorAt(1, QColor(40, 42, 48));
  return g;
}

// Soft ellipse under a figure. Most callers rely on the header's default alpha; the helicopter
// passes its own. It leaves the pen cleared and the brush set, so each caller sets a pen again
// before stroking.
void groundShadow(QPainter& p, QPointF c, qreal rx, qreal ry, int alpha) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, alpha));
  p.drawEllipse(c, rx, ry);
}

// The nation's mark painted on hulls: a ringed disc for BLUE, a bordered square for RED.
void nationMark(QPainter& p, QPointF c, qreal r, int side) {
  // Any side other than 0 falls to the square branch. The white outline scales with the mark, so
  // the r=1.5 marks on vehicles get a 0.825 border and the soldier's r=1.1 mark gets 0.605.
  const QColor fill = side == 0 ? QColor(40, 96, 236) : QColor(230, 36, 30);
  p.setPen(QPen(QColor(250, 250, 250), r * 0.55));
  p.setBrush(fill);
  if (side == 0)
    p.drawEllipse(c, r, r);
  else
    p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
}

void drawTracks(QPainter& p, qreal x0, qreal x1, qreal top, qreal bottom, int wheels,
                const UnitStyle& s) {
  // The corner radius h/2 makes both ends of the track band fully round.
  const qreal h = bottom - top;
  fillOutlined(p, roundRectPath(x0, top, x1 - x0, h, h / 2), kTrack, kInk, 1.0);
  if (s.detail) {
    p.setPen(QPen(QColor(90, 90, 96), 0.5));
    // Link ticks every 1.6 units along the top and bottom edges, starting 2 units in from x0 and
    // stopping before x1 - 1 so they stay off the rounded ends.
    for (qreal x = x0 + 2; x < x1 - 1; x += 1.6) {
      p.drawLine(QPointF(x, top + 0.5), QPointF(x, top + 1.3));
      p.drawLine(QPointF(x, bottom - 1.3), QPointF(x, bottom - 0.5));
    }
  }
  // Road wheels fill 60% of the band height, and their centres are spread evenly between the
  // centres of the two rounded ends.
  const qreal r = h * 0.3;
  const qreal span = (x1 - x0) - 2 * h * 0.5;
  for (int i = 0; i < wheels; ++i) {
    // Tank example: x0=2.6, x1=29.0, h=7.6, so span = 26.4 - 7.6 = 18.8. With 5 wheels the step is
    // 4.7, giving centres at 6.4, 11.1, 15.8, 20.5 and 25.2. The last one is x1 - h/2, so the end
    // wheels sit in the rounded ends.
    const qreal cx = x0 + h * 0.5 + span * i / (wheels - 1);
    const QPointF c(cx, top + h * 0.5);
    // The gradient focus is shifted up and left of the centre, so each wheel looks lit from that
    // side.
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.4);
    g.setColorAt(0, QColor(170, 170, 176));
    g.setColorAt(1, QColor(78, 78, 84));
    p.setPen(QPen(kInk, 0.6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Dark hub dot over the shaded wheel. The pen is cleared here, and the next loop pass sets its
    // own pen again.
    p.setBrush(QColor(50, 50, 54));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r * 0.35, r * 0.35);
  }
}

// Layers from the outside in: a dark tyre, a shaded hub at half the radius, then a small centre
// cap. Spokes are added only with detail.
void drawWheel(QPainter& p, QPointF c, qreal r, bool detail) {
  p.setPen(QPen(kInk, 0.8));
  p.setBrush(QColor(34, 34, 38));
  p.drawEllipse(c, r, r);
  QRadialGradient g(c - QPointF(r * 0.2, r * 0.2), r * 0.6);
  g.setColorAt(0, QColor(180, 180, 186));
  g.setColorAt(1, QColor(96, 96, 104));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r * 0.5, r * 0.5);
  p.setBrush(QColor(40, 40, 44));
  p.drawEllipse(c, r * 0.16, r * 0.16);
  if (detail) {
    p.setPen(QPen(QColor(70, 70, 76), 0.4));
    // Eight spokes at 45-degree steps, each running from 0.62r to 0.9r. With the armoured car's
    // r=3.6 that is from about 2.23 to 3.24, which stays clear of the hub edge at 1.8.
    for (int i = 0; i < 8; ++i) {
      const qreal a = i * M_PI / 4;
      p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.62,
                 c + QPointF(std::cos(a), std::sin(a)) * r * 0.9);
    }
  }
}

// Infantry soldier; pose 0 holds the rifle ready, pose 1 marches with it on the shoulder.
void drawSoldier(QPainter& p, const UnitStyle& s, int pose) {
  // Each figure is drawn facing right in its own 32-unit space; drawUnitFigure mirrors it for side
  // 0.
  groundShadow(p, QPointF(14.5, 27.6), 7.5, 1.8);
  // The uniform is the side's body colour pulled a quarter of the way toward a fixed drab green,
  // so it stays tinted by side.
  const QColor uniform = mixColour(s.c.body, QColor(60, 70, 60), 0.25f);
  // A temporary UnitStyle whose colours are the uniform shades, so bodyBrush can shade the cloth
  // from y=12 (chest) to y=27 (feet). Only the helmet below uses the real side colours.
  const QBrush cloth = bodyBrush(
      {{shade(s.c.light, 0.95f), uniform, shade(uniform, 0.55f), s.c.flag}, s.side, s.detail}, 12,
      27);
  // Legs, the back one darker, in mid stride.
  QPainterPath backLeg = polygonPath(
      {QPointF(11.2, 20.5), QPointF(14.6, 20.5), QPointF(12.6, 26.4), QPointF(9.2, 26.4)});
  // The back leg is drawn first in a darker flat colour so the front leg overlaps it.
  fillOutlined(p, backLeg, shade(uniform, 0.62f), kInk, 1.0);
  QPainterPath frontLeg = polygonPath(
      {QPointF(13.6, 20.5), QPointF(17.2, 20.5), QPointF(19.6, 26.4), QPointF(16.2, 26.4)});
  fillOutlined(p, frontLeg, cloth, kInk, 1.0);
  // Boots go on after both legs so they cover the leg ends.
  fillOutlined(p, roundRectPath(8.2, 25.4, 5.0, 2.4, 0.8), QColor(40, 32, 26), kInk, 0.8);
  fillOutlined(p, roundRectPath(15.6, 25.4, 5.2, 2.4, 0.8), QColor(40, 32, 26), kInk, 0.8);
  // Pack and body.
  fillOutlined(p, roundRectPath(7.4, 12.8, 4.0, 6.6, 1.0), QColor(96, 84, 58), kInk, 0.9);
  // The shouldered rifle is drawn before the body, so the body hides its lower part. Only pose 1
  // gets this rifle, while any pose other than 0 gets the lowered arm at the end.
  if (pose == 1) {
    // Rifle on the shoulder, pointing up and back.
    p.setPen(QPen(QColor(34, 30, 28), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.2, 17.0), QPointF(8.2, 4.6));
    // A short, wider brown stroke over the rifle's lower end stands for the stock.
    p.setPen(QPen(QColor(110, 70, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.6, 17.6), QPointF(15.6, 14.8));
  }
  // The body goes over the pack and the shouldered rifle; the belt line follows on top.
  fillOutlined(p, roundRectPath(10.2, 12.4, 7.8, 9.0, 2.0), cloth, kInk, 1.0);
  p.setPen(QPen(QColor(44, 36, 26), 1.0));
  p.drawLine(QPointF(10.4, 19.0), QPointF(17.8, 19.0));
  if (s.detail) {
    p.setPen(QPen(QColor(230, 200, 90), 0.5));
    p.drawPoint(QPointF(14.2, 19.0));
    nationMark(p, QPointF(12.6, 14.9), 1.1, s.side);
  }
  // Head and helmet.
  fillOutlined(p, ellipsePath(14.8, 10.4, 2.9, 3.0), kSkin, kInk, 0.9);
  // Eye dot on the front half of the head, which places it on the side the figure faces.
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(16.4, 10.2), 0.55, 0.6);
  QPainterPath helmet;
  helmet.moveTo(9.6, 9.4);
  helmet.cubicTo(9.6, 3.6, 19.4, 3.6, 19.4, 9.0);
  helmet.lineTo(20.4, 9.4);
  helmet.lineTo(20.2, 10.2);
  helmet.lineTo(9.2, 10.2);
  helmet.closeSubpath();
  // Helmet shading spans y 5 to 10, about the height of the helmet path.
  fillOutlined(p, helmet, bodyBrush(s, 5, 10), kInk, 1.0);
  // Half-transparent white stroke that acts as a highlight on the helmet.
  p.setPen(QPen(withAlpha(QColor(255, 255, 255), 140), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12.2, 6.8), QPointF(14.4, 6.0));
  // The forward rifle is drawn after the head and body so it lies across the chest.
  if (pose == 0) {
    // Rifle held forward.
    p.setPen(QPen(QColor(110, 70, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.0, 17.6), QPointF(16.0, 16.2));
    p.setPen(QPen(QColor(30, 28, 28), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.4, 16.3), QPointF(27.0, 13.6));
    if (s.detail) {
      p.setPen(QPen(QColor(30, 28, 28), 1.0, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(19.0, 15.6), QPointF(19.4, 17.4));
    }
    // Arm reaching to the fore-end.
    p.setPen(QPen(kInk, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.0, 14.6), QPointF(20.6, 15.2));
    p.setPen(QPen(uniform, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.0, 14.6), QPointF(20.6, 15.2));
    fillOutlined(p, ellipsePath(21.4, 15.1, 1.3, 1.2), kSkin, kInk, 0.7);
  } else {
    p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.2, 14.4), QPointF(16.8, 17.4));
    p.setPen(QPen(uniform, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.2, 14.4), QPointF(16.8, 17.4));
    // Hand at the end of the lowered arm, near the shouldered rifle's stock.
    fillOutlined(p, ellipsePath(17.4, 17.8, 1.2, 1.2), kSkin, kInk, 0.7);
  }
}

// Assault trooper kneeling with a rocket launcher on the shoulder.
void drawAssault(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(15, 27.6), 9, 1.8);
  // Same uniform mix and cloth brush as drawSoldier, so both infantry types match in colour.
  const QColor uniform = mixColour(s.c.body, QColor(60, 70, 60), 0.25f);
  const QBrush cloth = bodyBrush(
      {{shade(s.c.light, 0.95f), uniform, shade(uniform, 0.55f), s.c.flag}, s.side, s.detail}, 12,
      27);
  // Kneeling legs: back knee on the ground, front leg bent up.
  QPainterPath back = polygonPath({QPointF(9.8, 20.0), QPointF(14.4, 20.0), QPointF(13.0, 26.6),
                                   QPointF(5.8, 26.6), QPointF(5.8, 24.4), QPointF(9.8, 24.0)});
  // The back leg polygon goes down to the ground line at 26.6 and back out to x=5.8, which forms
  // the knee resting on the ground.
  fillOutlined(p, back, shade(uniform, 0.62f), kInk, 1.0);
  QPainterPath front = polygonPath({QPointF(12.6, 19.4), QPointF(20.4, 19.0), QPointF(21.0, 26.6),
                                    QPointF(17.8, 26.6), QPointF(17.6, 22.4), QPointF(12.6, 23.0)});
  fillOutlined(p, front, cloth, kInk, 1.0);
  fillOutlined(p, roundRectPath(17.2, 25.2, 5.4, 2.4, 0.8), QColor(40, 32, 26), kInk, 0.8);
  fillOutlined(p, roundRectPath(4.6, 24.4, 3.2, 2.6, 0.8), QColor(40, 32, 26), kInk, 0.8);
  // Body.
  fillOutlined(p, roundRectPath(8.6, 12.0, 7.4, 9.6, 2.0), cloth, kInk, 1.0);
  if (s.detail) {
    p.setPen(QPen(QColor(44, 36, 26), 1.0));
    p.drawLine(QPointF(8.8, 18.6), QPointF(15.8, 18.6));
    // Spare rockets on the back.
    fillOutlined(p, roundRectPath(6.0, 12.6, 2.8, 6.6, 1.0), QColor(110, 100, 64), kInk, 0.6);
  }
  // Head, helmet with goggles.
  fillOutlined(p, ellipsePath(13.4, 10.2, 2.8, 2.9), kSkin, kInk, 0.9);
  QPainterPath helmet;
  helmet.moveTo(8.4, 9.4);
  helmet.cubicTo(8.4, 3.8, 18.0, 3.8, 18.0, 9.0);
  helmet.lineTo(18.6, 9.8);
  helmet.lineTo(8.0, 10.0);
  helmet.closeSubpath();
  fillOutlined(p, helmet, bodyBrush(s, 5, 10), kInk, 1.0);
  // Goggles are drawn on the helmet's front after the helmet fill.
  fillOutlined(p, roundRectPath(14.4, 8.4, 3.6, 1.6, 0.6), QColor(240, 200, 80), kInk, 0.6);
  // Launcher tube over the shoulder, warhead in front.
  QPainterPath tube = polygonPath(
      {QPointF(2.0, 13.2), QPointF(24.0, 10.4), QPointF(24.4, 13.6), QPointF(2.4, 16.6)});
  QLinearGradient gt(0, 10.4, 0, 16.6);
  gt.setColorAt(0, QColor(150, 160, 110));
  gt.setColorAt(0.5, QColor(96, 106, 64));
  gt.setColorAt(1, QColor(52, 58, 34));
  fillOutlined(p, tube, gt, kInk, 1.0);
  QPainterPath head;
  head.moveTo(24.0, 9.6);
  head.cubicTo(27.6, 9.6, 30.0, 11.2, 30.6, 11.8);
  head.cubicTo(30.0, 12.6, 27.8, 14.4, 24.4, 14.4);
  head.closeSubpath();
  QLinearGradient gh(0, 9.6, 0, 14.4);
  gh.setColorAt(0, QColor(200, 200, 196));
  gh.setColorAt(1, QColor(90, 90, 86));
  fillOutlined(p, head, gh, kInk, 1.0);
  fillOutlined(p, roundRectPath(1.0, 12.8, 2.2, 4.4, 0.6), QColor(40, 40, 40), kInk, 0.6);
  // Hands on the grip.
  p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
  // The same two-stroke outline trick as the soldier's arms; the hand lands on the tube's
  // underside.
  p.drawLine(QPointF(13.4, 14.4), QPointF(17.8, 16.4));
  p.setPen(QPen(uniform, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(13.4, 14.4), QPointF(17.8, 16.4));
  fillOutlined(p, ellipsePath(18.4, 15.8, 1.2, 1.2), kSkin, kInk, 0.7);
}

void drawTank(QPainter& p, const UnitStyle& s) {
  // Draw order for the tank: shadow, tracks, hull, barrel and muzzle block, then the turret over
  // the barrel's root, so no clipping is needed.
  groundShadow(p, QPointF(16, 27.4), 14, 2.2);
  drawTracks(p, 2.6, 29.0, 19.4, 27.0, 5, s);
  QPainterPath hull = polygonPath({QPointF(2.2, 20.6), QPointF(4.2, 15.4), QPointF(26.4, 15.4),
                                   QPointF(30.2, 18.4), QPointF(29.4, 20.6)});
  fillOutlined(p, hull, bodyBrush(s, 15, 21), kInk, 1.0);
  // Gun barrel, then turret over its root.
  fillOutlined(p, roundRectPath(20.0, 10.6, 10.4, 2.2, 0.6), steelBrush(10.6, 12.8), kInk, 0.9);
  // A wider block at the barrel's tip, drawn over the barrel's end.
  fillOutlined(p, roundRectPath(28.0, 10.0, 3.0, 3.2, 0.6), steelBrush(10, 13.2), kInk, 0.8);
  QPainterPath turret = polygonPath({QPointF(8.8, 15.6), QPointF(9.8, 11.0), QPointF(13.2, 8.4),
                                     QPointF(20.4, 8.4), QPointF(23.0, 11.0), QPointF(22.8, 15.6)});
  fillOutlined(p, turret, bodyBrush(s, 8, 16), kInk, 1.0);
  // Hatch cupola on top of the turret, with its own short gradient so it is shaded across its
  // 2.4-unit height.
  fillOutlined(p, ellipsePath(15.2, 8.2, 2.4, 1.2), bodyBrush(s, 7, 9.5), kInk, 0.8);
  p.setPen(QPen(withAlpha(QColor(255, 255, 255), 120), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11.0, 10.6), QPointF(20.0, 10.0));
  if (s.detail) {
    nationMark(p, QPointF(16.4, 12.6), 1.5, s.side);
    p.setPen(QPen(kInk, 0.5));
    p.drawLine(QPointF(9.6, 4.0), QPointF(10.6, 10.0));  // aerial
    p.setPen(QPen(shade(s.c.dark, 0.8f), 0.5));
    p.drawLine(QPointF(5.0, 17.6), QPointF(27.0, 17.6));
    p.setBrush(QColor(50, 50, 54));
    p.setPen(QPen(kInk, 0.4));
    // With detail, four rivets along the hull at x = 7, 12, 17 and 22.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(7.0 + i * 5.0, 16.4), 0.4, 0.4);
  }
}

void drawArmouredCar(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(16, 27.4), 14, 2.0);
  // The armoured car is a single wheeled body with no tracks; the wheels and mudguards are drawn
  // over its lower edge.
  QPainterPath body = polygonPath({QPointF(2.4, 21.6), QPointF(2.6, 15.0), QPointF(6.6, 11.8),
                                   QPointF(23.4, 11.8), QPointF(29.6, 16.2), QPointF(29.6, 21.6)});
  fillOutlined(p, body, bodyBrush(s, 11.8, 21.6), kInk, 1.0);
  // Mudguards over the wheels.
  p.setPen(QPen(kInk, 0.8));
  p.setBrush(shade(s.c.dark, 0.8f));
  // Qt chord angles are in sixteenths of a degree, so 0 to 180 * 16 keeps the upper half of the
  // ellipse, forming an arch above each wheel.
  for (qreal x : {7.2, 15.6, 24.0}) p.drawChord(QRectF(x - 4.4, 19.0, 8.8, 7.0), 0, 180 * 16);
  // The wheels come after the mudguards and reach below them, to y = 23.4 + 3.6 = 27.
  for (qreal x : {7.2, 15.6, 24.0}) drawWheel(p, QPointF(x, 23.4), 3.6, s.detail);
  // Vision slit and small turret with a short gun.
  fillOutlined(p, roundRectPath(23.0, 13.2, 3.4, 1.4, 0.4), QColor(30, 34, 44), kInk, 0.5);
  // The gun is drawn before the turret so the turret covers its root.
  fillOutlined(p, roundRectPath(17.6, 8.4, 9.6, 1.6, 0.4), steelBrush(8.4, 10), kInk, 0.8);
  QPainterPath turret = polygonPath({QPointF(10.4, 12.0), QPointF(11.4, 8.0), QPointF(13.2, 6.8),
                                     QPointF(17.6, 6.8), QPointF(19.2, 8.6), QPointF(19.6, 12.0)});
  fillOutlined(p, turret, bodyBrush(s, 6.8, 12), kInk, 1.0);
  p.setPen(QPen(withAlpha(QColor(255, 255, 255), 120), 0.8, Qt::SolidLine, Qt::RoundCap));
  // The highlight runs along the top of the body, just below the turret.
  p.drawLine(QPointF(7.0, 13.0), QPointF(22.6, 13.0));
  if (s.detail) {
    nationMark(p, QPointF(11.4, 16.2), 1.5, s.side);
    p.setPen(QPen(kInk, 0.5));
    p.drawLine(QPointF(4.6, 5.4), QPointF(5.4, 13.2));
    p.setPen(QPen(shade(s.c.dark, 0.8f), 0.5));
    p.drawLine(QPointF(17.0, 13.4), QPointF(17.0, 19.0));
  }
}

void drawHelicopter(QPainter& p, const UnitStyle& s) {
  // The shadow sits well below the skids (y 28.4 against 22.2), so the helicopter looks airborne.
  groundShadow(p, QPointF(16, 28.4), 10, 1.8, 70);
  // Tail boom and fin.
  QPainterPath boom = polygonPath(
      {QPointF(12.0, 12.2), QPointF(2.6, 11.2), QPointF(2.4, 13.6), QPointF(12.4, 16.6)});
  // Tail boom and fin go first so the fuselage, drawn later, covers the boom's root.
  fillOutlined(p, boom, bodyBrush(s, 11, 16.6), kInk, 1.0);
  QPainterPath fin =
      polygonPath({QPointF(1.2, 8.9), QPointF(3.6, 8.9), QPointF(5.2, 12.0), QPointF(2.4, 13.2)});
  fillOutlined(p, fin, bodyBrush(s, 8.9, 13.2), kInk, 0.9);
  p.setPen(Qt::NoPen);
  // Translucent ellipse at the fin that stands for the spinning tail rotor.
  p.setBrush(QColor(220, 220, 224, 110));
  p.drawEllipse(QPointF(3.0, 11.0), 1.0, 2.6);
  // Skids.
  p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap));
  // Skid struts and the skid bar are drawn before the fuselage so the body hides the tops of the
  // struts.
  p.drawLine(QPointF(13.0, 19.0), QPointF(13.6, 22.0));
  p.drawLine(QPointF(21.6, 19.0), QPointF(21.0, 22.0));
  p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10.0, 22.2), QPointF(25.0, 22.2));
  // Fuselage.
  QPainterPath body;
  body.moveTo(11.0, 12.2);
  body.cubicTo(14.0, 10.4, 22.0, 10.0, 25.6, 12.6);
  body.cubicTo(28.6, 14.6, 28.6, 17.4, 26.4, 18.6);
  body.cubicTo(22.0, 20.2, 14.0, 20.0, 11.0, 17.4);
  body.closeSubpath();
  fillOutlined(p, body, bodyBrush(s, 10, 20), kInk, 1.0);
  // Tandem canopy.
  QPainterPath glass;
  glass.moveTo(16.6, 12.6);
  glass.cubicTo(17.6, 9.4, 22.0, 8.6, 24.8, 11.6);
  glass.lineTo(26.2, 14.0);
  glass.lineTo(16.8, 14.0);
  glass.closeSubpath();
  // The canopy gradient runs diagonally, from pale at the top left to darker at the bottom right.
  QLinearGradient gg(17, 9, 25, 14);
  gg.setColorAt(0, QColor(220, 246, 255));
  gg.setColorAt(1, QColor(70, 130, 170));
  fillOutlined(p, glass, gg, kInk, 0.8);
  p.setPen(QPen(kInk, 0.6));
  // The divider splits the canopy into front and rear seats.
  p.drawLine(QPointF(21.0, 9.6), QPointF(21.0, 14.0));
  // Stub wing with a rocket pod and the chin gun.
  fillOutlined(p, roundRectPath(13.4, 16.2, 7.4, 2.6, 1.2), steelBrush(16.2, 18.8), kInk, 0.8);
  p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25.6, 19.0), QPointF(29.0, 19.6));
  // Rotor mast, disc and blade.
  p.setPen(QPen(kInk, 1.2));
  p.drawLine(QPointF(18.0, 10.4), QPointF(18.0, 6.8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 214, 222, 90));
  // The translucent rotor disc spans x from 2.4 to 31.6, almost the full 32-unit width; the solid
  // blade and the hub are drawn over it.
  p.drawEllipse(QPointF(17.0, 6.4), 14.6, 1.8);
  p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.4, 6.8), QPointF(30.4, 6.0));
  fillOutlined(p, ellipsePath(18.0, 6.4, 1.3, 0.9), steelBrush(5.5, 7.3), kInk, 0.6);
  if (s.detail) {
    nationMark(p, QPointF(8.6, 13.0), 1.3, s.side);
    p.setPen(QPen(shade(s.c.dark, 0.8f), 0.5));
    p.drawLine(QPointF(13.6, 14.4), QPointF(16.4, 14.4));
    p.setBrush(QColor(40, 40, 44));
    p.setPen(Qt::NoPen);
    // With detail, three small dots stacked 0.7 apart on the stub wing pod.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(20.6, 16.8 + i * 0.7), 0.3, 0.3);
  }
}

void drawAntiAir(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(16, 27.4), 13, 2.0);
  // Four road wheels on a shorter track than the tank's five.
  drawTracks(p, 3.4, 28.0, 20.4, 27.0, 4, s);
  QPainterPath hull = polygonPath({QPointF(3.0, 21.4), QPointF(4.4, 17.0), QPointF(26.0, 17.0),
                                   QPointF(28.8, 19.4), QPointF(28.4, 21.4)});
  fillOutlined(p, hull, bodyBrush(s, 17, 21.4), kInk, 1.0);
  // Twin barrels raised steeply.
  for (int i = 0; i < 2; ++i) {
    const QPointF root(17.0 + i * 2.4, 13.0 + i * 0.8);
    const QPointF tip(26.6 + i * 2.4, 2.6 + i * 0.8);
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(root, tip);
    p.setPen(QPen(QColor(120, 124, 132), 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(root, tip);
  }
  // Mount and turret.
  QPainterPath turret = polygonPath({QPointF(9.6, 17.2), QPointF(10.4, 12.4), QPointF(20.4, 11.0),
                                     QPointF(23.4, 14.2), QPointF(23.0, 17.2)});
  fillOutlined(p, turret, bodyBrush(s, 11, 17.2), kInk, 1.0);
  // Radar dish on its mast, clear of the side badge in the corner.
  p.setPen(QPen(kInk, 1.1));
  p.drawLine(QPointF(12.0, 12.4), QPointF(12.6, 7.2));
  // Two quadratic curves that leave from and return to (8.6, 4.0) make a closed crescent-shaped
  // dish.
  QPainterPath dish;
  dish.moveTo(8.6, 4.0);
  dish.quadTo(10.8, 10.2, 16.6, 7.6);
  dish.quadTo(12.0, 7.2, 8.6, 4.0);
  fillOutlined(p, dish, QColor(200, 204, 210), kInk, 0.9);
  p.setPen(QPen(withAlpha(QColor(255, 255, 255), 120), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11.2, 13.2), QPointF(19.8, 12.0));
  if (s.detail) {
    nationMark(p, QPointF(15.0, 15.0), 1.3, s.side);
    p.setPen(QPen(shade(s.c.dark, 0.8f), 0.5));
    p.drawLine(QPointF(5.4, 19.0), QPointF(26.6, 19.0));
  }
}

void drawArtillery(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(16, 27.4), 14, 2.2);
  // Six wheels; with h = 7.0 and span 20.0 the step is 4.0, so centres run from 5.9 to 25.9.
  drawTracks(p, 2.4, 29.4, 20.2, 27.2, 6, s);
  QPainterPath hull = polygonPath({QPointF(2.0, 21.2), QPointF(3.4, 16.8), QPointF(27.0, 16.8),
                                   QPointF(30.0, 19.6), QPointF(29.8, 21.2)});
  fillOutlined(p, hull, bodyBrush(s, 16.8, 21.2), kInk, 1.0);
  // Long howitzer barrel raised at an angle, with its recoil sleeve and muzzle brake.
  const QPointF root(13.0, 12.6), tip(28.0, 2.4);
  p.setPen(QPen(kInk, 3.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(root, tip);
  p.setPen(QPen(QColor(118, 122, 130), 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(root, tip);
  p.setPen(QPen(kInk, 4.4, Qt::SolidLine, Qt::FlatCap));
  // The sleeve covers the first 38% of the barrel, from the root to about (18.7, 8.72), with a
  // thicker outline than the barrel itself.
  p.drawLine(root, root + (tip - root) * 0.38);
  p.setPen(QPen(QColor(96, 100, 108), 3.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(root, root + (tip - root) * 0.38);
  p.setPen(QPen(kInk, 4.2, Qt::SolidLine, Qt::FlatCap));
  // The muzzle brake covers the last 10% of the barrel, from about (26.5, 3.42) to the tip.
  p.drawLine(tip - (tip - root) * 0.1, tip);
  p.setPen(QPen(QColor(96, 100, 108), 2.8, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(tip - (tip - root) * 0.1, tip);
  // Big armoured casemate at the rear.
  QPainterPath box = polygonPath({QPointF(3.4, 17.0), QPointF(4.4, 9.4), QPointF(15.4, 8.6),
                                  QPointF(19.6, 12.6), QPointF(20.4, 17.0)});
  fillOutlined(p, box, bodyBrush(s, 8.6, 17), kInk, 1.0);
  p.setPen(QPen(withAlpha(QColor(255, 255, 255), 120), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5.2, 10.4), QPointF(15.0, 9.7));
  fillOutlined(p, roundRectPath(6.2, 11.4, 3.0, 1.2, 0.4), QColor(30, 34, 44), kInk, 0.4);
  if (s.detail) {
    nationMark(p, QPointF(11.4, 13.8), 1.5, s.side);
    p.setPen(QPen(shade(s.c.dark, 0.8f), 0.5));
    p.drawLine(QPointF(4.0, 15.0), QPointF(19.8, 15.0));
    // With detail, a small box hangs off the rear at x 0.8, partly outside the hull.
    fillOutlined(p, roundRectPath(0.8, 16.0, 2.2, 3.6, 0.4), QColor(60, 56, 50), kInk, 0.4);
  }
}

// Draws unit type for side into a square of the given size; the figure faces the enemy:
// RED to the right, BLUE to the left.
void drawUnitFigure(QPainter& p, int type, int side, qreal size, bool detail) {
  // All figure code works in a 32 by 32 space. Scaling by size / 32 maps it onto the requested
  // square, so a size of 48 gives a factor of 1.5.
  const UnitStyle s{ownerColours(side), side, detail};
  p.save();
  p.scale(size / 32.0, size / 32.0);
  // For side 0, translating by 32 and then flipping x maps each figure point x to 32 - x inside
  // the same square. The translate is in the already scaled units, so this works for any size.
  if (side == 0) {
    p.translate(32, 0);
    p.scale(-1, 1);
  }
  // Type 0 always gets the rifle-ready soldier pose. Any type outside 0 to 5, including a negative
  // one, draws artillery.
  switch (type) {
    case 0:
      drawSoldier(p, s, 0);
      break;
    case 1:
      drawTank(p, s);
      break;
    case 2:
      drawArmouredCar(p, s);
      break;
    case 3:
      drawAssault(p, s);
      break;
    case 4:
      drawHelicopter(p, s);
      break;
    case 5:
      drawAntiAir(p, s);
      break;
    default:
      drawArtillery(p, s);
      break;
  }
  // Restoring here also undoes the pen, brush and transform changes made by the draw functions, so
  // the caller's painter is left as it was.
  p.restore();
}

// The side badge in the top corner behind the figure: a round badge at the top right for
// BLUE (which faces left), a square one at the top left for RED (which faces right).
void drawSideBadge(QPainter& p, int side) {
  // The badge is drawn in unscaled painter coordinates, so it assumes the 32-pixel board image. It
  // is placed in the corner behind each side's facing direction.
  if (side == 0) {
    const QPointF c(27.0, 4.6);
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(c, 3.9, 3.9);
    QRadialGradient g(c - QPointF(1, 1), 4);
    g.setColorAt(0, QColor(120, 180, 255));
    g.setColorAt(1, QColor(20, 70, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, 2.7, 2.7);
  } else {
    // The inner square is inset by 1.2 on each side, leaving a white border like the round badge's
    // 1.2-unit ring (3.9 - 2.7).
    const QRectF r(1.0, 1.0, 7.4, 7.4);
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(r);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(255, 120, 100));
    g.setColorAt(1, QColor(200, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r.adjusted(1.2, 1.2, -1.2, -1.2));
  }
}

// Every pixel is cleared before drawing, so only the painted figure is visible.
QImage transparentImage(int w, int h) {
  QImage img = canvas(w, h);
  img.fill(Qt::transparent);
  return img;
}

// Board picture: 32 pixels, no detail, with the side badge drawn after drawUnitFigure has restored
// the painter, so it sits on top of the figure in pixel coordinates.
QImage unitPicture(int type, int side) {
  QImage img = transparentImage(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawUnitFigure(p, type, side, 32, false);
  drawSideBadge(p, side);
  return img;
}

// Battle picture: 48 pixels with detail on and no side badge; side is shown only by the facing
// direction and the detail-only nation marks.
QImage battleFigure(int type, int side) {
  QImage img = transparentImage(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawUnitFigure(p, type, side, 48, true);
  return img;
}

}  // namespace vorq::pictures
