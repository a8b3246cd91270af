// Noise that joins up on the board, colours and the drawing helpers every family uses.

#include "tools/pictures/picture_parts.h"

namespace vorq::pictures {

// The board is a square grid whose odd columns sit half a tile higher, so a tile's right edge
// meets the left edge of the next column shifted by 16 pixels. A texture that repeats every
// (0, 32) and every (32, 16) therefore runs on without a seam from tile to tile.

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
float fractal(float x, float y, uint32_t seed, bool tiled, int largest) {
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

QImage canvas(int w, int h, QImage::Format format) {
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

}  // namespace vorq::pictures
