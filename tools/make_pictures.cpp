// vorq-make-pictures <output folder>
// vorq-make-pictures --icons <output folder>
//
// Draws every picture of the game (terrain tiles, unit figures, markers, explosion frames,
// battle figures, capture illustrations, the results paper and its stamp, icons and the
// campaign region markers) with QPainter and writes them as PNG files; with --icons, the
// program icon for the desktop in every size and as SVG. Everything is drawn
// from code, so the same program always gives the same pictures.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "tools/picture_noise.h"

namespace vorq {
namespace {

// ---------------------------------------------------------------------------------------------
// Noise that joins up on the board.
//
// The board is a square grid whose odd columns sit half a tile higher, so a tile's right edge
// meets the left edge of the next column shifted by 16 pixels. A texture that repeats every
// (0, 32) and every (32, 16) therefore runs on without a seam from tile to tile.

constexpr int kTile = 32;

int floorDiv(int a, int b) {
  return (a >= 0) ? a / b : -((-a + b - 1) / b);
}
int floorMod(int a, int b) {
  return a - floorDiv(a, b) * b;
}

void wrapToTile(int& x, int& y) {
  const int k = floorDiv(x, kTile);
  x -= kTile * k;
  y = floorMod(y + 16 * k, kTile);
}

using picture_noise::hashUnit;
using picture_noise::mixBits;
using picture_noise::smooth;

// Value noise on a lattice of the given spacing; when tiled is set, the lattice values follow
// the board's repeat so that neighbouring tiles join.
float latticeNoise(float x, float y, int cell, uint32_t seed, bool tiled) {
  const float gx = x / cell, gy = y / cell;
  const int i0 = static_cast<int>(std::floor(gx)), j0 = static_cast<int>(std::floor(gy));
  const float fx = smooth(gx - i0), fy = smooth(gy - j0);
  auto at = [&](int i, int j) {
    int px = i * cell, py = j * cell;
    if (tiled) wrapToTile(px, py);
    return hashUnit(px, py, seed * 131U + static_cast<uint32_t>(cell));
  };
  const float a = at(i0, j0), b = at(i0 + 1, j0), c = at(i0, j0 + 1), d = at(i0 + 1, j0 + 1);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Several octaves of value noise, 0..1, centred on 0.5.
float fractal(float x, float y, uint32_t seed, bool tiled = true, int largest = 16) {
  float sum = 0, weight = 0, w = 0.5f;
  for (int cell = largest; cell >= 2; cell /= 2) {
    sum += w * latticeNoise(x, y, cell, seed, tiled);
    weight += w;
    w *= 0.6f;
  }
  return sum / weight;
}

QColor shade(const QColor& c, float f) {
  auto ch = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

QColor mixColour(const QColor& a, const QColor& b, float t) {
  auto ch = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
  return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()),
                ch(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// The scale the pictures are drawn at: 1 for the designed size, 2 and 3 for screens and zooms
// with more pixels. The shapes are the same at every scale, only drawn with finer pixels: a
// canvas of a larger scale carries it as its pixel ratio, so the painter draws in design units.
int g_scale = 1;

QImage canvas(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
  QImage img(w * g_scale, h * g_scale, format);
  img.setDevicePixelRatio(g_scale);
  return img;
}

// A ground texture: every pixel's colour from a function of its position (in design units, at
// the pixel's middle).
QImage groundImage(int w, int h, const std::function<QColor(float, float)>& colourAt) {
  QImage img = canvas(w, h);
  const float k = static_cast<float>(g_scale);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.setPixelColor(x, y, colourAt((x + 0.5f) / k, (y + 0.5f) / k));
  return img;
}

// A small object that belongs to a tiled texture: drawn at every place where the board's
// repeat brings it into this tile, so a tree on one edge carries on over the next tile.
struct Sprite {
  QPointF at;
  int kind;
  float size;
  uint32_t seed;
};

void drawTiled(QPainter& p, std::vector<Sprite> sprites,
               const std::function<void(QPainter&, const Sprite&)>& draw) {
  std::vector<Sprite> placed;
  for (const Sprite& s : sprites)
    for (int a = -1; a <= 1; ++a)
      for (int b = -2; b <= 2; ++b) {
        const QPointF off(32.0 * a, 16.0 * a + 32.0 * b);
        const QPointF q = s.at + off;
        if (q.x() > -14 && q.x() < 46 && q.y() > -14 && q.y() < 46)
          placed.push_back({q, s.kind, s.size, s.seed});
      }
  std::sort(placed.begin(), placed.end(),
            [](const Sprite& l, const Sprite& r) { return l.at.y() < r.at.y(); });
  for (const Sprite& s : placed) draw(p, s);
}

// Points spread evenly but not in rows: a jittered grid over one tile.
std::vector<QPointF> scatter(int perRow, uint32_t seed, float jitter) {
  std::vector<QPointF> pts;
  const float step = static_cast<float>(kTile) / perRow;
  for (int j = 0; j < perRow; ++j)
    for (int i = 0; i < perRow; ++i) {
      const float dx = (hashUnit(i, j, seed) - 0.5f) * jitter * step;
      const float dy = (hashUnit(i, j, seed + 7) - 0.5f) * jitter * step;
      const float sx = (j % 2) * step * 0.5f;
      pts.emplace_back(std::fmod((i + 0.5f) * step + sx + dx + 64.0f, 32.0f),
                       std::fmod((j + 0.5f) * step + dy + 64.0f, 32.0f));
    }
  return pts;
}

void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& line,
                  qreal width) {
  p.setBrush(fill);
  if (width > 0)
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  else
    p.setPen(Qt::NoPen);
  p.drawPath(path);
}

QPainterPath polygonPath(std::initializer_list<QPointF> pts) {
  QPolygonF poly;
  for (const QPointF& pt : pts) poly << pt;
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

QPainterPath roundRectPath(qreal x, qreal y, qreal w, qreal h, qreal r) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), r, r);
  return path;
}

QPainterPath ellipsePath(qreal cx, qreal cy, qreal rx, qreal ry) {
  QPainterPath path;
  path.addEllipse(QPointF(cx, cy), rx, ry);
  return path;
}

// ---------------------------------------------------------------------------------------------
// Colours of the two nations and of neutral places.

struct SideColours {
  QColor body, light, dark, flag;
};

SideColours ownerColours(int owner) {
  switch (owner) {
    case 0:
      return {QColor(52, 104, 216), QColor(132, 180, 255), QColor(22, 46, 128),
              QColor(30, 90, 235)};
    case 1:
      return {QColor(206, 46, 38), QColor(255, 134, 108), QColor(112, 18, 14), QColor(225, 30, 30)};
    default:
      return {QColor(200, 200, 206), QColor(244, 244, 248), QColor(126, 126, 134),
              QColor(246, 246, 246)};
  }
}

const QColor kInk(18, 18, 26);
const QColor kSteel(74, 78, 86);
const QColor kTrack(44, 44, 48);
const QColor kSkin(236, 190, 150);

// ---------------------------------------------------------------------------------------------
// Terrain tiles.

const QColor kGrass(104, 156, 62);

QColor grassAt(float x, float y, uint32_t seed) {
  const float n = fractal(x, y, seed);
  const float m = latticeNoise(x, y, 8, seed + 99, true);
  QColor c = shade(kGrass, 0.82f + 0.36f * n);
  return mixColour(c, QColor(140, 160, 70), std::max(0.0f, m - 0.6f) * 0.9f);
}

void drawGrassTufts(QPainter& p, uint32_t seed, int perRow) {
  std::vector<Sprite> tufts;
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
  QImage img = groundImage(32, 32, [](float x, float y) { return grassAt(x, y, 11); });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawGrassTufts(p, 21, 3);
  // A few small flowers.
  std::vector<Sprite> flowers;
  for (const QPointF& pt : scatter(2, 33, 0.8f)) flowers.push_back({pt, 0, 1, 0});
  drawTiled(p, flowers, [](QPainter& q, const Sprite& s) {
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(240, 232, 150, 200));
    q.drawEllipse(s.at, 0.8, 0.8);
  });
  return img;
}

void drawDeciduous(QPainter& p, QPointF c, float r, uint32_t seed) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 50, 16, 90));
  p.drawEllipse(c + QPointF(1.4, 1.8), r, r * 0.8);
  // Canopy of three overlapping puffs, lit from the upper left.
  QPainterPath canopy;
  canopy.addEllipse(c + QPointF(-r * 0.35, 0.2), r * 0.72, r * 0.7);
  canopy.addEllipse(c + QPointF(r * 0.35, 0.3), r * 0.72, r * 0.7);
  canopy.addEllipse(c + QPointF(0, -r * 0.4), r * 0.75, r * 0.72);
  canopy = canopy.simplified();
  QRadialGradient g(c + QPointF(-r * 0.4, -r * 0.6), r * 1.6);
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
  p.drawRect(QRectF(c.x() - 0.7, c.y() + r * 0.4, 1.4, r * 0.55));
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
  int k = 0;
  for (const QPointF& pt : scatter(3, 57, 0.55f)) {
    const uint32_t s = 100 + k++;
    const bool conifer = hashUnit(k, 9, 77) < 0.34f;
    trees.push_back({pt, conifer ? 1 : 0, 5.4f + 1.2f * hashUnit(k, 1, 3), s});
  }
  drawTiled(p, trees, [](QPainter& q, const Sprite& s) {
    if (s.kind == 1)
      drawConifer(q, s.at, s.size * 1.05f);
    else
      drawDeciduous(q, s.at, s.size, s.seed);
  });
  return img;
}

