// The capture screen's illustrations and the results report's paper and stamp.

#include "tools/pictures/picture_parts.h"

namespace vorq::pictures {

// Fills only the rows above the horizon with a vertical gradient from top at row 0 to low at the
// horizon. The rows below are left as canvas returns them, so callers paint them over.
// captureCity, for example, passes horizon 92 on a 120-row image, and drawGround then covers rows
// 92 to 119.
QImage skyBackground(int w, int h, int horizon, const QColor& top, const QColor& low) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, horizon);
  g.setColorAt(0, top);
  g.setColorAt(1, low);
  p.fillRect(0, 0, w, horizon, g);
  return img;
}

// Each centre gets three overlapping ellipses: a main puff of size by 0.45 size, a smaller one
// shifted left and down, and one shifted right and up. With size 14, the left puff sits at the
// centre plus (-7, 1.4) with radii 8.4 by 4.9. The pen is cleared once, so no puff is outlined.
void drawClouds(QPainter& p, std::initializer_list<QPointF> at, qreal size) {
  p.setPen(Qt::NoPen);
  for (const QPointF& c : at) {
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(c, size, size * 0.45);
    p.drawEllipse(c + QPointF(-size * 0.5, size * 0.1), size * 0.6, size * 0.35);
    p.drawEllipse(c + QPointF(size * 0.3, -size * 0.2), size * 0.55, size * 0.4);
  }
}

// Traces the ridge from 20 px below base on the left, with a point every 4 px of width, and closes
// it 20 px below base on the right. The fill therefore reaches under the ground band that the
// capture scenes paint afterwards. y is held at 0 in both noise calls, so the profile varies only
// along x and a given seed always gives the same ridge.
void drawHills(QPainter& p, int w, qreal base, qreal height, const QColor& colour, uint32_t seed) {
  QPainterPath hills;
  hills.moveTo(0, base + 20);
  for (int x = 0; x <= w; x += 4) {
    // Mixes two noise scales, 32 and 8, weighted 0.7 and 0.3, so broad swells carry small bumps;
    // each point rises height times this value above base.
    const float n =
        latticeNoise(x, 0, 32, seed, false) * 0.7f + latticeNoise(x, 0, 8, seed, false) * 0.3f;
    hills.lineTo(x, base - height * n);
  }
  hills.lineTo(w, base + 20);
  hills.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(hills);
}

// Fills from top down to the image bottom with a darkening green, then scatters 60 grass ticks.
// Their positions come from hashUnit with the fixed seed 301, so every call gives the same
// pattern.
void drawGround(QPainter& p, int w, int h, int top) {
  QLinearGradient g(0, top, 0, h);
  g.setColorAt(0, QColor(110, 160, 70));
  g.setColorAt(1, QColor(66, 112, 44));
  p.fillRect(0, top, w, h - top, g);
  for (int i = 0; i < 60; ++i) {
    // Ticks start at least 2 px below top because each stroke rises about 2 px, which keeps them
    // at the ground line rather than in the sky.
    const qreal x = hashUnit(i, 1, 301) * w, y = top + 2 + hashUnit(i, 2, 301) * (h - top - 2);
    p.setPen(QPen(QColor(50, 96, 34, 160), 0.8));
    p.drawLine(QPointF(x, y), QPointF(x - 1, y - 2));
    p.drawLine(QPointF(x, y), QPointF(x + 1, y - 2.2));
  }
}

