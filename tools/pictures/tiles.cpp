// Terrain tiles.

#include "tools/pictures/picture_parts.h"

namespace vorq::pictures {

QColor grassAt(float x, float y, uint32_t seed) {
  // fractal shades kGrass between 0.82 and 1.18 of its value for n from 0 to 1. A second noise at
  // scale 8, offset by 99 from the seed, pulls patches toward olive where it exceeds 0.6.
  const float n = fractal(x, y, seed);
  const float m = latticeNoise(x, y, 8, seed + 99, true);
  QColor c = shade(kGrass, 0.82f + 0.36f * n);
  return mixColour(c, QColor(140, 160, 70), std::max(0.0f, m - 0.6f) * 0.9f);
}

void drawGrassTufts(QPainter& p, uint32_t seed, int perRow) {
  std::vector<Sprite> tufts;
  // Each scattered point becomes a Sprite carrying the same seed. The lambda draws three dark
  // blades from one root and a lighter stroke beside them.
  for (const QPointF& pt : scatter(perRow, seed, 0.9f)) tufts.push_back({pt, 0, 1, seed});
  drawTiled(p, tufts, [](QPainter& q, const Sprite& s) {
    const QPointF a = s.at;
    q.setPen(QPen(QColor(62, 110, 36, 200), 0.9, Qt::SolidLine, Qt::RoundCap));
    q.drawLine(a, a + QPointF(-1.2, -2.4));
    q.drawLine(a, a + QPointF(0.2, -3.0));
    q.drawLine(a, a + QPointF(1.4, -2.2));
    q.setPen(QPen(QColor(168, 206, 104, 150), 0.7, Qt::SolidLine, Qt::RoundCap));
    q.drawLine(a + QPointF(0.6, 0.4), a + QPointF(1.8, -1.6));
  });
}

QImage plainTile() {
  // Seed 11 is the same grass used by the mountain, city and factory tiles, and it is mixed into
  // the high-mountain ground, so their grass matches.
  QImage img = groundImage(32, 32, [](float x, float y) { return grassAt(x, y, 11); });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawGrassTufts(p, 21, 3);
  // A few small flowers.
  std::vector<Sprite> flowers;
  // The flowers use their own scatter seed 33. Their sprite seed is 0 and is not read by the
  // lambda.
  for (const QPointF& pt : scatter(2, 33, 0.8f)) flowers.push_back({pt, 0, 1, 0});
  drawTiled(p, flowers, [](QPainter& q, const Sprite& s) {
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(240, 232, 150, 200));
    q.drawEllipse(s.at, 0.8, 0.8);
  });
  return img;
}

void drawDeciduous(QPainter& p, QPointF c, float r, uint32_t seed) {
  // The shadow is offset down and right and drawn first, so the canopy covers most of it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 50, 16, 90));
  p.drawEllipse(c + QPointF(1.4, 1.8), r, r * 0.8);
  // Canopy of three overlapping puffs, lit from the upper left.
  QPainterPath canopy;
  canopy.addEllipse(c + QPointF(-r * 0.35, 0.2), r * 0.72, r * 0.7);
  canopy.addEllipse(c + QPointF(r * 0.35, 0.3), r * 0.72, r * 0.7);
  canopy.addEllipse(c + QPointF(0, -r * 0.4), r * 0.75, r * 0.72);
  // simplified() merges the three puffs into one outline, so fillOutlined strokes only the outer
  // edge and not the lines where the puffs overlap.
  canopy = canopy.simplified();
  QRadialGradient g(c + QPointF(-r * 0.4, -r * 0.6), r * 1.6);
  // The seed picks a tint that lifts both lit stops by up to 0.16, so trees with different seeds
  // differ in shade.
  const float tint = hashUnit(static_cast<int>(seed), 3, 5) * 0.16f;
  g.setColorAt(0, shade(QColor(132, 190, 78), 0.96f + tint));
  g.setColorAt(0.55, shade(QColor(58, 124, 44), 0.95f + tint));
  g.setColorAt(1, QColor(28, 72, 28));
  fillOutlined(p, canopy, g, QColor(24, 56, 22, 220), 0.7);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 230, 130, 110));
  p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.6), r * 0.28, r * 0.2);
}