// A mountain lit from the left: a jagged outline, a light face and a shaded face either side
// of the ridge that runs down from the summit, strata on the rock, green on the lower slopes
// and, for the high mountains, snow above a ragged snow line.
struct PeakLook {
  QColor lit, dark, line, foot;
  bool snow;
};

void drawPeak(QPainter& p, QPointF apex, float left, float right, float base, const PeakLook& look,
              uint32_t seed) {
  const float h = base - apex.y();
  const float wl = apex.x() - left, wr = right - apex.x();
  auto j = [seed](int i) { return (hashUnit(i, 5, seed) - 0.5f); };
  QPainterPath outline;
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
  const QPainterPath darkFace = outline.intersected(shadeSide);
  p.drawPath(darkFace);

  // Strata and gullies.
  p.save();
  p.setClipPath(outline);
  p.setPen(QPen(shade(look.dark, 0.72f), 0.6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 4; ++i) {
    const float y = apex.y() + h * (0.3f + 0.15f * i);
    const float x = apex.x() - wl * (0.15f + 0.12f * i) + 2 * j(10 + i);
    p.drawLine(QPointF(x, y), QPointF(x + 2.2 + j(20 + i) * 2, y + 1.4));
  }
  p.setPen(QPen(withAlpha(shade(look.lit, 1.25f), 160), 0.6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    const float y = apex.y() + h * (0.45f + 0.15f * i);
    const float x = apex.x() + wr * (0.25f + 0.15f * i);
    p.drawLine(QPointF(x, y), QPointF(x + 1.2, y + 2.4));
  }
  if (look.snow) {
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
    const QPainterPath snow = outline.intersected(cap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 252, 255));
    p.drawPath(snow);
    p.setBrush(QColor(176, 192, 216));
    p.drawPath(snow.intersected(shadeSide));
  }
  p.restore();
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
  drawPeak(p, QPointF(23, 10), 11, 31.5, 28.5, look, 4);
  return img;
}

QImage highMountainTile() {
  QImage img = groundImage(32, 32, [](float x, float y) {
    return mixColour(grassAt(x, y, 11), QColor(140, 136, 120), 0.15f);
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Loose rocks on the ground, tiled.
  std::vector<Sprite> rocks;
  for (const QPointF& pt : scatter(3, 71, 0.9f)) rocks.push_back({pt, 0, 1, 0});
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
  drawPeak(p, QPointF(6, 10), -1, 15, 27, look, 7);
  drawPeak(p, QPointF(26.5, 11), 17, 33, 28, look, 8);
  drawPeak(p, QPointF(16, 1.2), 2, 30, 30, look, 9);
  return img;
}

QImage seaTile() {
  QImage img = groundImage(32, 32, [](float x, float y) {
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
    w.moveTo(a + QPointF(-3.2, 0.6));
    w.quadTo(a + QPointF(-1.6, -1.4), a + QPointF(0, 0.2));
    w.quadTo(a + QPointF(1.6, -1.4), a + QPointF(3.2, 0.6));
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(QColor(24, 62, 130, 150), 1.0, Qt::SolidLine, Qt::RoundCap));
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
  int k = 0;
  for (Sprite& s : stones) s.seed = k++;
  drawTiled(p, stones, [](QPainter& q, const Sprite& s) {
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
void drawFlag(QPainter& p, QPointF foot, float height, const SideColours& c, float scale = 1.0f) {
  const QPointF top(foot.x(), foot.y() - height);
  p.setPen(QPen(QColor(40, 36, 34), 1.1 * scale, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(foot, top);
  const float w = 8.5f * scale, h = 5.5f * scale;
  QPainterPath f;
  f.moveTo(top + QPointF(0.5 * scale, 0.2 * scale));
  f.cubicTo(top + QPointF(w * 0.35, -1.4 * scale), top + QPointF(w * 0.65, 1.4 * scale),
            top + QPointF(w, 0));
  f.lineTo(top + QPointF(w, h));
  f.cubicTo(top + QPointF(w * 0.65, h + 1.4 * scale), top + QPointF(w * 0.35, h - 1.4 * scale),
            top + QPointF(0.5 * scale, h + 0.2 * scale));
  f.closeSubpath();
  QLinearGradient g(top, top + QPointF(w, 0));
  g.setColorAt(0, c.flag);
  g.setColorAt(0.5, shade(c.flag, 0.82f));
  g.setColorAt(1, c.flag);
  fillOutlined(p, f, g, kInk, 0.8 * scale);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 220, 80));
  p.drawEllipse(top, 1.0 * scale, 1.0 * scale);
}

// A gabled house seen from the front, its roof in the owner's colour.
void drawHouse(QPainter& p, float x, float base, float w, float h, float roofH,
               const SideColours& c, const QColor& wall) {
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
  const float wy = base - h * 0.68f;
  p.drawRect(QRectF(x + w * 0.16, wy, w * 0.22, h * 0.3));
  p.drawRect(QRectF(x + w * 0.62, wy, w * 0.22, h * 0.3));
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
  p.restore();
}

QImage cityTile(int owner) {
  QImage img = groundImage(32, 32, [](float x, float y) { return grassAt(x, y, 11); });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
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
    QPainterPath spire = polygonPath({QPointF(18.8, 6.3), QPointF(22.5, 0.6), QPointF(26.2, 6.3)});
    QLinearGradient gs(19, 0, 26, 0);
    gs.setColorAt(0, c.light);
    gs.setColorAt(1, c.dark);
    fillOutlined(p, spire, gs, kInk, 0.7);
  }
  drawHouse(p, 3.5, 26, 10, 7, 4.5, c, wall);
  drawHouse(p, 16, 28, 12, 7.5, 5, c, shade(wall, 0.97f));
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
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(left + 1.6 + i * 5.2, top + 2.2, 3.4, 2.6));
  p.setBrush(QColor(70, 56, 44));
  p.drawRect(QRectF(left + 8.2, base - 5.5, 4.6, 5.5));
  p.setPen(QPen(QColor(110, 90, 70), 0.6));
  p.drawLine(QPointF(left + 10.5, base - 5.5), QPointF(left + 10.5, base));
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

// ---------------------------------------------------------------------------------------------
// Units. Every figure is drawn facing right in a 32 by 32 box; BLUE's figures are mirrored so
// that they face left. With detail set (the larger battle figures) panel lines, track links
// and the nation's mark are added.

struct UnitStyle {
  SideColours c;
  int side;
  bool detail;
};

QBrush bodyBrush(const UnitStyle& s, qreal top, qreal bottom) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, s.c.light);
  g.setColorAt(0.35, s.c.body);
  g.setColorAt(1, s.c.dark);
  return g;
}

QBrush steelBrush(qreal top, qreal bottom) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, QColor(140, 144, 152));
  g.setColorAt(0.5, kSteel);
  g.setColorAt(1, QColor(40, 42, 48));
  return g;
}

void groundShadow(QPainter& p, QPointF c, qreal rx, qreal ry, int alpha = 80) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, alpha));
  p.drawEllipse(c, rx, ry);
}