// A building front with rows of lit and dark windows.
void drawBlock(QPainter& p, qreal x, qreal base, qreal w, qreal h, const QColor& wall,
               const QColor& roof, int roofKind, uint32_t seed) {
  // A horizontal gradient, brightened on the left and darkened on the right, gives the front a
  // side light.
  QLinearGradient g(x, 0, x + w, 0);
  g.setColorAt(0, shade(wall, 1.06f));
  g.setColorAt(1, shade(wall, 0.82f));
  fillOutlined(p, roundRectPath(x, base - h, w, h, 0.5), g, QColor(40, 36, 40), 1.0);
  // One window column per 6 px of width after a 3-px margin and one row per 8 px of height after
  // 6, never fewer than one. For w 24 and h 40: cols = 21/6 = 3, rows = 34/8 = 4, cw = 22/3 ≈
  // 7.33. Each window is half a cell wide and offset a quarter cell, so it is centred in its cell.
  const int cols = std::max(1, static_cast<int>((w - 3) / 6));
  const int rows = std::max(1, static_cast<int>((h - 6) / 8));
  const qreal cw = (w - 2) / cols;
  p.setPen(Qt::NoPen);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // A window is lit where hashUnit is below 0.25, keyed by row, column and the block's seed,
      // so blocks given different seeds get different patterns.
      const bool lit = hashUnit(r, c, seed) < 0.25f;
      p.setBrush(lit ? QColor(255, 226, 140) : QColor(64, 74, 100));
      p.drawRect(QRectF(x + 1 + c * cw + cw * 0.25, base - h + 4 + r * 8, cw * 0.5, 4.5));
    }
  // roofKind 1 adds a gable rising 0.4 times the width above the wall and overhanging 2 px each
  // side; 2 adds a flat 3-px coping. Any other value leaves the top bare. The roof is drawn after
  // the windows so it covers the wall's top edge.
  if (roofKind == 1) {
    QPainterPath gable =
        polygonPath({QPointF(x - 2, base - h + 0.5), QPointF(x + w / 2, base - h - w * 0.4),
                     QPointF(x + w + 2, base - h + 0.5)});
    QLinearGradient gr(x, base - h - w * 0.4, x + w, base - h);
    gr.setColorAt(0, shade(roof, 1.2f));
    gr.setColorAt(1, shade(roof, 0.75f));
    fillOutlined(p, gable, gr, QColor(40, 36, 40), 1.0);
  } else if (roofKind == 2) {
    fillOutlined(p, roundRectPath(x - 1, base - h - 2, w + 2, 3, 0.5), roof, QColor(40, 36, 40),
                 1.0);
  }
}