void drawConifer(QPainter& p, QPointF c, float r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 50, 16, 90));
  p.drawEllipse(c + QPointF(1.5, r * 0.9), r * 0.75, r * 0.35);
  p.setBrush(QColor(82, 56, 34));
  // The trunk starts 0.4r below c. The lowest tier's bottom at c.y + 0.55r leaves its lower part
  // showing.
  p.drawRect(QRectF(c.x() - 0.7, c.y() + r * 0.4, 1.4, r * 0.55));
  // Tiers go top to bottom and widen from 0.45r through 0.7r to 0.95r. Each starts 0.45r lower but
  // is 0.8r tall, so each later tier covers the base of the one above.
  for (int tier = 0; tier < 3; ++tier) {
    const float top = c.y() - r * 1.15 + tier * r * 0.45;
    const float w = r * (0.45f + 0.25f * tier);
    QPainterPath t = polygonPath({QPointF(c.x(), top), QPointF(c.x() + w, top + r * 0.8),
                                  QPointF(c.x() - w, top + r * 0.8)});
    QLinearGradient g(c.x() - w, 0, c.x() + w, 0);
    g.setColorAt(0, QColor(70, 128, 64));
    g.setColorAt(1, QColor(24, 70, 40));
    fillOutlined(p, t, g, QColor(18, 48, 26, 220), 0.6);
  }
}

