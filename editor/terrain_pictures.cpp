/*
 * Loads the twelve terrain tiles once at construction, scaling any that are not 32 by 32 to that
 * size and drawing a coloured, numbered square for any that fail to load. PictureAt serves other
 * device ratios from a cache that holds one ratio at a time, so switching between two ratios
 * rebuilds all twelve pictures on each switch.
 */
#include "editor/terrain_pictures.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <cmath>

#include "core/gui/finer_sets.h"

namespace vorq {

namespace {

QString TileName(int code, const QString& set) {
  return QStringLiteral("tile_%1%2.png").arg(code, 2, 10, QLatin1Char('0')).arg(set);
}

}  // namespace

TerrainPictures::TerrainPictures(const QString& folder) : m_folder(folder) {
  const QDir dir(folder);
  for (int code = 0; code < kCodes; ++code) {
    QPixmap p(dir.filePath(TileName(code, QString())));
    if (p.isNull()) {
      p = StandIn(code);
    } else if (p.size() != QSize(kSize, kSize)) {
      p = p.scaled(kSize, kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_pictures[code] = p;
  }
}

const QPixmap& TerrainPictures::Picture(int code) const {
  return m_pictures[Clamp(code)];
}

QPixmap TerrainPictures::PictureAt(int code, double ratio) const {
  // A ratio of 1, or a ratio of zero or below, skips the cache and returns the picture loaded at
  // construction.
  if (ratio <= 0 || std::abs(ratio - 1.0) < 1e-9) return Picture(code);
  if (ratio != m_ratio) {
    const QDir dir(m_folder);
    const int size = DevicePixels(kSize, ratio);
    for (int c = 0; c < kCodes; ++c) {
      QImage image = FromFinerSets(
          [&](int k) { return QImage(dir.filePath(TileName(c, QStringLiteral("@%1x").arg(k)))); },
          QSize(kSize, kSize), QSize(size, size));
      if (image.isNull()) image = SharpScaled(m_pictures[c].toImage(), QSize(size, size));
      m_atRatio[c] = QPixmap::fromImage(image);
      m_atRatio[c].setDevicePixelRatio(ratio);
    }
    m_ratio = ratio;
  }
  return m_atRatio[Clamp(code)];
}

QPixmap TerrainPictures::StandIn(int code) {
  // plain, forest, mountain, sea, high mountain, cities (neutral, BLUE, RED),
  // factories (neutral, BLUE, RED), road
  static const QColor kColours[kCodes] = {
      QColor(150, 200, 100), QColor(40, 120, 50),   QColor(150, 110, 70), QColor(50, 100, 200),
      QColor(120, 120, 130), QColor(230, 230, 230), QColor(90, 120, 240), QColor(230, 80, 80),
      QColor(190, 190, 170), QColor(60, 80, 200),   QColor(200, 50, 50),  QColor(200, 180, 130)};
  QPixmap p(kSize, kSize);
  // An out-of-range code takes code 0's colour, yet its own number is still printed on it.
  p.fill(kColours[Clamp(code)]);
  QPainter painter(&p);
  painter.setPen(QColor(0, 0, 0));
  painter.drawRect(0, 0, kSize - 1, kSize - 1);
  QFont font = painter.font();
  font.setPixelSize(14);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::number(code));
  return p;
}

}  // namespace vorq
