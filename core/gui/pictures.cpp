#include "core/gui/pictures.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "core/gui/finer_sets.h"

namespace vorq {

namespace {

constexpr int kFull = 32;

// Colours of the stand-in tiles drawn when a picture file is missing, by terrain code.
const QColor kTerrainColours[12] = {
    QColor(120, 200, 90),  QColor(40, 120, 50),   QColor(150, 120, 80), QColor(40, 90, 200),
    QColor(110, 100, 100), QColor(220, 220, 220), QColor(90, 120, 255), QColor(255, 90, 90),
    QColor(190, 190, 170), QColor(70, 100, 230),  QColor(230, 70, 70),  QColor(200, 180, 120),
};

QPixmap Blank() {
  QPixmap p(kFull, kFull);
  p.fill(Qt::transparent);
  return p;
}

// A missing picture still shows something plain and readable, so the game can be played.
QPixmap FallbackTile(int code) {
  QPixmap p(kFull, kFull);
  p.fill(kTerrainColours[code]);
  QPainter g(&p);
  g.setPen(QColor(0, 0, 0, 90));
  // A faint line along the right column and bottom row stands in for the dividing line that the
  // constructor trims off smaller tiles.
  g.drawLine(31, 0, 31, 31);
  g.drawLine(0, 31, 31, 31);
  if (code >= 5 && code <= 10) {
    g.setPen(Qt::black);
    g.setBrush(Qt::white);
    if (code <= 7) {
      g.drawRect(9, 10, 6, 14);
      g.drawRect(16, 6, 7, 18);
    } else {
      g.drawRect(7, 14, 18, 10);
      g.drawRect(19, 6, 4, 8);
    }
  }
  return p;
}

QPixmap FallbackUnit(int side, int type) {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::white, 1.5));
  // Side 0 is a blue disc and any other side a red triangle, with type + 1 written on it, so types
  // 0..6 read 1 to 7.
  g.setBrush(side == 0 ? QColor(30, 60, 220) : QColor(210, 30, 30));
  if (side == 0) {
    g.drawEllipse(QRect(4, 4, 24, 24));
  } else {
    g.drawPolygon(QPolygon({QPoint(16, 3), QPoint(29, 28), QPoint(3, 28)}));
  }
  g.setPen(Qt::white);
  QFont f = g.font();
  f.setPixelSize(12);
  f.setBold(true);
  g.setFont(f);
  g.drawText(QRect(0, 6, 32, 24), Qt::AlignCenter, QString::number(type + 1));
  return p;
}

QPixmap FallbackNumber(int n) {
  QPixmap p = Blank();
  QPainter g(&p);
  QFont f = g.font();
  f.setPixelSize(10);
  f.setBold(true);
  g.setFont(f);
  // The number sits in a white box at the bottom right, widened for the two digits of 10.
  const QRect box(n == 10 ? 18 : 22, 21, n == 10 ? 14 : 10, 11);
  g.fillRect(box, Qt::white);
  g.setPen(Qt::black);
  g.drawText(box, Qt::AlignCenter, QString::number(n));
  return p;
}

QPixmap FallbackDone() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.fillRect(QRect(1, 1, 12, 10), QColor(255, 230, 0));
  g.setPen(Qt::black);
  QFont f = g.font();
  f.setPixelSize(9);
  f.setBold(true);
  g.setFont(f);
  g.drawText(QRect(1, 1, 12, 10), Qt::AlignCenter, "E");
  return p;
}

QPixmap FallbackPointer(int side) {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setPen(QPen(side == 0 ? QColor(0, 200, 255) : QColor(255, 200, 0), 3));
  g.drawRect(QRect(1, 1, 29, 29));
  return p;
}

QPixmap FallbackExplosion(int frame) {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // Each frame grows and fades: frame 0 is radius 6 and fully opaque, while frame 3 is radius 15
  // with colour (255, 210, 0) at alpha 135.
  const int r = 6 + 3 * frame;
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(255, 120 + 30 * frame, 0, 255 - 40 * frame));
  g.drawEllipse(QPoint(16, 16), r, r);
  return p;
}