QImage forestTile() {
  QImage img = groundImage(32, 32, [](float x, float y) {
    return shade(QColor(64, 112, 44), 0.8f + 0.35f * fractal(x, y, 41));
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  std::vector<Sprite> trees;
  // k is read after its increment for the hashes, so they see 1, 2, 3… while the tree seeds s run
  // 100, 101….
  int k = 0;
  for (const QPointF& pt : scatter(3, 57, 0.55f)) {
    const uint32_t s = 100 + k++;
    // A tree is a conifer (kind 1) where hashUnit is below 0.34. Its size is 5.4 plus up to 1.2
    // times a second hash.
    const bool conifer = hashUnit(k, 9, 77) < 0.34f;
    trees.push_back({pt, conifer ? 1 : 0, 5.4f + 1.2f * hashUnit(k, 1, 3), s});
  }
  drawTiled(p, trees, [](QPainter& q, const Sprite& s) {
    // Conifers get 1.05 times the sprite size as radius and no seed; deciduous trees receive the
    // sprite's seed for their tint.
    if (s.kind == 1)
      drawConifer(q, s.at, s.size * 1.05f);
    else
      drawDeciduous(q, s.at, s.size, s.seed);
  });
  return img;
}

void drawPeak(QPainter& p, QPointF apex, float left, float right, float base, const PeakLook& look,
              uint32_t seed) {
  // h is the peak's height from apex to base, and wl and wr are the widths left and right of the
  // apex.
  const float h = base - apex.y();
  const float wl = apex.x() - left, wr = right - apex.x();
  // j centres hashUnit on zero and keys it by seed, so every vertex nudge is the same for the same
  // seed.
  auto j = [seed](int i) { return (hashUnit(i, 5, seed) - 0.5f); };
  QPainterPath outline;
  // The silhouette has three jittered points up the left flank, the apex, three down the right and
  // a closing edge along the base.
  outline.moveTo(left, base);
  outline.lineTo(left + wl * 0.28f, base - h * (0.40f + 0.08f * j(1)));
  outline.lineTo(left + wl * 0.46f, base - h * (0.52f + 0.06f * j(2)));
  outline.lineTo(left + wl * 0.70f, base - h * (0.78f + 0.06f * j(3)));
  outline.lineTo(apex);
  outline.lineTo(apex.x() + wr * 0.26f, apex.y() + h * (0.26f + 0.06f * j(4)));
  outline.lineTo(apex.x() + wr * 0.42f, apex.y() + h * (0.20f + 0.06f * j(5)));
  outline.lineTo(apex.x() + wr * 0.70f, base - h * (0.42f + 0.06f * j(6)));
  outline.lineTo(right, base);
  outline.closeSubpath();
  // Everything right of the ridge is in shade.
  QPainterPath shadeSide;
  shadeSide.moveTo(apex);
  shadeSide.lineTo(apex.x() + wr * 0.10f, apex.y() + h * 0.35f);
  shadeSide.lineTo(apex.x() - wl * 0.06f, apex.y() + h * 0.62f);
  shadeSide.lineTo(apex.x() + wr * 0.22f, base + 1);
  shadeSide.lineTo(right + 10, base + 1);
  shadeSide.lineTo(right + 10, apex.y() - 10);
  shadeSide.lineTo(apex.x(), apex.y() - 10);
  shadeSide.closeSubpath();

  QLinearGradient gl(0, apex.y(), 0, base);
  gl.setColorAt(0, shade(look.lit, 1.12f));
  gl.setColorAt(0.7, look.lit);
  gl.setColorAt(1, mixColour(look.lit, look.foot, 0.6f));
  p.setPen(Qt::NoPen);
  p.setBrush(gl);
  p.drawPath(outline);
  QLinearGradient gd(0, apex.y(), 0, base);
  gd.setColorAt(0, look.dark);
  gd.setColorAt(0.7, shade(look.dark, 0.92f));
  gd.setColorAt(1, mixColour(look.dark, shade(look.foot, 0.7f), 0.6f));
  p.setBrush(gd);
  // The dark face is painted over the lit fill, which covered the whole outline.
  const QPainterPath darkFace = outline.intersected(shadeSide);
  p.drawPath(darkFace);

  // Strata and gullies.
  p.save();
  p.setClipPath(outline);
  p.setPen(QPen(shade(look.dark, 0.72f), 0.6, Qt::SolidLine, Qt::RoundCap));
  // Four dark strata dashes step down and left across the lit face, from 0.3 to 0.75 of the
  // height.
  for (int i = 0; i < 4; ++i) {
    const float y = apex.y() + h * (0.3f + 0.15f * i);
    const float x = apex.x() - wl * (0.15f + 0.12f * i) + 2 * j(10 + i);
    p.drawLine(QPointF(x, y), QPointF(x + 2.2 + j(20 + i) * 2, y + 1.4));
  }
  p.setPen(QPen(withAlpha(shade(look.lit, 1.25f), 160), 0.6, Qt::SolidLine, Qt::RoundCap));
  // Three pale gully marks step down the right face from 0.45 of the height.
  for (int i = 0; i < 3; ++i) {
    const float y = apex.y() + h * (0.45f + 0.15f * i);
    const float x = apex.x() + wr * (0.25f + 0.15f * i);
    p.drawLine(QPointF(x, y), QPointF(x + 1.2, y + 2.4));
  }
  if (look.snow) {
    // The cap runs from 4 px above the apex down to a snowline near 0.36h. Its lower edge is nine
    // points from right to left, alternating 0.10h below and 0.04h above the line, each jittered.
    // closeSubpath returns to the top-left start.
    QPainterPath cap;
    const float line = apex.y() + h * 0.36f;
    cap.moveTo(left - 2, apex.y() - 4);
    cap.lineTo(right + 2, apex.y() - 4);
    cap.lineTo(right + 2, line - h * 0.06f);
    for (int i = 0; i <= 8; ++i) {
      const float x = right - (right - left) * i / 8.0f;
      const float y = line + ((i % 2) ? h * 0.10f : -h * 0.04f) + j(30 + i) * h * 0.06f;
      cap.lineTo(x, y);
    }
    cap.closeSubpath();
    // Clipping the cap to the outline keeps snow on the rock. The part also inside the shade side
    // is repainted bluish-grey.
    const QPainterPath snow = outline.intersected(cap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 252, 255));
    p.drawPath(snow);
    p.setBrush(QColor(176, 192, 216));
    p.drawPath(snow.intersected(shadeSide));
  }
  p.restore();
  // The outline is stroked last, over every fill.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(look.line, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(outline);
}

QImage mountainTile() {
  QImage img = groundImage(32, 32, [](float x, float y) { return grassAt(x, y, 11); });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawGrassTufts(p, 23, 2);
  const PeakLook look{QColor(200, 162, 104), QColor(132, 92, 56), QColor(74, 50, 28),
                      QColor(110, 150, 64), false};
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 50, 20, 70));
  p.drawEllipse(QPointF(17, 27.8), 14.5, 2.6);
  drawPeak(p, QPointF(11, 5), 0.5, 24, 25, look, 3);
  // The second peak is drawn over the first, overlapping its right flank.
  drawPeak(p, QPointF(23, 10), 11, 31.5, 28.5, look, 4);
  return img;
}