// The nation's mark painted on hulls: a ringed disc for BLUE, a bordered square for RED.
void nationMark(QPainter& p, QPointF c, qreal r, int side) {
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
  const qreal h = bottom - top;
  fillOutlined(p, roundRectPath(x0, top, x1 - x0, h, h / 2), kTrack, kInk, 1.0);
  if (s.detail) {
    p.setPen(QPen(QColor(90, 90, 96), 0.5));
    for (qreal x = x0 + 2; x < x1 - 1; x += 1.6) {
      p.drawLine(QPointF(x, top + 0.5), QPointF(x, top + 1.3));
      p.drawLine(QPointF(x, bottom - 1.3), QPointF(x, bottom - 0.5));
    }
  }
  const qreal r = h * 0.3;
  const qreal span = (x1 - x0) - 2 * h * 0.5;
  for (int i = 0; i < wheels; ++i) {
    const qreal cx = x0 + h * 0.5 + span * i / (wheels - 1);
    const QPointF c(cx, top + h * 0.5);
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.4);
    g.setColorAt(0, QColor(170, 170, 176));
    g.setColorAt(1, QColor(78, 78, 84));
    p.setPen(QPen(kInk, 0.6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(50, 50, 54));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r * 0.35, r * 0.35);
  }
}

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
    for (int i = 0; i < 8; ++i) {
      const qreal a = i * M_PI / 4;
      p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.62,
                 c + QPointF(std::cos(a), std::sin(a)) * r * 0.9);
    }
  }
}