QImage captureCity() {
  // The scene is painted back to front, each layer over the last: sky, clouds, hills, ground, back
  // blocks, town hall, front houses, street, trees and frame.
  QImage img = skyBackground(160, 120, 92, QColor(96, 158, 226), QColor(214, 232, 246));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawClouds(p, {QPointF(30, 18), QPointF(118, 28)}, 14);
  drawHills(p, 160, 84, 18, QColor(150, 184, 170), 7);
  drawGround(p, 160, 120, 92);
  const QColor slate(96, 100, 116), tile(150, 96, 70);
  // Back row.
  drawBlock(p, 6, 92, 24, 40, QColor(214, 204, 186), slate, 2, 1);
  drawBlock(p, 118, 92, 30, 46, QColor(200, 196, 190), slate, 2, 2);
  // Town hall with a clock tower in the middle.
  drawBlock(p, 62, 92, 36, 34, QColor(232, 222, 200), tile, 1, 3);
  {
    // The tower is drawn after the hall block so it stands in front of the hall's gable. At x 72
    // to 88 it is centred on x 80, which is the hall's centre (62 + 36 / 2).
    fillOutlined(p, roundRectPath(72, 24, 16, 36, 0.5), QColor(228, 216, 192), QColor(40, 36, 40),
                 1.0);
    fillOutlined(p, ellipsePath(80, 36, 5, 5), QColor(250, 248, 236), QColor(40, 36, 40), 1.0);
    // Both hands start at the face centre (80, 36). The pen set here also draws the finial above
    // the spire.
    p.setPen(QPen(QColor(40, 36, 40), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(80, 36), QPointF(80, 32.5));
    p.drawLine(QPointF(80, 36), QPointF(82.6, 36.8));
    // The spire's base at y 24.5 dips just below the tower top at 24, so no gap shows between
    // them.
    QPainterPath spire = polygonPath({QPointF(70, 24.5), QPointF(80, 6), QPointF(90, 24.5)});
    QLinearGradient g(70, 0, 90, 0);
    g.setColorAt(0, QColor(110, 170, 150));
    g.setColorAt(1, QColor(50, 100, 86));
    fillOutlined(p, spire, g, QColor(40, 36, 40), 1.0);
    p.drawLine(QPointF(80, 6), QPointF(80, 1));
    // The door spans x 75 to 85 around the same centre and ends at y 92, the hall's base.
    fillOutlined(p, roundRectPath(75, 80, 10, 12, 4), QColor(90, 60, 40), QColor(40, 36, 40), 1.0);
  }
  // Front row of houses.
  drawBlock(p, 26, 100, 30, 28, QColor(240, 230, 210), tile, 1, 4);
  drawBlock(p, 96, 102, 26, 26, QColor(226, 214, 188), QColor(120, 84, 64), 1, 5);
  drawBlock(p, 0, 104, 18, 22, QColor(236, 226, 206), slate, 1, 6);
  drawBlock(p, 134, 106, 24, 24, QColor(236, 220, 196), tile, 1, 8);
  // Street and trees.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 160, 140));
  // The street band covers y 106 to 114, hiding the feet of every block. A darker strip at 113
  // marks its lower kerb.
  p.drawRect(QRectF(0, 106, 160, 8));
  p.setBrush(QColor(150, 140, 120));
  p.drawRect(QRectF(0, 113, 160, 1.5));
  // Each trunk runs from y 96 to the street at 106. The tree's x doubles as its drawDeciduous
  // seed, so each tree gets its own tint.
  for (qreal x : {60.0, 90.0, 126.0}) {
    p.setBrush(QColor(90, 64, 40));
    p.drawRect(QRectF(x - 1, 96, 2, 10));
    drawDeciduous(p, QPointF(x, 93), 6.5, static_cast<uint32_t>(x));
  }
  // A 2-px frame inset 1 px outlines the whole 160×120 picture.
  p.setPen(QPen(QColor(30, 30, 40), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 158, 118));
  return img;
}

QImage captureFactory() {
  QImage img = skyBackground(160, 120, 92, QColor(150, 170, 196), QColor(226, 226, 220));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawClouds(p, {QPointF(130, 16)}, 12);
  drawHills(p, 160, 86, 14, QColor(156, 170, 160), 9);
  drawGround(p, 160, 120, 92);
  const QColor line(40, 36, 40);
  // Smoke from the chimneys.
  for (int i = 0; i < 9; ++i) {
    // The first plume rises from the chimney topped at (108, 20). Each puff moves 4.5 right and
    // 2.2 up, wobbles by sin(i), grows, and loses 14 of alpha: 200 for the first, 88 for the last.
    // The puffs are painted before the chimneys so the stacks cover the plume's root.
    const QPointF c(112 + i * 4.5 + std::sin(i) * 2, 18 - i * 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 204, 200 - i * 14));
    p.drawEllipse(c, 5 + i * 0.8, 4 + i * 0.6);
  }
  // This second plume relies on the NoPen set in the first loop. Its alpha falls by 18 per puff,
  // from 190 to 82.
  for (int i = 0; i < 7; ++i) {
    const QPointF c(132 + i * 4, 30 - i * 2.4);
    p.setBrush(QColor(170, 170, 176, 190 - i * 18));
    p.drawEllipse(c, 4 + i * 0.7, 3.4 + i * 0.5);
  }
  // Chimneys.
  for (auto [x, top, w] : {std::tuple{108.0, 20.0, 9.0}, std::tuple{128.0, 32.0, 8.0}}) {
    QPainterPath ch = polygonPath(
        {QPointF(x, top), QPointF(x + w, top), QPointF(x + w + 2, 78), QPointF(x - 2, 78)});
    QLinearGradient g(x - 2, 0, x + w + 2, 0);
    g.setColorAt(0, QColor(176, 108, 84));
    g.setColorAt(1, QColor(110, 62, 48));
    fillOutlined(p, ch, g, line, 1.0);
    p.setPen(QPen(QColor(240, 240, 240), 2.2));
    p.drawLine(QPointF(x - 0.2, top + 6), QPointF(x + w + 0.2, top + 6));
    p.setPen(QPen(line, 1.0));
    p.drawRect(QRectF(x - 1, top - 2, w + 2, 3));
  }
  // Water tank on legs.
  p.setPen(QPen(line, 1.2));
  // The legs splay outward to y 90 and are braced at y 75. The tank is filled afterwards so it
  // covers the legs' top ends.
  p.drawLine(QPointF(18, 60), QPointF(14, 90));
  p.drawLine(QPointF(30, 60), QPointF(34, 90));
  p.drawLine(QPointF(16, 75), QPointF(32, 75));
  fillOutlined(p, roundRectPath(10, 44, 28, 18, 4), QColor(150, 160, 170), line, 1.0);
  // Main hall with a sawtooth roof.
  const qreal left = 40, right = 152, top = 56, base = 100;
  QLinearGradient gw(0, top, 0, base);
  gw.setColorAt(0, QColor(200, 178, 150));
  gw.setColorAt(1, QColor(156, 132, 106));
  fillOutlined(p, roundRectPath(left, top, right - left, base - top, 0.5), gw, line, 1.2);
  p.setPen(QPen(QColor(140, 118, 94), 0.6));
  // Horizontal siding lines every 4 px run from 4 px below the hall's top down to its base.
  for (qreal y = top + 4; y < base; y += 4) p.drawLine(QPointF(left + 1, y), QPointF(right - 1, y));
  // With 112 px of hall and 5 teeth, tw = 22.4. Each tooth is a slope rising 16 px toward its
  // right edge, with a 4-px-wide glazed quad on its vertical face. Each slope starts 1 px left of
  // its tooth, so neighbouring teeth overlap without a gap.
  const int teeth = 5;
  const qreal tw = (right - left) / teeth;
  for (int i = 0; i < teeth; ++i) {
    const qreal x0 = left + i * tw;
    QPainterPath slope = polygonPath(
        {QPointF(x0 - 1, top + 0.5), QPointF(x0 + tw, top - 16), QPointF(x0 + tw, top + 0.5)});
    QLinearGradient gr(x0, top, x0 + tw, top - 16);
    gr.setColorAt(0, QColor(90, 92, 100));
    gr.setColorAt(1, QColor(150, 154, 164));
    fillOutlined(p, slope, gr, line, 1.0);
    fillOutlined(p,
                 polygonPath({QPointF(x0 + tw, top - 16), QPointF(x0 + tw, top),
                              QPointF(x0 + tw - 4, top), QPointF(x0 + tw - 4, top - 11)}),
                 QColor(170, 214, 240), line, 0.8);
  }
  // Nine windows at a 12-px pitch start at x 45. The last ends at 148, inside the hall's right
  // edge at 152.
  for (int i = 0; i < 9; ++i)
    fillOutlined(p, roundRectPath(left + 5 + i * 12, top + 8, 7, 9, 0.5), QColor(70, 86, 116), line,
                 0.8);
  // Loading doors.
  for (qreal x : {60.0, 110.0}) {
    // Doors stand 18 by 20 on the hall's base, with slats every 3 px.
    fillOutlined(p, roundRectPath(x, base - 20, 18, 20, 0.5), QColor(120, 128, 136), line, 1.0);
    p.setPen(QPen(QColor(90, 96, 104), 0.8));
    for (qreal y = base - 17; y < base; y += 3) p.drawLine(QPointF(x + 1, y), QPointF(x + 17, y));
  }
  // Fence and yard.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(160, 158, 150));
  // The yard strip begins exactly at the hall's base, y 100. The fence to its left has posts every
  // 5 px between two rails.
  p.drawRect(QRectF(0, 100, 160, 12));
  p.setPen(QPen(QColor(70, 70, 76), 1.0));
  p.drawLine(QPointF(0, 104), QPointF(38, 104));
  for (qreal x = 2; x < 38; x += 5) p.drawLine(QPointF(x, 98), QPointF(x, 110));
  p.drawLine(QPointF(0, 99), QPointF(38, 99));
  p.setPen(QPen(QColor(30, 30, 40), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 158, 118));
  return img;
}