QImage highMountainTile() {
  QImage img = groundImage(32, 32, [](float x, float y) {
    // The grass is mixed 15% toward grey so the high ground looks stonier than the plain.
    return mixColour(grassAt(x, y, 11), QColor(140, 136, 120), 0.15f);
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Loose rocks on the ground, tiled.
  std::vector<Sprite> rocks;
  for (const QPointF& pt : scatter(3, 71, 0.9f)) rocks.push_back({pt, 0, 1, 0});
  // Each rock is a dark ellipse offset down and right under a lighter stone.
  drawTiled(p, rocks, [](QPainter& q, const Sprite& s) {
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(70, 72, 60));
    q.drawEllipse(s.at + QPointF(0.4, 0.4), 1.3, 0.9);
    q.setBrush(QColor(176, 172, 160));
    q.drawEllipse(s.at, 1.1, 0.7);
  });
  const PeakLook look{QColor(176, 172, 168), QColor(100, 96, 98), QColor(44, 42, 46),
                      QColor(120, 140, 90), true};
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 30, 80));
  p.drawEllipse(QPointF(16, 29.2), 15.5, 2.4);
  // The left and right peaks reach past the tile edges at -1 and 33. The tallest peak, apex (16,
  // 1.2), is drawn last so it stands in front of both.
  drawPeak(p, QPointF(6, 10), -1, 15, 27, look, 7);
  drawPeak(p, QPointF(26.5, 11), 17, 33, 28, look, 8);
  drawPeak(p, QPointF(16, 1.2), 2, 30, 30, look, 9);
  return img;
}