// Infantry soldier; pose 0 holds the rifle ready, pose 1 marches with it on the shoulder.
void drawSoldier(QPainter& p, const UnitStyle& s, int pose) {
  groundShadow(p, QPointF(14.5, 27.6), 7.5, 1.8);
  const QColor uniform = mixColour(s.c.body, QColor(60, 70, 60), 0.25f);
  const QBrush cloth = bodyBrush(
      {{shade(s.c.light, 0.95f), uniform, shade(uniform, 0.55f), s.c.flag}, s.side, s.detail}, 12,
      27);
  // Legs, the back one darker, in mid stride.
  QPainterPath backLeg = polygonPath(
      {QPointF(11.2, 20.5), QPointF(14.6, 20.5), QPointF(12.6, 26.4), QPointF(9.2, 26.4)});
  fillOutlined(p, backLeg, shade(uniform, 0.62f), kInk, 1.0);
  QPainterPath frontLeg = polygonPath(
      {QPointF(13.6, 20.5), QPointF(17.2, 20.5), QPointF(19.6, 26.4), QPointF(16.2, 26.4)});
  fillOutlined(p, frontLeg, cloth, kInk, 1.0);
  fillOutlined(p, roundRectPath(8.2, 25.4, 5.0, 2.4, 0.8), QColor(40, 32, 26), kInk, 0.8);
  fillOutlined(p, roundRectPath(15.6, 25.4, 5.2, 2.4, 0.8), QColor(40, 32, 26), kInk, 0.8);
  // Pack and body.
  fillOutlined(p, roundRectPath(7.4, 12.8, 4.0, 6.6, 1.0), QColor(96, 84, 58), kInk, 0.9);
  if (pose == 1) {
    // Rifle on the shoulder, pointing up and back.
    p.setPen(QPen(QColor(34, 30, 28), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.2, 17.0), QPointF(8.2, 4.6));
    p.setPen(QPen(QColor(110, 70, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.6, 17.6), QPointF(15.6, 14.8));
  }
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
  fillOutlined(p, helmet, bodyBrush(s, 5, 10), kInk, 1.0);
  p.setPen(QPen(withAlpha(QColor(255, 255, 255), 140), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12.2, 6.8), QPointF(14.4, 6.0));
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
    fillOutlined(p, ellipsePath(17.4, 17.8, 1.2, 1.2), kSkin, kInk, 0.7);
  }
}

// Assault trooper kneeling with a rocket launcher on the shoulder.
void drawAssault(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(15, 27.6), 9, 1.8);
  const QColor uniform = mixColour(s.c.body, QColor(60, 70, 60), 0.25f);
  const QBrush cloth = bodyBrush(
      {{shade(s.c.light, 0.95f), uniform, shade(uniform, 0.55f), s.c.flag}, s.side, s.detail}, 12,
      27);
  // Kneeling legs: back knee on the ground, front leg bent up.
  QPainterPath back = polygonPath({QPointF(9.8, 20.0), QPointF(14.4, 20.0), QPointF(13.0, 26.6),
                                   QPointF(5.8, 26.6), QPointF(5.8, 24.4), QPointF(9.8, 24.0)});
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
  p.drawLine(QPointF(13.4, 14.4), QPointF(17.8, 16.4));
  p.setPen(QPen(uniform, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(13.4, 14.4), QPointF(17.8, 16.4));
  fillOutlined(p, ellipsePath(18.4, 15.8, 1.2, 1.2), kSkin, kInk, 0.7);
}

