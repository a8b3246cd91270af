#include "players/gui/thinking_place.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "core/gui/user_settings.h"
#include "core/gui/zoom_tree.h"
#include "core/settings.h"
#include "players/window_place.h"

namespace vorq {

namespace {

ScreenRect Box(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

std::string KeyOf(const QWidget& window) {
  return WindowPlaceKey(window.objectName().toStdString());
}

// Watches the window's moves: one that does not end where we put it was the person's.
class PlaceKeeper : public QObject {
 public:
  explicit PlaceKeeper(QWidget& window) : QObject(&window), m_window(&window) {
    setObjectName(QStringLiteral("placeKeeper"));
    window.installEventFilter(this);
  }
  void Placed(QPoint at) { m_placed = at; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_window && event->type() == QEvent::Move && m_window->isVisible()) {
      const QPoint at = m_window->frameGeometry().topLeft();
      // A window manager may shift a window by its frame when it first shows it.
      constexpr int kSlack = 8;
      if (std::abs(at.x() - m_placed.x()) > kSlack || std::abs(at.y() - m_placed.y()) > kSlack) {
        m_placed = at;
        StoreUserSetting(KeyOf(*m_window).c_str(), WindowPlaceText({at.x(), at.y()}));
      }
    }
    return false;
  }

 private:
  QPointer<QWidget> m_window;
  QPoint m_placed;
};

PlaceKeeper& KeeperOf(QWidget& window) {
  auto* keeper =
      window.findChild<PlaceKeeper*>(QStringLiteral("placeKeeper"), Qt::FindDirectChildrenOnly);
  return keeper != nullptr ? *keeper : *new PlaceKeeper(window);
}

}  // namespace

void FitCaption(QWidget& window) {
  // Title bars commonly draw their text bold and a little larger than the window's, beside an
  // icon and a close box.
  QFont font = QGuiApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int text = metrics.horizontalAdvance(window.windowTitle());
  const int needed = text + text / 5 + 4 * metrics.height() + 16;
  if (window.width() >= needed) return;
  if (window.minimumWidth() == window.maximumWidth()) {
    window.setFixedWidth(needed);
  } else {
    window.setMinimumWidth(needed);
    window.resize(needed, window.height());
  }
}

void FollowBoardZoom(QWidget& window, QWidget* main) {
  if (main == nullptr || window.isVisible()) return;
  // Beside a large board it grows too, but it never takes more than half the screen.
  QSize room;
  if (const QScreen* screen = main->screen()) room = screen->availableGeometry().size() / 2;
  ZoomWindow(&window, ZoomOf(main), room);
}

void ShowThinkingWindow(QWidget& window, QWidget* main, int side) {
  FollowBoardZoom(window, main);
  FitCaption(window);
  if (main == nullptr) {
    window.show();
    return;
  }
  std::vector<ScreenRect> screens;
  QScreen* home = main->screen();
  if (home == nullptr) home = QGuiApplication::primaryScreen();
  if (home != nullptr) {
    for (QScreen* s : home->virtualSiblings()) screens.push_back(Box(s->availableGeometry()));
  }
  // Our own frame is known only once we have been shown; until then take the main window's
  // decoration as a guide.
  QSize own = window.isVisible() ? window.frameGeometry().size() : window.size();
  if (!window.isVisible()) own += main->frameGeometry().size() - main->geometry().size();
  std::optional<ScreenPoint> remembered;
  if (const auto p = ReadWindowPlace(ReadStoredSetting(KeyOf(window).c_str()))) {
    remembered = ScreenPoint{p->X, p->Y};
  }
  const WindowPlace place = PlaceThinkingWindow(Box(main->frameGeometry()), screens, own.width(),
                                                own.height(), side, remembered);
  PlaceKeeper& keeper = KeeperOf(window);
  keeper.Placed({place.At.X, place.At.Y});
  window.move(place.At.X, place.At.Y);
  window.show();
}

}  // namespace vorq