QImage seaTile() {
  QImage img = groundImage(32, 32, [](float x, float y) {
    // fractal shades the deep blue. Where the scale-4 noise exceeds 0.7, the colour is pulled
    // toward a lighter blue, scaled by 1.2.
    const float n = fractal(x, y, 81);
    const float m = latticeNoise(x, y, 4, 83, true);
    QColor c = shade(QColor(40, 96, 178), 0.82f + 0.34f * n);
    return mixColour(c, QColor(70, 140, 210), std::max(0.0f, m - 0.7f) * 1.2f);
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  std::vector<Sprite> waves;
  for (const QPointF& pt : scatter(3, 91, 0.8f)) waves.push_back({pt, 0, 1, 0});
  drawTiled(p, waves, [](QPainter& q, const Sprite& s) {
    const QPointF a = s.at;
    QPainterPath w;
    // Two quadratic arcs meet at the sprite point, making a double crest 6.4 px wide.
    w.moveTo(a + QPointF(-3.2, 0.6));
    w.quadTo(a + QPointF(-1.6, -1.4), a + QPointF(0, 0.2));
    w.quadTo(a + QPointF(1.6, -1.4), a + QPointF(3.2, 0.6));
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(QColor(24, 62, 130, 150), 1.0, Qt::SolidLine, Qt::RoundCap));
    // The same crest is drawn first offset by (0.3, 0.8) in dark blue as its shadow, then in pale
    // blue on top.
    q.drawPath(w.translated(0.3, 0.8));
    q.setPen(QPen(QColor(190, 225, 255, 210), 0.9, Qt::SolidLine, Qt::RoundCap));
    q.drawPath(w);
  });
  return img;
}

// Packed earth with gravel; it covers the whole tile so that roads join in every direction.
QImage roadTile() {
  QImage img = groundImage(32, 32, [](float x, float y) {
    const float n = fractal(x, y, 401);
    const float m = latticeNoise(x, y, 4, 402, true);
    QColor c = shade(QColor(196, 170, 122), 0.86f + 0.26f * n);
    return mixColour(c, QColor(160, 132, 92), std::max(0.0f, m - 0.55f) * 1.4f);
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  std::vector<Sprite> stones;
  for (const QPointF& pt : scatter(5, 407, 0.95f)) stones.push_back({pt, 0, 1, 0});
  // Stones are renumbered 0, 1, 2… after scattering, so each gets its own size and colour from
  // hashUnit with seed 409.
  int k = 0;
  for (Sprite& s : stones) s.seed = k++;
  drawTiled(p, stones, [](QPainter& q, const Sprite& s) {
    // Radius is 0.6 plus up to 0.6 times the hash. A second hash picks a light or a grey stone,
    // about evenly if hashUnit is uniform.
    const float r = 0.6f + 0.6f * hashUnit(static_cast<int>(s.seed), 1, 409);
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(110, 90, 62, 200));
    q.drawEllipse(s.at + QPointF(0.35, 0.35), r, r * 0.8);
    q.setBrush(hashUnit(static_cast<int>(s.seed), 2, 409) < 0.5f ? QColor(226, 212, 180)
                                                                 : QColor(170, 160, 146));
    q.drawEllipse(s.at, r, r * 0.8);
  });
  return img;
}

// Flag on a pole in the owner's colour, standing in the tile's top-left corner.
void drawFlag(QPainter& p, QPointF foot, float height, const SideColours& c, float scale) {
  // All sizes scale with scale: the pole's pen width, the cloth of 8.5 by 5.5 and the finial.
  const QPointF top(foot.x(), foot.y() - height);
  p.setPen(QPen(QColor(40, 36, 34), 1.1 * scale, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(foot, top);
  const float w = 8.5f * scale, h = 5.5f * scale;
  QPainterPath f;
  f.moveTo(top + QPointF(0.5 * scale, 0.2 * scale));
  // The top and bottom edges are cubics whose control points sit 1.4 × scale above and below,
  // giving the cloth an S-shaped wave. It starts 0.5 × scale right of the pole.
  f.cubicTo(top + QPointF(w * 0.35, -1.4 * scale), top + QPointF(w * 0.65, 1.4 * scale),
            top + QPointF(w, 0));
  f.lineTo(top + QPointF(w, h));
  f.cubicTo(top + QPointF(w * 0.65, h + 1.4 * scale), top + QPointF(w * 0.35, h - 1.4 * scale),
            top + QPointF(0.5 * scale, h + 0.2 * scale));
  f.closeSubpath();
  // The gradient darkens the middle to 0.82, so the fold looks shaded.
  QLinearGradient g(top, top + QPointF(w, 0));
  g.setColorAt(0, c.flag);
  g.setColorAt(0.5, shade(c.flag, 0.82f));
  g.setColorAt(1, c.flag);
  fillOutlined(p, f, g, kInk, 0.8 * scale);
  p.setPen(Qt::NoPen);
  // A gold knob is drawn last, over the pole's top.
  p.setBrush(QColor(250, 220, 80));
  p.drawEllipse(top, 1.0 * scale, 1.0 * scale);
}

// A gabled house seen from the front, its roof in the owner's colour.
void drawHouse(QPainter& p, float x, float base, float w, float h, float roofH,
               const SideColours& c, const QColor& wall) {
  // The shadow is offset to the right and drawn first, under the body.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 40, 10, 80));
  p.drawEllipse(QPointF(x + w / 2 + 1.2, base + 0.6), w * 0.62, 1.4);
  QPainterPath body = roundRectPath(x, base - h, w, h, 0.4);
  QLinearGradient gw(x, 0, x + w, 0);
  gw.setColorAt(0, wall);
  gw.setColorAt(1, shade(wall, 0.8f));
  fillOutlined(p, body, gw, kInk, 0.7);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 62, 80));
  // Two windows at 0.16 and 0.62 of the width have their tops 0.68 of the height above the base.
  const float wy = base - h * 0.68f;
  p.drawRect(QRectF(x + w * 0.16, wy, w * 0.22, h * 0.3));
  p.drawRect(QRectF(x + w * 0.62, wy, w * 0.22, h * 0.3));
  // The roof overhangs the wall by 1 px each side. Its gradient runs from light at the ridge's
  // left to dark at the right eaves.
  QPainterPath roof =
      polygonPath({QPointF(x - 1.0, base - h + 0.3), QPointF(x + w / 2, base - h - roofH),
                   QPointF(x + w + 1.0, base - h + 0.3)});
  QLinearGradient gr(x, base - h - roofH, x + w, base - h);
  gr.setColorAt(0, c.light);
  gr.setColorAt(0.45, c.body);
  gr.setColorAt(1, c.dark);
  fillOutlined(p, roof, gr, kInk, 0.7);
}

// The paved ground of a city or factory, tinted with the owner's colour and edged in it, so
// that the owner still shows round a unit standing on the place.
void drawOwnerGround(QPainter& p, int owner, const QColor& paving) {
  const SideColours c = ownerColours(owner);
  // Owner 2 keeps the plain paving and gets white and grey edges. Any other owner's paving is
  // mixed 42% toward its body colour and edged in its dark and light colours.
  const QColor ground = owner == 2 ? paving : mixColour(paving, c.body, 0.42f);
  const QRectF area(1.2, 1.2, 29.6, 29.6);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(area, 6, 6);
  // Paving joints.
  p.setClipRect(area.adjusted(1, 1, -1, -1));
  p.setPen(QPen(withAlpha(shade(ground, 0.82f), 160), 0.5));
  for (int y = 4; y < 32; y += 4) p.drawLine(QPointF(0, y), QPointF(32, y));
  for (int y = 0; y < 32; y += 4)
    for (int x = (y / 4) % 2 * 3; x < 32; x += 6) p.drawLine(QPointF(x, y), QPointF(x, y + 4));
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(owner == 2 ? QColor(236, 236, 240) : c.dark, 1.4));
  p.drawRoundedRect(area, 6, 6);
  p.setPen(QPen(owner == 2 ? QColor(120, 120, 126) : c.light, 0.6));
  p.drawRoundedRect(area.adjusted(1.0, 1.0, -1.0, -1.0), 5, 5);
  // restore returns the caller's pen, brush and clipping, which this function changed.
  p.restore();
}

QImage cityTile(int owner) {
  QImage img = groundImage(32, 32, [](float x, float y) { return grassAt(x, y, 11); });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Layers go back to front: grass, tufts, owner ground, the small rear house, the tower, two
  // front houses and the flag.
  drawGrassTufts(p, 21, 2);
  const SideColours c = ownerColours(owner);
  drawOwnerGround(p, owner, QColor(184, 170, 138));
  const QColor wall(238, 228, 204);
  drawHouse(p, 10, 15, 8, 6, 4, c, wall);
  // Town hall tower.
  {
    QPainterPath tower = roundRectPath(19.5, 6, 6, 12, 0.4);
    QLinearGradient g(19.5, 0, 25.5, 0);
    g.setColorAt(0, QColor(232, 220, 196));
    g.setColorAt(1, QColor(184, 172, 150));
    fillOutlined(p, tower, g, kInk, 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 62, 80));
    p.drawRect(QRectF(21.6, 9, 1.8, 2.4));
    p.drawRect(QRectF(21.6, 13, 1.8, 2.4));
    // The spire takes the owner's light and dark colours, like the house roofs.
    QPainterPath spire = polygonPath({QPointF(18.8, 6.3), QPointF(22.5, 0.6), QPointF(26.2, 6.3)});
    QLinearGradient gs(19, 0, 26, 0);
    gs.setColorAt(0, c.light);
    gs.setColorAt(1, c.dark);
    fillOutlined(p, spire, gs, kInk, 0.7);
  }
  drawHouse(p, 3.5, 26, 10, 7, 4.5, c, wall);
  drawHouse(p, 16, 28, 12, 7.5, 5, c, shade(wall, 0.97f));
  // The pole's foot at (4.5, 15) with height 12.5 puts its top at y 2.5.
  drawFlag(p, QPointF(4.5, 15), 12.5, c);
  return img;
}

