// vorq-make-pictures <output folder>
// vorq-make-pictures --icons <output folder>
//
// Draws every picture of the game (terrain tiles, unit figures, markers, explosion frames,
// battle figures, capture illustrations, the results paper and its stamp, icons and the
// campaign region markers) with QPainter and writes them as PNG files; with --icons, the
// program icon for the desktop in every size and as SVG. Everything is drawn
// from code, so the same program always gives the same pictures. The families of pictures are
// drawn in tools/pictures/ (tiles, units, markers, screens, program); the board's, battle's and
// capture screen's pictures also at 2x and 3x from the same shapes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include <QDir>
#include <QGuiApplication>
#include <QSvgGenerator>

#include "tools/pictures/picture_parts.h"

namespace vorq::pictures {

// ---------------------------------------------------------------------------------------------

bool save(const QImage& img, const QDir& dir, const QString& name, bool opaque) {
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

}  // namespace vorq::pictures

int main(int argc, char** argv) {
  // Drawing needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
    return vorq::pictures::writeIcons(QString::fromLocal8Bit(argv[2]));
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: vorq-make-pictures <output folder>\n"
                 "       vorq-make-pictures --icons <output folder>\n");
    return 2;
  }
  return vorq::pictures::run(QString::fromLocal8Bit(argv[1]));
}