QImage captureSoldier(int side) {
  QImage img = transparentImage(40, 56);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The picture is 40×56 and stays transparent except for the figure.
  const UnitStyle s{ownerColours(side), side, true};
  // The marching soldier spans about x 7..22 and y 4..29 of its 32 box.
  const qreal scale = 2.05;
  // Maps point (14.6, 28.6) of drawSoldier's coordinates to (20, 55), the bottom centre of the
  // picture, at 2.05 times size: 20 - 14.6 × 2.05 + 14.6 × 2.05 = 20.
  p.translate(20 - 14.6 * scale, 55 - 28.6 * scale);
  p.scale(scale, scale);
  // For side 0, x becomes 29.2 - x. This mirrors the figure about x 14.6, so it faces the other
  // way while keeping the same anchor.
  if (side == 0) {
    p.translate(29.2, 0);
    p.scale(-1, 1);
  }
  drawSoldier(p, s, 1);
  return img;
}

// ---------------------------------------------------------------------------------------------
// Results report: aged paper and the stamp.

QImage paperPicture() {
  const int w = 640, h = 480;
  // The lambda turns a point into a colour: fibre noise shades the base cream, blotch noise stains
  // it, and an edge term browns the borders.
  QImage img = groundImage(w, h, [w, h](float x, float y) {
    const float fibre = fractal(x, y, 501, false, 16);
    const float blotch =
        latticeNoise(x, y, 64, 503, false) * 0.6f + latticeNoise(x, y, 32, 504, false) * 0.4f;
    // dx and dy run from -1 to 1 across the sheet. edge is zero while dx² + dy² < 0.4375 and grows
    // outward: 0.27 at the middle of a side (dx 1, dy 0) and 0.75 at a corner.
    const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
    const float edge = std::clamp((dx * dx * 0.8f + dy * dy * 0.8f - 0.35f) * 0.6f, 0.0f, 1.0f);
    QColor c(236, 224, 192);
    c = shade(c, 0.95f + 0.07f * fibre);
    // Stains appear only where blotch exceeds 0.62, and the excess is scaled by 1.6 into the mix
    // amount.
    c = mixColour(c, QColor(196, 160, 104), std::max(0.0f, blotch - 0.62f) * 1.6f);
    c = mixColour(c, QColor(170, 130, 80), edge);
    // Folded in four: a soft crease across the middle both ways.
    const float cv = std::abs(x - w / 2.0f), ch = std::abs(y - h / 2.0f);
    if (cv < 3) c = shade(c, x < w / 2.0f ? 0.97f + 0.01f * cv : 1.03f - 0.01f * cv);
    if (ch < 3) c = shade(c, y < h / 2.0f ? 0.97f + 0.01f * ch : 1.03f - 0.01f * ch);
    return c;
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A faint ring where a cup stood, and a few fibres.
  p.setBrush(Qt::NoBrush);
  // Two faint, slightly offset ellipses of alpha 40 and 25 make the ring.
  p.setPen(QPen(QColor(150, 110, 60, 40), 3.0));
  p.drawEllipse(QPointF(548, 400), 34, 32);
  p.setPen(QPen(QColor(150, 110, 60, 25), 1.5));
  p.drawEllipse(QPointF(551, 402), 30, 29);
  // 120 fibres with hashed positions, directions and lengths of 3 plus up to 6 times hashUnit, all
  // keyed on seed 511, so the sheet is the same on every call.
  for (int i = 0; i < 120; ++i) {
    const QPointF a(hashUnit(i, 1, 511) * w, hashUnit(i, 2, 511) * h);
    const qreal ang = hashUnit(i, 3, 511) * 2 * M_PI, len = 3 + hashUnit(i, 4, 511) * 6;
    p.setPen(QPen(QColor(120, 96, 60, 40), 0.6));
    p.drawLine(a, a + QPointF(std::cos(ang), std::sin(ang)) * len);
  }
  // Ruled border: a heavy outer rule and a fine inner one, with corner squares.
  const QColor ink(112, 48, 34, 210);
  p.setPen(QPen(ink, 3.0));
  // The outer rule is inset 18 px and the inner one 25 px.
  p.drawRect(QRectF(18, 18, w - 36, h - 36));
  p.setPen(QPen(ink, 1.0));
  p.drawRect(QRectF(25, 25, w - 50, h - 50));
  p.setBrush(ink);
  // Each 9-px square is centred on a corner of the outer rule. The pen is cleared so the squares
  // are filled with ink only.
  for (QPointF c :
       {QPointF(18, 18), QPointF(w - 18, 18), QPointF(18, h - 18), QPointF(w - 18, h - 18)}) {
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
  }
  return img;
}

QString findFontFile(std::initializer_list<const char*> paths) {
  // Paths are tried in the given order and the first that exists wins. An empty string means none
  // exists.
  for (const char* path : paths)
    if (QFile::exists(QString::fromUtf8(path))) return QString::fromUtf8(path);
  return {};
}

QString loadFont(std::initializer_list<const char*> paths, const QString& fallback) {
  // Any failure falls through to the warning and the fallback name: no file found, a negative id
  // from the font database, or a registered file with no families. The warning is printed even
  // when a file was found but could not be used.
  const QString file = findFontFile(paths);
  if (!file.isEmpty()) {
    const int id = QFontDatabase::addApplicationFont(file);
    if (id >= 0) {
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) return families.front();
    }
  }
  std::fprintf(stderr, "font %s not found as a file; using the system's\n",
               fallback.toUtf8().constData());
  return fallback;
}

// The "secret" stamp: a pale red 秘 in a ring, with the uneven ink of a rubber stamp.
QImage stampPicture(const QString& mincho) {
  const int size = 200;
  // The first pass paints black shapes into mask; only their alpha is read afterwards.
  QImage mask = transparentImage(size, size);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 11));
    p.setBrush(Qt::NoBrush);
    // A ring of radius 88 with an 11-px pen reaches out to 93.5, inside the 200-px square.
    p.drawEllipse(QPointF(100, 100), 88, 88);
    QFont f(mincho);
    f.setPixelSize(132);
    QPainterPath text;
    // The glyph path is built at the origin and then moved so its bounding-box centre sits there.
    // The painter's translate to (100, 101) and its -6° turn then centre and tilt it. If the
    // family in mincho is missing, QFont falls back to another family.
    text.addText(0, 0, f, QString::fromUtf8("秘"));
    const QRectF b = text.boundingRect();
    text.translate(-b.center());
    p.translate(100, 101);
    p.rotate(-6);
    p.setPen(QPen(Qt::black, 2.0));
    p.setBrush(Qt::black);
    p.drawPath(text);
  }
  // Every pixel is written, so the image needs no clearing. Format_ARGB32 stores straight alpha,
  // as qRgba gives it.
  QImage img(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float cover = qAlpha(mask.pixel(x, y)) / 255.0f;
      const float ink = 0.72f + 0.28f * fractal(x + 0.5f, y + 0.5f, 601, false, 8);
      const float speck = hashUnit(x, y, 602) < 0.04f ? 0.55f : 1.0f;
      // alpha = 115 × cover × min(1, ink × 1.12) × speck. A fully covered pixel with ink 0.9 gets
      // 115, or 63 where a speck (hashUnit below 0.04) scales it by 0.55. Uncovered pixels get 0.
      const int alpha =
          static_cast<int>(std::lround(115 * cover * std::min(1.0f, ink * 1.12f) * speck));
      img.setPixel(x, y, qRgba(230, 80, 80, alpha));
    }
  return img;
}

}  // namespace vorq::pictures