void drawTank(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(16, 27.4), 14, 2.2);
  drawTracks(p, 2.6, 29.0, 19.4, 27.0, 5, s);
  QPainterPath hull = polygonPath({QPointF(2.2, 20.6), QPointF(4.2, 15.4), QPointF(26.4, 15.4),
                                   QPointF(30.2, 18.4), QPointF(29.4, 20.6)});
  fillOutlined(p, hull, bodyBrush(s, 15, 21), kInk, 1.0);
  // Gun barrel, then turret over its root.
  fillOutlined(p, roundRectPath(20.0, 10.6, 10.4, 2.2, 0.6), steelBrush(10.6, 12.8), kInk, 0.9);
  fillOutlined(p, roundRectPath(28.0, 10.0, 3.0, 3.2, 0.6), steelBrush(10, 13.2), kInk, 0.8);
  QPainterPath turret = polygonPath({QPointF(8.8, 15.6), QPointF(9.8, 11.0), QPointF(13.2, 8.4),
                                     QPointF(20.4, 8.4), QPointF(23.0, 11.0), QPointF(22.8, 15.6)});
  fillOutlined(p, turret, bodyBrush(s, 8, 16), kInk, 1.0);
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
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(7.0 + i * 5.0, 16.4), 0.4, 0.4);
  }
}

void drawArmouredCar(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(16, 27.4), 14, 2.0);
  QPainterPath body = polygonPath({QPointF(2.4, 21.6), QPointF(2.6, 15.0), QPointF(6.6, 11.8),
                                   QPointF(23.4, 11.8), QPointF(29.6, 16.2), QPointF(29.6, 21.6)});
  fillOutlined(p, body, bodyBrush(s, 11.8, 21.6), kInk, 1.0);
  // Mudguards over the wheels.
  p.setPen(QPen(kInk, 0.8));
  p.setBrush(shade(s.c.dark, 0.8f));
  for (qreal x : {7.2, 15.6, 24.0}) p.drawChord(QRectF(x - 4.4, 19.0, 8.8, 7.0), 0, 180 * 16);
  for (qreal x : {7.2, 15.6, 24.0}) drawWheel(p, QPointF(x, 23.4), 3.6, s.detail);
  // Vision slit and small turret with a short gun.
  fillOutlined(p, roundRectPath(23.0, 13.2, 3.4, 1.4, 0.4), QColor(30, 34, 44), kInk, 0.5);
  fillOutlined(p, roundRectPath(17.6, 8.4, 9.6, 1.6, 0.4), steelBrush(8.4, 10), kInk, 0.8);
  QPainterPath turret = polygonPath({QPointF(10.4, 12.0), QPointF(11.4, 8.0), QPointF(13.2, 6.8),
                                     QPointF(17.6, 6.8), QPointF(19.2, 8.6), QPointF(19.6, 12.0)});
  fillOutlined(p, turret, bodyBrush(s, 6.8, 12), kInk, 1.0);
  p.setPen(QPen(withAlpha(QColor(255, 255, 255), 120), 0.8, Qt::SolidLine, Qt::RoundCap));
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
  groundShadow(p, QPointF(16, 28.4), 10, 1.8, 70);
  // Tail boom and fin.
  QPainterPath boom = polygonPath(
      {QPointF(12.0, 12.2), QPointF(2.6, 11.2), QPointF(2.4, 13.6), QPointF(12.4, 16.6)});
  fillOutlined(p, boom, bodyBrush(s, 11, 16.6), kInk, 1.0);
  QPainterPath fin =
      polygonPath({QPointF(1.2, 8.9), QPointF(3.6, 8.9), QPointF(5.2, 12.0), QPointF(2.4, 13.2)});
  fillOutlined(p, fin, bodyBrush(s, 8.9, 13.2), kInk, 0.9);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 220, 224, 110));
  p.drawEllipse(QPointF(3.0, 11.0), 1.0, 2.6);
  // Skids.
  p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap));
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
  QLinearGradient gg(17, 9, 25, 14);
  gg.setColorAt(0, QColor(220, 246, 255));
  gg.setColorAt(1, QColor(70, 130, 170));
  fillOutlined(p, glass, gg, kInk, 0.8);
  p.setPen(QPen(kInk, 0.6));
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
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(20.6, 16.8 + i * 0.7), 0.3, 0.3);
  }
}

