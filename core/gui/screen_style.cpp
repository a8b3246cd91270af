/*
 * Shared helpers for the rules screens: centring a window, labels with fixed colours, and the
 * large pictures of units, explosions and terrain. Battle figures and explosion frames first try
 * their own file in data/img through Pictures::Load and fall back to the board's picture; terrain
 * tiles come from the board's tile. Each "At" variant asks Pictures::LoadAt for the finer sets by
 * base name and size. When no finer set is found, it passes the plain helper's result through
 * ForRatio. PassSwitchKey hands F6, F7 and F8 from a screen on to the board window's menu items.
 */
#include "core/gui/screen_style.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include "core/gui/pictures.h"

namespace vorq {

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QRect frame = window->frameGeometry();
  // A window not yet shown is centred by its own size instead of its frame geometry.
  if (!window->isVisible()) frame = QRect(QPoint(0, 0), window->size());
  // With an available area of 1920 x 1040 at the origin and a 800 x 600 frame: (960, 520) - (400,
  // 300) puts the window at (560, 220).
  window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text,
                  const QFont& font, const QColor& colour, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(objectName);
  l->setFont(font);
  // The disabled colour mixes one part of the given colour with two parts of grey 172 per channel:
  // black gives 114, 114, 114 and white gives 199, 199, 199.
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  // Disabled text fades towards a light grey.
  p.setColor(QPalette::Disabled, QPalette::WindowText,
             QColor((colour.red() + 2 * 172) / 3, (colour.green() + 2 * 172) / 3,
                    (colour.blue() + 2 * 172) / 3));
  l->setPalette(p);
  l->setAlignment(align);
  return l;
}

QPixmap BattleFigure(const Pictures& pictures, int side, int type, int size) {
  QPixmap p = pictures.Load(QStringLiteral("battle_unit_%1_%2.png").arg(side).arg(type));
  // The board's 32 x 32 picture stands in; a null result means both pictures are missing.
  if (p.isNull()) p = pictures.UnitFull(side, type);
  if (p.isNull()) return p;
  // Small enlargements of pixel art stay crisp; everything else is smoothed.
  const bool crisp = size % p.width() == 0;
  // Crisp only when the size is a whole multiple of the width: a 48-pixel picture at 96 stays
  // sharp, at 72 or at 24 it is smoothed.
  return p.scaled(size, size, Qt::KeepAspectRatio,
                  crisp ? Qt::FastTransformation : Qt::SmoothTransformation);
}

QPixmap ExplosionFrame(const Pictures& pictures, int frame, int size) {
  QPixmap p = pictures.Load(QStringLiteral("boom_%1.png").arg(frame));
  if (p.isNull()) p = pictures.Explosion(frame);
  if (p.isNull()) return p;
  // Explosion frames are always smoothed, whatever the size.
  return p.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool PassSwitchKey(QWidget* mainWindow, QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_F6 && key != Qt::Key_F7 && key != Qt::Key_F8) return false;
  event->accept();
  // F6 to F8 count as handled even with no board window or on auto-repeat, so a held key switches
  // only once and the screen never treats the key itself.
  if (mainWindow == nullptr || event->isAutoRepeat()) return true;
  // The board window's switches are menu items with these keys: trigger the item as the key
  // would on the board window itself.
  const QKeySequence pressed(key);
  // The first enabled action whose shortcut is exactly this single key is triggered.
  for (QAction* action : mainWindow->findChildren<QAction*>()) {
    if (action->shortcut() == pressed && action->isEnabled()) {
      action->trigger();
      return true;
    }
  }
  // With no enabled item for the key, a copy of the press is delivered to the board window
  // synchronously.
  QKeyEvent copy(QEvent::KeyPress, key, event->modifiers(), event->text());
  QCoreApplication::sendEvent(mainWindow, &copy);
  return true;
}

QPixmap TerrainTile(const Pictures& pictures, int code, int size) {
  QPixmap p = pictures.TileFull(code);
  if (p.isNull()) return p;
  // Tiles are stretched to the square without keeping their aspect ratio.
  return p.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap BattleFigureAt(const Pictures& pictures, int side, int type, int size, double ratio) {
  const QPixmap p = pictures.LoadAt(QStringLiteral("battle_unit_%1_%2").arg(side).arg(type),
                                    QSize(size, size), ratio);
  return p.isNull() ? ForRatio(BattleFigure(pictures, side, type, size), ratio) : p;
}

QPixmap ExplosionFrameAt(const Pictures& pictures, int frame, int size, double ratio) {
  const QPixmap p = pictures.LoadAt(QStringLiteral("boom_%1").arg(frame), QSize(size, size), ratio);
  return p.isNull() ? ForRatio(ExplosionFrame(pictures, frame, size), ratio) : p;
}

QPixmap TerrainTileAt(const Pictures& pictures, int code, int size, double ratio) {
  // Codes outside 0..11 fall back to 0, so both the file name and the board tile use a valid
  // index: code 12 gives "tile_00".
  const int c = code >= 0 && code < 12 ? code : 0;
  // Two digits, zero-padded: code 7 is looked up as "tile_07".
  const QPixmap p = pictures.LoadAt(QStringLiteral("tile_%1").arg(c, 2, 10, QLatin1Char('0')),
                                    QSize(size, size), ratio);
  return p.isNull() ? ForRatio(TerrainTile(pictures, c, size), ratio) : p;
}

QPixmap UnitPictureAt(const Pictures& pictures, int side, int type, int size, double ratio) {
  const QPixmap p =
      pictures.LoadAt(QStringLiteral("unit_%1_%2").arg(side).arg(type), QSize(size, size), ratio);
  if (!p.isNull()) return p;
  // The fallback is the board's unit picture; no battle picture is looked at here.
  return ForRatio(pictures.UnitFull(side, type)
                      .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                  ratio);
}

}  // namespace vorq