QImage factoryTile(int owner) {
  QImage img = groundImage(32, 32, [](float x, float y) { return grassAt(x, y, 11); });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawGrassTufts(p, 21, 2);
  const SideColours c = ownerColours(owner);
  drawOwnerGround(p, owner, QColor(160, 160, 154));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 40, 10, 80));
  p.drawEllipse(QPointF(17, 28.6), 14, 1.6);
  // Chimney with smoke.
  {
    // The chimney ends at y 17, below the hall's top at 15. Drawing it before the hall lets the
    // hall cover its foot.
    QPainterPath ch =
        polygonPath({QPointF(23.2, 3.5), QPointF(26.4, 3.5), QPointF(27.2, 17), QPointF(22.4, 17)});
    QLinearGradient g(22.4, 0, 27.2, 0);
    g.setColorAt(0, QColor(150, 146, 140));
    g.setColorAt(1, QColor(90, 86, 82));
    fillOutlined(p, ch, g, kInk, 0.7);
    p.setPen(QPen(QColor(50, 48, 46), 1.0));
    p.drawLine(QPointF(23.1, 6), QPointF(26.5, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 232, 210));
    p.drawEllipse(QPointF(25.5, 1.6), 2.4, 1.6);
    p.setBrush(QColor(210, 210, 214, 170));
    p.drawEllipse(QPointF(29.2, 0.6), 2.2, 1.4);
  }
  // Hall with a sawtooth roof in the owner's colour.
  const float left = 4, right = 25, top = 15, base = 27;
  QPainterPath hall = roundRectPath(left, top, right - left, base - top, 0.4);
  QLinearGradient gw(0, top, 0, base);
  gw.setColorAt(0, QColor(196, 176, 150));
  gw.setColorAt(1, QColor(150, 128, 104));
  fillOutlined(p, hall, gw, kInk, 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(58, 70, 96));
  // Four windows at a 5.2-px pitch. The door's centre line at left + 10.5 splits it into two
  // leaves.
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(left + 1.6 + i * 5.2, top + 2.2, 3.4, 2.6));
  p.setBrush(QColor(70, 56, 44));
  p.drawRect(QRectF(left + 8.2, base - 5.5, 4.6, 5.5));
  p.setPen(QPen(QColor(110, 90, 70), 0.6));
  p.drawLine(QPointF(left + 10.5, base - 5.5), QPointF(left + 10.5, base));
  // 21 px over 3 teeth gives tw = 7. The glass is filled after each slope so it lies on the
  // slope's vertical face.
  const int teeth = 3;
  const float tw = (right - left) / teeth;
  for (int i = 0; i < teeth; ++i) {
    const float x0 = left + i * tw;
    QPainterPath glass =
        polygonPath({QPointF(x0 + tw, top - 5), QPointF(x0 + tw, top), QPointF(x0 + tw - 1.6, top),
                     QPointF(x0 + tw - 1.6, top - 4)});
    QPainterPath slope = polygonPath(
        {QPointF(x0 - 0.4, top + 0.3), QPointF(x0 + tw, top - 5.2), QPointF(x0 + tw, top + 0.3)});
    QLinearGradient gr(x0, top, x0 + tw, top - 5);
    gr.setColorAt(0, c.dark);
    gr.setColorAt(0.6, c.body);
    gr.setColorAt(1, c.light);
    fillOutlined(p, slope, gr, kInk, 0.7);
    fillOutlined(p, glass, QColor(170, 210, 236), kInk, 0.5);
  }
  drawFlag(p, QPointF(3.2, 14), 11.5, c);
  return img;
}

}  // namespace vorq::pictures
