#pragma once

// Small helpers the rules screens share: fonts, centring and the picture fallbacks.

#include "core/gui/app_fonts.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QWidget;
class QLabel;
class QKeyEvent;

namespace vorq {

class Pictures;

// Puts a top-level window in the middle of the screen it is on (or the primary screen).
void CentreOnScreen(QWidget* window);

// A label with a fixed text colour, font and alignment.
QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text,
                  const QFont& font, const QColor& colour,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// The large figure of a unit type for a side: the 48-pixel battle picture, or the board's
// 32-pixel picture enlarged when the battle picture is missing.
QPixmap BattleFigure(const Pictures& pictures, int side, int type, int size);

// An explosion frame 0..3 at the given size.
QPixmap ExplosionFrame(const Pictures& pictures, int frame, int size);

// F6, F7 and F8 on a screen in front of the board window switch the battle display, the music
// and the sound effects as on the board window itself. True when the key was one of them.
bool PassSwitchKey(QWidget* mainWindow, QKeyEvent* event);

// A terrain tile at the given size.
QPixmap TerrainTile(const Pictures& pictures, int code, int size);

// The battle figure, the explosion frame and the terrain tile at `size` design pixels for
// `ratio` device pixels per design pixel (the zoom times the screen's pixel ratio), from the
// finer picture sets, marked with the ratio.
QPixmap BattleFigureAt(const Pictures& pictures, int side, int type, int size, double ratio);
QPixmap ExplosionFrameAt(const Pictures& pictures, int frame, int size, double ratio);
QPixmap TerrainTileAt(const Pictures& pictures, int code, int size, double ratio);
// The board's picture of a unit at `size` design pixels, likewise.
QPixmap UnitPictureAt(const Pictures& pictures, int side, int type, int size, double ratio);

}  // namespace vorq