void drawAntiAir(QPainter& p, const UnitStyle& s) {
  groundShadow(p, QPointF(16, 27.4), 13, 2.0);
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
  p.drawLine(root, root + (tip - root) * 0.38);
  p.setPen(QPen(QColor(96, 100, 108), 3.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(root, root + (tip - root) * 0.38);
  p.setPen(QPen(kInk, 4.2, Qt::SolidLine, Qt::FlatCap));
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
    fillOutlined(p, roundRectPath(0.8, 16.0, 2.2, 3.6, 0.4), QColor(60, 56, 50), kInk, 0.4);
  }
}

// Draws unit type for side into a square of the given size; the figure faces the enemy:
// RED to the right, BLUE to the left.
void drawUnitFigure(QPainter& p, int type, int side, qreal size, bool detail) {
  const UnitStyle s{ownerColours(side), side, detail};
  p.save();
  p.scale(size / 32.0, size / 32.0);
  if (side == 0) {
    p.translate(32, 0);
    p.scale(-1, 1);
  }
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
  p.restore();
}

// The side badge in the top corner behind the figure: a round badge at the top right for
// BLUE (which faces left), a square one at the top left for RED (which faces right).
void drawSideBadge(QPainter& p, int side) {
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

QImage transparentImage(int w, int h) {
  QImage img = canvas(w, h);
  img.fill(Qt::transparent);
  return img;
}

QImage unitPicture(int type, int side) {
  QImage img = transparentImage(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawUnitFigure(p, type, side, 32, false);
  drawSideBadge(p, side);
  return img;
}

QImage battleFigure(int type, int side) {
  QImage img = transparentImage(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawUnitFigure(p, type, side, 48, true);
  return img;
}

// ---------------------------------------------------------------------------------------------
// Markers.

QFont boldFont(const QString& family, qreal pixels) {
  QFont f(family);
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
  path.addText(0, 0, f, QString::number(n));
  const QRectF b = path.boundingRect();
  path.translate(31.0 - b.right(), 30.6 - b.bottom());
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
  p.setPen(QPen(QColor(10, 10, 16, 230), 3.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(brackets);
  p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(brackets);
  p.setPen(QPen(QColor(255, 255, 255, 150), 0.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(brackets);
  return img;
}

// An irregular round blob, for fire and smoke.
QPainterPath blob(QPointF c, qreal r, qreal rough, uint32_t seed, int points = 14) {
  QPainterPath path;
  std::vector<QPointF> pts;
  for (int i = 0; i < points; ++i) {
    const qreal a = 2 * M_PI * i / points;
    const qreal rr = r * (1 - rough + rough * 2 * hashUnit(i, 1, seed));
    pts.push_back(c + QPointF(std::cos(a), std::sin(a)) * rr);
  }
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
      const qreal a = 2 * M_PI * (i + hashUnit(i, 2, seed) * 0.6) / n;
      const qreal len = r1 * (0.7 + 0.3 * hashUnit(i, 3, seed));
      const QPointF d(std::cos(a), std::sin(a));
      p.setPen(QPen(QColor(255, 230, 120, alpha), 1.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(c + d * r0, c + d * len);
    }
  };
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

// ---------------------------------------------------------------------------------------------
// Capture screen illustrations.

QImage skyBackground(int w, int h, int horizon, const QColor& top, const QColor& low) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, horizon);
  g.setColorAt(0, top);
  g.setColorAt(1, low);
  p.fillRect(0, 0, w, horizon, g);
  return img;
}

void drawClouds(QPainter& p, std::initializer_list<QPointF> at, qreal size) {
  p.setPen(Qt::NoPen);
  for (const QPointF& c : at) {
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(c, size, size * 0.45);
    p.drawEllipse(c + QPointF(-size * 0.5, size * 0.1), size * 0.6, size * 0.35);
    p.drawEllipse(c + QPointF(size * 0.3, -size * 0.2), size * 0.55, size * 0.4);
  }
}

void drawHills(QPainter& p, int w, qreal base, qreal height, const QColor& colour, uint32_t seed) {
  QPainterPath hills;
  hills.moveTo(0, base + 20);
  for (int x = 0; x <= w; x += 4) {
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

void drawGround(QPainter& p, int w, int h, int top) {
  QLinearGradient g(0, top, 0, h);
  g.setColorAt(0, QColor(110, 160, 70));
  g.setColorAt(1, QColor(66, 112, 44));
  p.fillRect(0, top, w, h - top, g);
  for (int i = 0; i < 60; ++i) {
    const qreal x = hashUnit(i, 1, 301) * w, y = top + 2 + hashUnit(i, 2, 301) * (h - top - 2);
    p.setPen(QPen(QColor(50, 96, 34, 160), 0.8));
    p.drawLine(QPointF(x, y), QPointF(x - 1, y - 2));
    p.drawLine(QPointF(x, y), QPointF(x + 1, y - 2.2));
  }
}

// A building front with rows of lit and dark windows.
void drawBlock(QPainter& p, qreal x, qreal base, qreal w, qreal h, const QColor& wall,
               const QColor& roof, int roofKind, uint32_t seed) {
  QLinearGradient g(x, 0, x + w, 0);
  g.setColorAt(0, shade(wall, 1.06f));
  g.setColorAt(1, shade(wall, 0.82f));
  fillOutlined(p, roundRectPath(x, base - h, w, h, 0.5), g, QColor(40, 36, 40), 1.0);
  const int cols = std::max(1, static_cast<int>((w - 3) / 6));
  const int rows = std::max(1, static_cast<int>((h - 6) / 8));
  const qreal cw = (w - 2) / cols;
  p.setPen(Qt::NoPen);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const bool lit = hashUnit(r, c, seed) < 0.25f;
      p.setBrush(lit ? QColor(255, 226, 140) : QColor(64, 74, 100));
      p.drawRect(QRectF(x + 1 + c * cw + cw * 0.25, base - h + 4 + r * 8, cw * 0.5, 4.5));
    }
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
    fillOutlined(p, roundRectPath(72, 24, 16, 36, 0.5), QColor(228, 216, 192), QColor(40, 36, 40),
                 1.0);
    fillOutlined(p, ellipsePath(80, 36, 5, 5), QColor(250, 248, 236), QColor(40, 36, 40), 1.0);
    p.setPen(QPen(QColor(40, 36, 40), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(80, 36), QPointF(80, 32.5));
    p.drawLine(QPointF(80, 36), QPointF(82.6, 36.8));
    QPainterPath spire = polygonPath({QPointF(70, 24.5), QPointF(80, 6), QPointF(90, 24.5)});
    QLinearGradient g(70, 0, 90, 0);
    g.setColorAt(0, QColor(110, 170, 150));
    g.setColorAt(1, QColor(50, 100, 86));
    fillOutlined(p, spire, g, QColor(40, 36, 40), 1.0);
    p.drawLine(QPointF(80, 6), QPointF(80, 1));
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
  p.drawRect(QRectF(0, 106, 160, 8));
  p.setBrush(QColor(150, 140, 120));
  p.drawRect(QRectF(0, 113, 160, 1.5));
  for (qreal x : {60.0, 90.0, 126.0}) {
    p.setBrush(QColor(90, 64, 40));
    p.drawRect(QRectF(x - 1, 96, 2, 10));
    drawDeciduous(p, QPointF(x, 93), 6.5, static_cast<uint32_t>(x));
  }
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
    const QPointF c(112 + i * 4.5 + std::sin(i) * 2, 18 - i * 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 204, 200 - i * 14));
    p.drawEllipse(c, 5 + i * 0.8, 4 + i * 0.6);
  }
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
  for (qreal y = top + 4; y < base; y += 4) p.drawLine(QPointF(left + 1, y), QPointF(right - 1, y));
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
  for (int i = 0; i < 9; ++i)
    fillOutlined(p, roundRectPath(left + 5 + i * 12, top + 8, 7, 9, 0.5), QColor(70, 86, 116), line,
                 0.8);
  // Loading doors.
  for (qreal x : {60.0, 110.0}) {
    fillOutlined(p, roundRectPath(x, base - 20, 18, 20, 0.5), QColor(120, 128, 136), line, 1.0);
    p.setPen(QPen(QColor(90, 96, 104), 0.8));
    for (qreal y = base - 17; y < base; y += 3) p.drawLine(QPointF(x + 1, y), QPointF(x + 17, y));
  }
  // Fence and yard.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(160, 158, 150));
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
  const UnitStyle s{ownerColours(side), side, true};
  // The marching soldier spans about x 7..22 and y 4..29 of its 32 box.
  const qreal scale = 2.05;
  p.translate(20 - 14.6 * scale, 55 - 28.6 * scale);
  p.scale(scale, scale);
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
  QImage img = groundImage(w, h, [w, h](float x, float y) {
    const float fibre = fractal(x, y, 501, false, 16);
    const float blotch =
        latticeNoise(x, y, 64, 503, false) * 0.6f + latticeNoise(x, y, 32, 504, false) * 0.4f;
    const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
    const float edge = std::clamp((dx * dx * 0.8f + dy * dy * 0.8f - 0.35f) * 0.6f, 0.0f, 1.0f);
    QColor c(236, 224, 192);
    c = shade(c, 0.95f + 0.07f * fibre);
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
  p.setPen(QPen(QColor(150, 110, 60, 40), 3.0));
  p.drawEllipse(QPointF(548, 400), 34, 32);
  p.setPen(QPen(QColor(150, 110, 60, 25), 1.5));
  p.drawEllipse(QPointF(551, 402), 30, 29);
  for (int i = 0; i < 120; ++i) {
    const QPointF a(hashUnit(i, 1, 511) * w, hashUnit(i, 2, 511) * h);
    const qreal ang = hashUnit(i, 3, 511) * 2 * M_PI, len = 3 + hashUnit(i, 4, 511) * 6;
    p.setPen(QPen(QColor(120, 96, 60, 40), 0.6));
    p.drawLine(a, a + QPointF(std::cos(ang), std::sin(ang)) * len);
  }
  // Ruled border: a heavy outer rule and a fine inner one, with corner squares.
  const QColor ink(112, 48, 34, 210);
  p.setPen(QPen(ink, 3.0));
  p.drawRect(QRectF(18, 18, w - 36, h - 36));
  p.setPen(QPen(ink, 1.0));
  p.drawRect(QRectF(25, 25, w - 50, h - 50));
  p.setBrush(ink);
  for (QPointF c :
       {QPointF(18, 18), QPointF(w - 18, 18), QPointF(18, h - 18), QPointF(w - 18, h - 18)}) {
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
  }
  return img;
}

QString findFontFile(std::initializer_list<const char*> paths) {
  for (const char* path : paths)
    if (QFile::exists(QString::fromUtf8(path))) return QString::fromUtf8(path);
  return {};
}

QString loadFont(std::initializer_list<const char*> paths, const QString& fallback) {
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
  QImage mask = transparentImage(size, size);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 11));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(100, 100), 88, 88);
    QFont f(mincho);
    f.setPixelSize(132);
    QPainterPath text;
    text.addText(0, 0, f, QString::fromUtf8("秘"));
    const QRectF b = text.boundingRect();
    text.translate(-b.center());
    p.translate(100, 101);
    p.rotate(-6);
    p.setPen(QPen(Qt::black, 2.0));
    p.setBrush(Qt::black);
    p.drawPath(text);
  }
  QImage img(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float cover = qAlpha(mask.pixel(x, y)) / 255.0f;
      const float ink = 0.72f + 0.28f * fractal(x + 0.5f, y + 0.5f, 601, false, 8);
      const float speck = hashUnit(x, y, 602) < 0.04f ? 0.55f : 1.0f;
      const int alpha =
          static_cast<int>(std::lround(115 * cover * std::min(1.0f, ink * 1.12f) * speck));
      img.setPixel(x, y, qRgba(230, 80, 80, alpha));
    }
  return img;
}

// ---------------------------------------------------------------------------------------------
// Program icon and campaign markers.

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

// ---------------------------------------------------------------------------------------------

bool save(const QImage& img, const QDir& dir, const QString& name, bool opaque = false) {
  const QImage out = opaque ? img.convertToFormat(QImage::Format_RGB888)
                            : img.convertToFormat(QImage::Format_ARGB32);
  const QString path = dir.filePath(name);
  if (!out.save(path, "PNG", 9)) {
    std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
    return false;
  }
  return true;
}

// The desktop's icons: vorq-<size>.png in the sizes of the icon themes, each drawn at its
// size, and vorq.svg.
int writeIcons(const QString& folder) {
  QDir dir(folder);
  if (!dir.exists() && !QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", folder.toUtf8().constData());
    return 1;
  }
  bool ok = true;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    ok &= save(iconPicture(size), dir, QString::asprintf("vorq-%d.png", size));
  QSvgGenerator svg;
  svg.setFileName(dir.filePath(QStringLiteral("vorq.svg")));
  svg.setSize(QSize(256, 256));
  svg.setViewBox(QRect(0, 0, 256, 256));
  svg.setTitle(QStringLiteral("Vorq"));
  svg.setDescription(QStringLiteral("Crossed flags of BLUE and RED on a hexagonal field"));
  {
    QPainter p(&svg);
    drawIcon(p);
    ok &= p.end();
  }
  return ok ? 0 : 1;
}

// The pictures the board, the battle screen, the unit data panel and the capture screen show,
// which follow the board's zoom: at scale 1 under their own names, at 2 and 3 as "name@2x.png"
// and "name@3x.png" beside them (Qt's naming of pictures for finer screens).
bool writeScaledSet(const QDir& dir, int scale) {
  g_scale = scale;
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  const auto name = [&suffix](const QString& base) {
    return base + suffix + QStringLiteral(".png");
  };
  bool ok = true;
  const std::vector<std::function<QImage()>> tiles = {
      plainTile,
      forestTile,
      mountainTile,
      seaTile,
      highMountainTile,
      [] { return cityTile(2); },
      [] { return cityTile(0); },
      [] { return cityTile(1); },
      [] { return factoryTile(2); },
      [] { return factoryTile(0); },
      [] { return factoryTile(1); },
      roadTile,
  };
  for (size_t code = 0; code < tiles.size(); ++code)
    ok &= save(tiles[code](), dir, name(QString::asprintf("tile_%02zu", code)), true);
  for (int side = 0; side < 2; ++side)
    for (int type = 0; type < 7; ++type) {
      ok &= save(unitPicture(type, side), dir, name(QString::asprintf("unit_%d_%d", side, type)));
      ok &= save(battleFigure(type, side), dir,
                 name(QString::asprintf("battle_unit_%d_%d", side, type)));
    }
  for (int n = 1; n <= 10; ++n)
    ok &= save(numberMarker(n), dir, name(QString::asprintf("num_%02d", n)));
  ok &= save(doneMarker(), dir, name(QStringLiteral("done")));
  for (int side = 0; side < 2; ++side)
    ok &= save(pointerPicture(side), dir, name(QString::asprintf("pointer_%d", side)));
  for (int f = 0; f < 4; ++f)
    ok &= save(explosionFrame(f), dir, name(QString::asprintf("boom_%d", f)));
  ok &= save(captureCity(), dir, name(QStringLiteral("capture_city")), true);
  ok &= save(captureFactory(), dir, name(QStringLiteral("capture_factory")), true);
  for (int side = 0; side < 2; ++side)
    ok &= save(captureSoldier(side), dir, name(QString::asprintf("capture_soldier_%d", side)));
  g_scale = 1;
  return ok;
}

int run(const QString& folder) {
  QDir dir(folder);
  if (!dir.exists() && !QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", folder.toUtf8().constData());
    return 1;
  }
  const QString mincho = loadFont({"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
                                   "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf"},
                                  QStringLiteral("IPAMincho"));
  loadFont({"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"},
           QStringLiteral("DejaVu Sans Condensed"));

  bool ok = true;
  for (const int scale : {1, 2, 3}) ok &= writeScaledSet(dir, scale);
  ok &= save(paperPicture(), dir, QStringLiteral("paper.png"), true);
  ok &= save(stampPicture(mincho), dir, QStringLiteral("stamp.png"));
  ok &= save(iconPicture(64), dir, QStringLiteral("icon.png"));
  ok &= save(iconPicture(256), dir, QStringLiteral("icon_256.png"));
  ok &= save(regionMarker(false), dir, QStringLiteral("region_open.png"));
  ok &= save(regionMarker(true), dir, QStringLiteral("region_won.png"));
  ok &= save(emblemPicture(), dir, QStringLiteral("emblem.png"));
  for (int f = 0; f < 3; ++f) ok &= save(sparkleFrame(f), dir, QString::asprintf("kira_%d.png", f));
  for (int side = 0; side < 2; ++side)
    for (int type = 0; type < 7; ++type)
      ok &=
          save(guideFigure(type, side), dir, QString::asprintf("guide_unit_%d_%d.png", side, type));
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vorq

int main(int argc, char** argv) {
  // Drawing needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
    return vorq::writeIcons(QString::fromLocal8Bit(argv[2]));
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: vorq-make-pictures <output folder>\n"
                 "       vorq-make-pictures --icons <output folder>\n");
    return 2;
  }
  return vorq::run(QString::fromLocal8Bit(argv[1]));
}