// Brings a picture to the 32 x 32 it is drawn at.
QPixmap ToFull(const QPixmap& p) {
  if (p.width() == kFull && p.height() == kFull) return p;
  return p.scaled(kFull, kFull, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap ScaledTo(const QPixmap& p, int size) {
  if (p.width() == size && p.height() == size) return p;
  return p.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap Inverted(const QPixmap& p) {
  QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
  // Only the colour channels are inverted; alpha is kept, so transparent parts stay transparent.
  img.invertPixels(QImage::InvertRgb);
  return QPixmap::fromImage(img);
}

QString TwoDigits(int n) {
  return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QPixmap ForRatio(const QPixmap& designed, double ratio) {
  // A null picture, a non-positive ratio or a ratio within rounding of 1 returns the picture
  // unchanged.
  if (designed.isNull() || ratio <= 0 || std::abs(ratio - 1.0) < 1e-9) return designed;
  // The -1e-6 keeps an exact product, such as 2.0 x 31 = 62, from rounding up to 63 through float
  // error.
  const int width = static_cast<int>(std::ceil(designed.width() * ratio - 1e-6));
  const int height = static_cast<int>(std::ceil(designed.height() * ratio - 1e-6));
  // Example: a 31-pixel tile at ratio 1.5 needs 47 device pixels. whole is 2, so the tile is
  // doubled to 62 without smoothing, then smoothed down to 47.
  const int whole = static_cast<int>(std::ceil(ratio - 1e-6));
  QImage image = designed.toImage();
  if (whole > 1) {
    image = image.scaled(designed.width() * whole, designed.height() * whole, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
  }
  if (image.width() != width || image.height() != height) {
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QPixmap shown = QPixmap::fromImage(image);
  shown.setDevicePixelRatio(ratio);
  return shown;
}

Pictures::Pictures(const std::filesystem::path& dataDir, int tumeru)
    : m_dir(dataDir / "img"),
      m_tile(32 - tumeru),
      m_sprite(tumeru > 0 ? 33 - tumeru : 32 - tumeru) {
  // A Tumeru of 32 or more would give a zero or negative size, so both sizes are held at 1.
  if (m_tile < 1) m_tile = 1;
  if (m_sprite < 1) m_sprite = 1;
  for (int c = 0; c < 12; ++c) {
    QPixmap full = Load("tile_" + TwoDigits(c) + ".png");
    full = full.isNull() ? FallbackTile(c) : ToFull(full);
    m_tilesFull[c] = full;
    // Smaller tiles leave out the dividing line at the right and bottom edges.
    m_trimTiles = tumeru >= 1;
    // Example: Tumeru 4 copies the top-left 31 x 31 and shrinks it to a 28-pixel tile, while
    // sprites become 29.
    const QPixmap source = tumeru < 1 ? full : full.copy(0, 0, 31, 31);
    m_tiles[c] = ScaledTo(source, m_tile);
    m_lit[c] = Inverted(m_tiles[c]);
  }
  for (int side = 0; side < 2; ++side) {
    for (int type = 0; type < 7; ++type) {
      QPixmap full = Load(QStringLiteral("unit_%1_%2.png").arg(side).arg(type));
      full = full.isNull() ? FallbackUnit(side, type) : ToFull(full);
      m_unitsFull[side][type] = full;
      // Unit pictures, pointers, numbers, the done marker and explosion frames use the sprite
      // size, which is one pixel over the tile when Tumeru > 0.
      m_units[side][type] = ScaledTo(full, m_sprite);
    }
    QPixmap pointer = Load(QStringLiteral("pointer_%1.png").arg(side));
    m_pointers[side] =
        ScaledTo(pointer.isNull() ? FallbackPointer(side) : ToFull(pointer), m_sprite);
  }
  for (int n = 1; n <= 10; ++n) {
    QPixmap number = Load("num_" + TwoDigits(n) + ".png");
    m_numbers[n] = ScaledTo(number.isNull() ? FallbackNumber(n) : ToFull(number), m_sprite);
  }
  QPixmap done = Load("done.png");
  m_done = ScaledTo(done.isNull() ? FallbackDone() : ToFull(done), m_sprite);
  for (int f = 0; f < 4; ++f) {
    QPixmap boom = Load(QStringLiteral("boom_%1.png").arg(f));
    m_explosion[f] = ScaledTo(boom.isNull() ? FallbackExplosion(f) : ToFull(boom), m_sprite);
  }
}

const QPixmap& Pictures::Tile(int code, bool highlighted) const {
  const size_t c = code >= 0 && code < 12 ? static_cast<size_t>(code) : 0;
  return highlighted ? m_lit[c] : m_tiles[c];
}

const QPixmap& Pictures::TileFull(int code) const {
  return m_tilesFull[code >= 0 && code < 12 ? static_cast<size_t>(code) : 0];
}

const QPixmap& Pictures::Unit(int side, int type) const {
  // Any side other than 1 counts as side 0, and a type outside 0..6 falls back to type 0.
  return m_units[side == 1 ? 1 : 0][type >= 0 && type < 7 ? static_cast<size_t>(type) : 0];
}

const QPixmap& Pictures::UnitFull(int side, int type) const {
  return m_unitsFull[side == 1 ? 1 : 0][type >= 0 && type < 7 ? static_cast<size_t>(type) : 0];
}

const QPixmap& Pictures::Number(int strength) const {
  // Strength outside 1..10 has no number picture; the nearest one is shown.
  const int n = strength < 1 ? 1 : strength > 10 ? 10 : strength;
  return m_numbers[static_cast<size_t>(n)];
}

const QPixmap& Pictures::Done() const {
  return m_done;
}

const QPixmap& Pictures::Pointer(int side) const {
  return m_pointers[side == 1 ? 1 : 0];
}

const QPixmap& Pictures::Explosion(int frame) const {
  return m_explosion[frame >= 0 && frame < 4 ? static_cast<size_t>(frame) : 0];
}

QPixmap Pictures::Finer(const QString& name, const QPixmap& designed, QSize base, double ratio,
                        bool trim) const {
  // Callers pass a 32 x 32 base, against which the finer files are checked (64 or 96). The target
  // is the board-size picture times the ratio.
  if (designed.isNull() || ratio <= 0 || std::abs(ratio - 1.0) < 1e-9) return designed;
  const QSize size(DevicePixels(designed.width(), ratio), DevicePixels(designed.height(), ratio));
  const QImage set = FromFinerSets(
      [&](int k) {
        return QImage(QString::fromStdString(
            (m_dir / (name + QStringLiteral("@%1x.png").arg(k)).toStdString()).string()));
      },
      base, size, trim);
  // When no finer file is usable, the board-size picture is enlarged instead.
  if (set.isNull()) return ForRatio(designed, ratio);
  QPixmap shown = QPixmap::fromImage(set);
  shown.setDevicePixelRatio(ratio);
  return shown;
}

QPixmap Pictures::LoadAt(const QString& name, double ratio) const {
  const QPixmap designed = Load(name + QStringLiteral(".png"));
  // The file's own size is the base, and nothing is trimmed. A missing file returns the null
  // picture as it is.
  return Finer(name, designed, designed.size(), ratio, false);
}

QPixmap Pictures::LoadAt(const QString& name, QSize shown, double ratio) const {
  const QPixmap designed = Load(name + QStringLiteral(".png"));
  if (designed.isNull() || ratio <= 0) return designed;
  // The target comes from the logical size to show, not the file's size. Example: 100 x 20 at
  // ratio 1.25 needs 125 x 25 device pixels.
  const QSize size(DevicePixels(shown.width(), ratio), DevicePixels(shown.height(), ratio));
  QImage image;
  if (designed.size() == size) {
    image = designed.toImage();
  } else {
    image = FromFinerSets(
        [&](int k) {
          return QImage(QString::fromStdString(
              (m_dir / (name + QStringLiteral("@%1x.png").arg(k)).toStdString()).string()));
        },
        designed.size(), size);
    if (image.isNull()) {
      // Without finer files, the 1x file is smoothed straight to the size, with no whole-pixel
      // step first.
      image = designed.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
  }
  QPixmap p = QPixmap::fromImage(image);
  p.setDevicePixelRatio(ratio);
  return p;
}

QPixmap Pictures::TileAt(int code, bool highlighted, double ratio) const {
  const int c = code >= 0 && code < 12 ? code : 0;
  QPixmap tile =
      Finer("tile_" + TwoDigits(c), Tile(c, false), QSize(kFull, kFull), ratio, m_trimTiles);
  if (!highlighted) return tile;
  QPixmap lit = Inverted(tile);
  lit.setDevicePixelRatio(tile.devicePixelRatio());
  return lit;
}

QPixmap Pictures::UnitAt(int side, int type, double ratio) const {
  const int s = side == 1 ? 1 : 0, t = type >= 0 && type < 7 ? type : 0;
  return Finer(QStringLiteral("unit_%1_%2").arg(s).arg(t), Unit(s, t), QSize(kFull, kFull), ratio,
               false);
}

QPixmap Pictures::NumberAt(int strength, double ratio) const {
  const int n = strength < 1 ? 1 : strength > 10 ? 10 : strength;
  return Finer("num_" + TwoDigits(n), Number(n), QSize(kFull, kFull), ratio, false);
}

QPixmap Pictures::DoneAt(double ratio) const {
  return Finer(QStringLiteral("done"), Done(), QSize(kFull, kFull), ratio, false);
}

QPixmap Pictures::PointerAt(int side, double ratio) const {
  const int s = side == 1 ? 1 : 0;
  return Finer(QStringLiteral("pointer_%1").arg(s), Pointer(s), QSize(kFull, kFull), ratio, false);
}

QPixmap Pictures::ExplosionAt(int frame, double ratio) const {
  const int f = frame >= 0 && frame < 4 ? frame : 0;
  return Finer(QStringLiteral("boom_%1").arg(f), Explosion(f), QSize(kFull, kFull), ratio, false);
}

QPixmap Pictures::Load(const QString& fileName) const {
  const auto path = m_dir / fileName.toStdString();
  QPixmap p;
  if (std::filesystem::exists(path)) p.load(QString::fromStdString(path.string()));
  return p;
}

}  // namespace vorq
