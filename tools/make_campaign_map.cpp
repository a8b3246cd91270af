// vorq-make-campaign-map <output file>
//
// Draws the campaign map picture (data/img/campaign_map.png): the land between BLUE's border
// in the south and RED's capital in the north, with the places the eleven regions are named
// after — the river crossing, the ring island and Lake Karachi, the eastern coast, the
// caldera, the central plain, the Ikushi plateau, the forest belt, the twin peaks and the
// walled capital Kiho. Everything is drawn from code, so the same program always gives the
// same picture. The regions' markers are laid on top by the campaign screen.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "setup/gui/campaign_layout.h"
#include "tools/picture_noise.h"

namespace {

using vorq::campaign_layout::kMapHeight;
using vorq::campaign_layout::kMapWidth;
using vorq::campaign_layout::kRegionCentres;

using vorq::picture_noise::hashUnit;
using vorq::picture_noise::mixBits;
using vorq::picture_noise::smooth;

float valueNoise(float x, float y, int cell, uint32_t seed) {
  const float gx = x / cell, gy = y / cell;
  const int i0 = static_cast<int>(std::floor(gx)), j0 = static_cast<int>(std::floor(gy));
  const float fx = smooth(gx - i0), fy = smooth(gy - j0);
  const float a = hashUnit(i0, j0, seed), b = hashUnit(i0 + 1, j0, seed);
  const float c = hashUnit(i0, j0 + 1, seed), d = hashUnit(i0 + 1, j0 + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Noise of several scales, 0 to 1.
float fractal(float x, float y, uint32_t seed) {
  float sum = 0, weight = 0, amp = 1;
  for (int cell = 64; cell >= 4; cell /= 2) {
    sum += amp * valueNoise(x, y, cell, seed + static_cast<uint32_t>(cell));
    weight += amp;
    amp *= 0.55f;
  }
  return sum / weight;
}

QColor mix(const QColor& a, const QColor& b, float t) {
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                          a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

QPointF centre(int region) {
  return QPointF(kRegionCentres[static_cast<size_t>(region)].X,
                 kRegionCentres[static_cast<size_t>(region)].Y);
}

// A closed blob around a centre whose radius wanders with the noise.
QPainterPath blob(QPointF c, qreal rx, qreal ry, qreal rough, uint32_t seed, int points = 48) {
  QPainterPath path;
  for (int i = 0; i <= points; ++i) {
    const qreal a = 2 * M_PI * (i % points) / points;
    const qreal wobble =
        1 + rough * (valueNoise(static_cast<float>(i % points) * 3.0f, 0.5f, 4, seed) - 0.5);
    const QPointF p = c + QPointF(std::cos(a) * rx * wobble, std::sin(a) * ry * wobble);
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

// --- the land -------------------------------------------------------------------------------

// The sea along the east: the coast runs down from the north-east, bends in for the landing
// beaches and leaves the south-east under water.
QPainterPath seaPath() {
  QPainterPath sea;
  sea.moveTo(kMapWidth + 2, -2);
  sea.lineTo(575, -2);
  for (int y = 0; y <= kMapHeight + 4; y += 6) {
    const float t = static_cast<float>(y) / kMapHeight;
    qreal x = 578 - 80 * t * t - 30 * std::sin(t * 5.5);
    x += 14 * (valueNoise(3.0f, static_cast<float>(y), 12, 91) - 0.5f);
    sea.lineTo(x, y);
  }
  sea.lineTo(kMapWidth + 2, kMapHeight + 2);
  sea.closeSubpath();
  return sea;
}

QImage landImage() {
  QImage img(kMapWidth, kMapHeight, QImage::Format_RGB32);
  const QColor lowland(150, 168, 98), upland(176, 158, 108), north(132, 118, 96);
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kMapWidth; ++x) {
      const float n = fractal(x, y, 7);
      // The land rises and darkens towards the enemy's north.
      QColor c = mix(lowland, upland, n * 1.2f - 0.1f);
      c = mix(c, north, 0.55f - static_cast<float>(y) / kMapHeight);
      const float grain = 0.94f + 0.12f * hashUnit(x, y, 3);
      img.setPixel(x, y,
                   qRgb(std::min(255, static_cast<int>(c.red() * grain)),
                        std::min(255, static_cast<int>(c.green() * grain)),
                        std::min(255, static_cast<int>(c.blue() * grain))));
    }
  return img;
}

void fillWater(QPainter& p, const QPainterPath& path) {
  QLinearGradient g(0, 0, kMapWidth, kMapHeight);
  g.setColorAt(0, QColor(70, 120, 170));
  g.setColorAt(1, QColor(40, 84, 140));
  p.setPen(QPen(QColor(30, 50, 80), 1.6));
  p.setBrush(g);
  p.drawPath(path);
  // A pale shore line just inside the water.
  p.save();
  p.setClipPath(path);
  p.setPen(QPen(QColor(190, 220, 235, 150), 3.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.restore();
}

void drawWaves(QPainter& p, const QPainterPath& water, uint32_t seed, int count) {
  p.save();
  p.setClipPath(water);
  p.setPen(QPen(QColor(200, 225, 240, 120), 1.0));
  const QRectF box = water.boundingRect();
  for (int i = 0; i < count; ++i) {
    const qreal x = box.left() + box.width() * hashUnit(i, 1, seed);
    const qreal y = box.top() + box.height() * hashUnit(i, 2, seed);
    QPainterPath w;
    w.moveTo(x, y);
    w.quadTo(x + 3, y - 2.5, x + 6, y);
    w.quadTo(x + 9, y + 2.5, x + 12, y);
    p.drawPath(w);
  }
  p.restore();
}

QPainterPath riverPath(std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  QPointF last;
  for (const QPointF& pt : points) {
    if (first) {
      path.moveTo(pt);
      first = false;
    } else {
      const QPointF mid = (last + pt) / 2 + QPointF((pt.y() - last.y()) * 0.15, 0);
      path.quadTo(mid, pt);
    }
    last = pt;
  }
  return path;
}

void drawRiver(QPainter& p, const QPainterPath& river, qreal width) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(30, 50, 80), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(river);
  p.setPen(QPen(QColor(80, 132, 182), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(river);
}

// One mountain: a lit and a shaded flank and a snow cap on the highest.
void drawMountain(QPainter& p, QPointF foot, qreal w, qreal h, bool snow) {
  const QPointF apex = foot + QPointF(0, -h);
  const QPointF left = foot + QPointF(-w / 2, 0), right = foot + QPointF(w / 2, 0);
  QPainterPath lit;
  lit.moveTo(left);
  lit.lineTo(apex);
  lit.lineTo(foot + QPointF(w * 0.06, 0));
  lit.closeSubpath();
  QPainterPath dark;
  dark.moveTo(apex);
  dark.lineTo(right);
  dark.lineTo(foot + QPointF(w * 0.06, 0));
  dark.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 128, 100));
  p.drawPath(lit);
  p.setBrush(QColor(96, 80, 66));
  p.drawPath(dark);
  if (snow) {
    QPainterPath cap;
    cap.moveTo(apex);
    cap.lineTo(apex + QPointF(-w * 0.16, h * 0.3));
    cap.lineTo(apex + QPointF(-w * 0.04, h * 0.24));
    cap.lineTo(apex + QPointF(w * 0.05, h * 0.33));
    cap.lineTo(apex + QPointF(w * 0.17, h * 0.3));
    cap.closeSubpath();
    p.setBrush(QColor(244, 244, 248));
    p.drawPath(cap);
  }
  p.setPen(QPen(QColor(50, 40, 32), 1.0));
  p.setBrush(Qt::NoBrush);
  QPainterPath outline;
  outline.moveTo(left);
  outline.lineTo(apex);
  outline.lineTo(right);
  p.drawPath(outline);
}

void drawTree(QPainter& p, QPointF foot, qreal size, uint32_t seed) {
  const QColor leaf = mix(QColor(44, 96, 44), QColor(70, 124, 52), hashUnit(seed, 5, 11));
  p.setPen(QPen(QColor(24, 50, 24), 0.8));
  p.setBrush(leaf);
  QPainterPath crown;
  crown.moveTo(foot + QPointF(0, -size * 1.5));
  crown.lineTo(foot + QPointF(size * 0.6, -size * 0.2));
  crown.lineTo(foot + QPointF(-size * 0.6, -size * 0.2));
  crown.closeSubpath();
  p.drawPath(crown);
  p.setPen(QPen(QColor(80, 56, 30), 1.0));
  p.drawLine(foot + QPointF(0, -size * 0.2), foot);
}

void drawForest(QPainter& p, const QPainterPath& area, int count, uint32_t seed) {
  const QRectF box = area.boundingRect();
  struct Tree {
    QPointF At;
    qreal Size;
  };
  std::vector<Tree> trees;
  for (int i = 0; i < count * 4 && static_cast<int>(trees.size()) < count; ++i) {
    const QPointF at(box.left() + box.width() * hashUnit(i, 7, seed),
                     box.top() + box.height() * hashUnit(i, 8, seed));
    if (area.contains(at)) trees.push_back({at, 5.5 + 2.5 * hashUnit(i, 9, seed)});
  }
  // From the back to the front.
  std::sort(trees.begin(), trees.end(),
            [](const Tree& a, const Tree& b) { return a.At.y() < b.At.y(); });
  for (size_t i = 0; i < trees.size(); ++i)
    drawTree(p, trees[i].At, trees[i].Size, seed + static_cast<uint32_t>(i));
}

void drawFields(QPainter& p, QPointF c, uint32_t seed) {
  // A patchwork of fields on the central plain.
  for (int i = 0; i < 14; ++i) {
    const qreal x = c.x() - 60 + 120 * hashUnit(i, 1, seed);
    const qreal y = c.y() - 26 + 52 * hashUnit(i, 2, seed);
    const qreal w = 14 + 14 * hashUnit(i, 3, seed), h = 8 + 8 * hashUnit(i, 4, seed);
    p.save();
    p.translate(x, y);
    p.rotate(-12 + 24 * hashUnit(i, 5, seed));
    const QColor field = mix(QColor(196, 184, 96), QColor(128, 160, 70), hashUnit(i, 6, seed));
    p.setPen(QPen(QColor(110, 100, 60, 160), 0.8));
    p.setBrush(field);
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    p.setPen(QPen(QColor(90, 84, 40, 90), 0.6));
    for (qreal k = -w / 2 + 3; k < w / 2; k += 3) p.drawLine(QPointF(k, -h / 2), QPointF(k, h / 2));
    p.restore();
  }
}

void drawPlateau(QPainter& p, QPointF c) {
  const QPainterPath top = blob(c + QPointF(8, -4), 70, 32, 0.25, 41);
  // Cliffs: the plateau's edge, drawn a few pixels lower and darker.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 88, 60));
  p.drawPath(top.translated(0, 7));
  QRadialGradient g(c + QPointF(-10, -14), 80);
  g.setColorAt(0, QColor(204, 170, 112));
  g.setColorAt(1, QColor(170, 132, 86));
  p.setPen(QPen(QColor(90, 64, 40), 1.2));
  p.setBrush(g);
  p.drawPath(top);
  // Hatching down the cliff.
  p.setPen(QPen(QColor(80, 56, 36, 170), 0.9));
  const QRectF box = top.boundingRect();
  for (qreal x = box.left() + 4; x < box.right() - 4; x += 5) {
    for (qreal y = box.bottom(); y > box.top(); y -= 1) {
      if (top.contains(QPointF(x, y))) {
        p.drawLine(QPointF(x, y + 1), QPointF(x - 1, y + 6));
        break;
      }
    }
  }
}

void drawCaldera(QPainter& p, QPointF c) {
  // A ring of mountains around a crater lake.
  const QPainterPath rim = blob(c + QPointF(0, -6), 52, 34, 0.18, 55);
  QRadialGradient g(c + QPointF(-12, -18), 64);
  g.setColorAt(0, QColor(170, 140, 110));
  g.setColorAt(1, QColor(112, 90, 72));
  p.setPen(QPen(QColor(60, 46, 36), 1.2));
  p.setBrush(g);
  p.drawPath(rim);
  const QPainterPath crater = blob(c + QPointF(2, -8), 30, 18, 0.2, 57);
  p.setBrush(QColor(92, 70, 56));
  p.drawPath(crater);
  fillWater(p, blob(c + QPointF(4, -6), 20, 11, 0.25, 58));
  // Ridges running down the outer slope.
  p.setPen(QPen(QColor(70, 54, 42, 160), 0.9));
  for (int i = 0; i < 28; ++i) {
    const qreal a = 2 * M_PI * i / 28;
    const QPointF dir(std::cos(a), std::sin(a) * 0.65);
    p.drawLine(c + QPointF(0, -6) + dir * 34, c + QPointF(0, -6) + dir * 48);
  }
}

void drawTwinPeaks(QPainter& p, QPointF marker) {
  drawMountain(p, marker + QPointF(-30, -12), 58, 56, true);
  drawMountain(p, marker + QPointF(26, -14), 62, 62, true);
  drawMountain(p, marker + QPointF(-2, -6), 34, 26, false);
}

void drawNorthernRange(QPainter& p) {
  // Low mountains along the northern edge, leaving the capital's valley open.
  for (int i = 0; i < 22; ++i) {
    const qreal x = 12 + i * 28 + 10 * hashUnit(i, 1, 77);
    if (std::fabs(x - 300) < 70) continue;
    const qreal foot = 34 + 10 * hashUnit(i, 2, 77);
    drawMountain(p, QPointF(x, foot), 34 + 12 * hashUnit(i, 3, 77), 22 + 14 * hashUnit(i, 4, 77),
                 hashUnit(i, 5, 77) < 0.4);
  }
}

void drawCapital(QPainter& p, QPointF c) {
  // A walled city: a ring wall with towers, roofs inside and RED's banner on the keep.
  const QRectF wall(c.x() - 46, c.y() - 26, 92, 44);
  p.setPen(QPen(QColor(50, 36, 30), 1.4));
  p.setBrush(QColor(170, 150, 130));
  p.drawRoundedRect(wall, 10, 10);
  p.setBrush(QColor(196, 176, 150));
  p.drawRoundedRect(wall.adjusted(5, 5, -5, -5), 7, 7);
  for (int i = 0; i < 16; ++i) {
    const qreal x = wall.left() + 10 + 72 * hashUnit(i, 1, 88);
    const qreal y = wall.top() + 9 + 26 * hashUnit(i, 2, 88);
    p.setBrush(mix(QColor(160, 60, 50), QColor(120, 40, 36), hashUnit(i, 3, 88)));
    p.setPen(QPen(QColor(60, 30, 26), 0.7));
    p.drawRect(QRectF(x - 4, y - 3, 8, 6));
  }
  for (QPointF t : {wall.topLeft(), wall.topRight(), wall.bottomLeft(), wall.bottomRight()}) {
    p.setPen(QPen(QColor(50, 36, 30), 1.2));
    p.setBrush(QColor(150, 130, 112));
    p.drawEllipse(t + QPointF(t.x() < c.x() ? 5 : -5, t.y() < c.y() ? 5 : -5), 6, 6);
  }
  // The keep and its banner.
  const QPointF keep = c + QPointF(26, -14);
  p.setPen(QPen(QColor(40, 24, 20), 1.0));
  p.drawLine(keep, keep + QPointF(0, -26));
  QPainterPath banner;
  banner.moveTo(keep + QPointF(0, -26));
  banner.quadTo(keep + QPointF(8, -30), keep + QPointF(16, -24));
  banner.lineTo(keep + QPointF(16, -16));
  banner.quadTo(keep + QPointF(8, -22), keep + QPointF(0, -18));
  banner.closeSubpath();
  p.setBrush(QColor(214, 36, 30));
  p.drawPath(banner);
}

void drawRoads(QPainter& p) {
  // Old roads from the border up to the capital, through every region.
  const QPen pen(QColor(112, 84, 50, 200), 1.6, Qt::DashLine, Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const int links[][2] = {{10, 9}, {10, 8}, {10, 7}, {10, 6}, {9, 5}, {8, 5}, {8, 4}, {7, 4},
                          {7, 3},  {6, 3},  {5, 2},  {4, 2},  {4, 1}, {3, 1}, {2, 0}, {1, 0}};
  for (const auto& l : links) {
    const QPointF a = centre(l[0]), b = centre(l[1]);
    QPainterPath road;
    road.moveTo(a);
    const QPointF mid = (a + b) / 2 + QPointF(8 * (hashUnit(l[0], l[1], 5) - 0.5), 0);
    road.quadTo(mid, b);
    p.drawPath(road);
  }
}

void drawBorder(QPainter& p) {
  // The front line of the war's first day, just north of BLUE's border posts.
  QPainterPath border;
  border.moveTo(0, 404);
  for (int x = 0; x <= kMapWidth; x += 10)
    border.lineTo(x, 404 + 5 * std::sin(x * 0.05) + 3 * (valueNoise(x, 1, 16, 21) - 0.5));
  p.setPen(QPen(QColor(30, 60, 170, 210), 2.2, Qt::DashDotLine));
  p.setBrush(Qt::NoBrush);
  p.drawPath(border);
}

void drawCompass(QPainter& p, QPointF c) {
  p.setPen(QPen(QColor(60, 44, 30), 1.0));
  p.setBrush(QColor(240, 228, 196, 200));
  p.drawEllipse(c, 16, 16);
  for (int k = 0; k < 4; ++k) {
    p.save();
    p.translate(c);
    p.rotate(90 * k);
    QPainterPath needle;
    needle.moveTo(0, -15);
    needle.lineTo(4, 0);
    needle.lineTo(-4, 0);
    needle.closeSubpath();
    p.setBrush(k == 0 ? QColor(200, 40, 36) : QColor(70, 60, 50));
    p.drawPath(needle);
    p.restore();
  }
  QFont f(QStringLiteral("DejaVu Sans"), 7, QFont::Bold);
  p.setFont(f);
  p.setPen(QColor(60, 44, 30));
  p.drawText(QRectF(c.x() - 8, c.y() - 31, 16, 12), Qt::AlignCenter, QStringLiteral("N"));
}

QImage campaignMap() {
  QImage img = landImage();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // The roads first: water, woods and heights lie over them.
  drawRoads(p);
  const QPainterPath sea = seaPath();
  fillWater(p, sea);
  drawWaves(p, sea, 31, 60);
  // Landing beaches: a pale strip along the coast near region 6.
  p.save();
  p.setClipRect(QRectF(470, 250, 130, 90));
  p.setPen(QPen(QColor(226, 210, 150), 6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(sea);
  p.restore();

  // Rivers: from the northern range down through the plain, into the lakes and the sea.
  drawRiver(p, riverPath({{120, 40}, {132, 120}, {118, 200}, {140, 268}, {150, 330}, {120, 420}}),
            3.0);
  drawRiver(p, riverPath({{300, 300}, {330, 322}, {420, 330}, {470, 360}, {520, 372}}), 2.6);

  // The water country: the lake with the ring island, and Lake Karachi.
  const QPainterPath bigLake = blob(centre(8) + QPointF(0, 4), 62, 32, 0.3, 61);
  fillWater(p, bigLake);
  drawWaves(p, bigLake, 62, 18);
  const QPainterPath ring = blob(centre(8) + QPointF(0, 1), 24, 17, 0.15, 63);
  p.setPen(QPen(QColor(70, 60, 40), 1.2));
  p.setBrush(QColor(150, 170, 96));
  p.drawPath(ring);
  fillWater(p, blob(centre(8) + QPointF(1, 1), 10, 7, 0.2, 64));
  const QPainterPath karachi = blob(centre(7) + QPointF(8, -14), 46, 22, 0.35, 65);
  fillWater(p, karachi);
  drawWaves(p, karachi, 66, 14);

  drawNorthernRange(p);
  drawCaldera(p, centre(5));
  drawPlateau(p, centre(3));
  drawFields(p, centre(4), 71);
  // The forest belt across the west of tier 2, and woods about the river crossing.
  drawForest(p, blob(centre(2) + QPointF(-10, 4), 96, 30, 0.35, 81), 160, 81);
  drawForest(p, blob(centre(9) + QPointF(-34, -24), 36, 22, 0.4, 82), 30, 82);
  drawForest(p, blob(QPointF(420, 372), 60, 18, 0.4, 83), 44, 83);
  drawTwinPeaks(p, centre(1));
  drawCapital(p, centre(0));
  drawBorder(p);
  drawCompass(p, QPointF(560, 40));

  // A dark frame like the edge of an old map.
  p.setPen(QPen(QColor(40, 30, 20), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, kMapWidth - 3, kMapHeight - 3));
  p.setPen(QPen(QColor(220, 200, 150), 1));
  p.drawRect(QRectF(4.5, 4.5, kMapWidth - 9, kMapHeight - 9));
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vorq-make-campaign-map <output file>\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  if (!campaignMap().convertToFormat(QImage::Format_RGB888).save(path, "PNG", 9)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
