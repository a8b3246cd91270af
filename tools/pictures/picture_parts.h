/*
 * Declares what every picture family shares: the tile size, the colour constants, the small
 * structs passed to drawing functions and the prototypes of all families and of the program's own
 * steps. g_scale, defined in common.cpp, is the only shared state: canvas sizes each image by it,
 * and writeScaledSet sets it before drawing a set and puts it back to 1 afterwards, so a picture
 * made outside that call is drawn at scale 1. The noise helpers are brought in from picture_noise
 * so the families can call hashUnit, mixBits and smooth unqualified.
 */
#pragma once

// The shared pieces of the picture generator (tools/make_pictures.cpp): the noise, colours and
// drawing helpers every family uses, and each family's pictures, drawn in design units at the
// scale g_scale (1, 2 or 3).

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

namespace vorq::pictures {

// wrapToTile and scatter's step use kTile, but drawTiled's offsets and scatter's wrap write 32 out
// directly, so they must change together for tiles to keep joining.
constexpr int kTile = 32;
using picture_noise::hashUnit;
using picture_noise::mixBits;
using picture_noise::smooth;
// Read by canvas and groundImage; 1, 2 or 3 while writeScaledSet runs.
extern int g_scale;
// As inline variables these are one object across every file that includes the header.
inline const QColor kInk(18, 18, 26);
inline const QColor kSteel(74, 78, 86);
inline const QColor kTrack(44, 44, 48);
inline const QColor kSkin(236, 190, 150);
inline const QColor kGrass(104, 156, 62);

// A small object that belongs to a tiled texture: drawn at every place where the board's
// repeat brings it into this tile, so a tree on one edge carries on over the next tile.
struct Sprite {
  // at is a position in design units within one tile; drawTiled copies kind, size and seed
  // unchanged into each shifted copy and sorts the copies by at.y, so lower sprites are drawn over
  // higher ones.
  QPointF at;
  int kind;
  float size;
  uint32_t seed;
};

struct SideColours {
  // ownerColours fills this for owner 0, owner 1, and the neutral colours for any other value.
  QColor body, light, dark, flag;
};

// A mountain lit from the left: a jagged outline, a light face and a shaded face either side
// of the ridge that runs down from the summit, strata on the rock, green on the lower slopes
// and, for the high mountains, snow above a ragged snow line.
struct PeakLook {
  QColor lit, dark, line, foot;
  bool snow;
};

struct UnitStyle {
  SideColours c;
  int side;
  bool detail;
};

int floorDiv(int a, int b);
int floorMod(int a, int b);
void wrapToTile(int& x, int& y);
float latticeNoise(float x, float y, int cell, uint32_t seed, bool tiled);
// By default tiled is true so textures join across tiles, and largest = 16 gives octaves of 16, 8,
// 4 and 2 with weights 0.5, 0.3, 0.18 and 0.108.
float fractal(float x, float y, uint32_t seed, bool tiled = true, int largest = 16);
QColor shade(const QColor& c, float f);
QColor mixColour(const QColor& a, const QColor& b, float t);
QColor withAlpha(QColor c, int alpha);
// The image is w and h times g_scale in pixels with g_scale as its pixel ratio, so callers give
// sizes in design units.
QImage canvas(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied);
QImage groundImage(int w, int h, const std::function<QColor(float, float)>& colourAt);
// The sprites are taken by value; drawTiled builds its own list of shifted copies from them.
void drawTiled(QPainter& p, std::vector<Sprite> sprites,
               const std::function<void(QPainter&, const Sprite&)>& draw);
std::vector<QPointF> scatter(int perRow, uint32_t seed, float jitter);
void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& line,
                  qreal width);
QPainterPath polygonPath(std::initializer_list<QPointF> pts);
QPainterPath roundRectPath(qreal x, qreal y, qreal w, qreal h, qreal r);
QPainterPath ellipsePath(qreal cx, qreal cy, qreal rx, qreal ry);
SideColours ownerColours(int owner);
QColor grassAt(float x, float y, uint32_t seed);
void drawGrassTufts(QPainter& p, uint32_t seed, int perRow);
QImage plainTile();
void drawDeciduous(QPainter& p, QPointF c, float r, uint32_t seed);
void drawConifer(QPainter& p, QPointF c, float r);
QImage forestTile();
void drawPeak(QPainter& p, QPointF apex, float left, float right, float base, const PeakLook& look,
              uint32_t seed);
QImage mountainTile();
QImage highMountainTile();
QImage seaTile();
QImage roadTile();
void drawFlag(QPainter& p, QPointF foot, float height, const SideColours& c, float scale = 1.0f);
void drawHouse(QPainter& p, float x, float base, float w, float h, float roofH,
               const SideColours& c, const QColor& wall);
void drawOwnerGround(QPainter& p, int owner, const QColor& paving);
QImage cityTile(int owner);
QImage factoryTile(int owner);
QBrush bodyBrush(const UnitStyle& s, qreal top, qreal bottom);
QBrush steelBrush(qreal top, qreal bottom);
void groundShadow(QPainter& p, QPointF c, qreal rx, qreal ry, int alpha = 80);
void nationMark(QPainter& p, QPointF c, qreal r, int side);
void drawTracks(QPainter& p, qreal x0, qreal x1, qreal top, qreal bottom, int wheels,
                const UnitStyle& s);
void drawWheel(QPainter& p, QPointF c, qreal r, bool detail);
void drawSoldier(QPainter& p, const UnitStyle& s, int pose);
void drawAssault(QPainter& p, const UnitStyle& s);
void drawTank(QPainter& p, const UnitStyle& s);
void drawArmouredCar(QPainter& p, const UnitStyle& s);
void drawHelicopter(QPainter& p, const UnitStyle& s);
void drawAntiAir(QPainter& p, const UnitStyle& s);
void drawArtillery(QPainter& p, const UnitStyle& s);
void drawUnitFigure(QPainter& p, int type, int side, qreal size, bool detail);
void drawSideBadge(QPainter& p, int side);
QImage transparentImage(int w, int h);
QImage unitPicture(int type, int side);
QImage battleFigure(int type, int side);
QFont boldFont(const QString& family, qreal pixels);
QImage numberMarker(int n);
QImage doneMarker();
QImage pointerPicture(int side);
// Explosion frame 1 and the fire of frame 2 use the default 14 points; the smoke of frame 2 passes
// 16.
QPainterPath blob(QPointF c, qreal r, qreal rough, uint32_t seed, int points = 14);
QImage explosionFrame(int frame);
QImage skyBackground(int w, int h, int horizon, const QColor& top, const QColor& low);
void drawClouds(QPainter& p, std::initializer_list<QPointF> at, qreal size);
void drawHills(QPainter& p, int w, qreal base, qreal height, const QColor& colour, uint32_t seed);
void drawGround(QPainter& p, int w, int h, int top);
void drawBlock(QPainter& p, qreal x, qreal base, qreal w, qreal h, const QColor& wall,
               const QColor& roof, int roofKind, uint32_t seed);
QImage captureCity();
QImage captureFactory();
QImage captureSoldier(int side);
QImage paperPicture();
QString findFontFile(std::initializer_list<const char*> paths);
QString loadFont(std::initializer_list<const char*> paths, const QString& fallback);
QImage stampPicture(const QString& mincho);
QPainterPath hexagon(QPointF c, qreal r);
void drawWavingFlag(QPainter& p, QPointF top, QPointF dir, qreal length, QPointF sideways, qreal w,
                    qreal h, const QColor& colour, qreal line);
void drawIcon(QPainter& p);
QImage iconPicture(int size);
QImage regionMarker(bool won);
QImage emblemPicture();
QImage sparkleFrame(int frame);
QImage guideFigure(int type, int side);
// With opaque false the alpha channel is kept; the tiles, the capture illustrations and the paper
// pass true and are written as RGB888 without alpha.
bool save(const QImage& img, const QDir& dir, const QString& name, bool opaque = false);
int writeIcons(const QString& folder);
bool writeScaledSet(const QDir& dir, int scale);
int run(const QString& folder);

}  // namespace vorq::pictures
