#pragma once

// The zoom of a window laid out by hand at a designed size (the board window and the map
// editor's window): the menu 拡大表示 with 100 % to 300 % and ウィンドウに合わせる, its keys
// Ctrl++, Ctrl+- and Ctrl+0, the window's normal size at a zoom, and the client area laid out
// again whenever the room the window gives it changes. The rules of the zoom itself are in
// core/board_zoom.h.
//
// Header-only, so that the map editor, which links nothing of the game, zooms by the same menu
// and the same sizing as the game.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "core/board_zoom.h"

namespace vorq {

// A menu item with the window's control name; its key works once per press, anywhere in the
// window that holds the item.
inline QAction* MenuItem(QObject* owner, const QString& name, const QString& text,
                         const QKeySequence& key = {}, bool checkable = false) {
  auto* a = new QAction(text, owner);
  a->setObjectName(name);
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setAutoRepeat(false);  // once per key press
  }
  a->setCheckable(checkable);
  return a;
}

class WindowZoom : public QObject {
 public:
  // What the window does with the zoom.
  struct Hooks {
    // Keeps a chosen zoom for the next start.
    std::function<void(int zoom)> Store;
    // The client area stands at a new frame (its size already set); rescaled when its scale
    // is not the one shown before.
    std::function<void(const ZoomFrame& frame, bool rescaled)> Shown;
  };

  // The client area, designed `design` large, is shown in the scroll area that is the
  // window's central widget. Builds the menu (for the window to put under 表示) and gives the
  // window its keys.
  WindowZoom(QMainWindow& window, QScrollArea& scroll, QWidget& client, QSize design, Hooks hooks)
      : QObject(&window),
        m_window(window),
        m_scroll(scroll),
        m_client(client),
        m_design(design),
        m_hooks(std::move(hooks)) {
    BuildMenu();
    m_scroll.installEventFilter(this);
  }

  // 拡大表示 (mnuHKakudai) and its items.
  QMenu* Menu() const { return m_menu; }
  const std::array<QAction*, 6>& Steps() const { return m_steps; }  // 100 % .. ウィンドウに合わせる
  QAction* In() const { return m_in; }                              // 拡大 (Ctrl++)
  QAction* Out() const { return m_out; }                            // 縮小 (Ctrl+-)

  // A percentage (the menu's, or any from 100 to 300) or kZoomFit. A percentage brings the
  // window back to its normal state at the size of that zoom (as far as the screen allows);
  // ウィンドウに合わせる keeps the window as it is and the client area follows it. Kept through
  // Hooks::Store unless given for one start only.
  void Set(int zoom, bool store = true) {
    if (zoom != kZoomFit) zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    m_zoom = zoom;
    if (store && m_hooks.Store) m_hooks.Store(zoom);
    if (zoom != kZoomFit) {
      if (m_window.isMaximized() || m_window.isFullScreen()) m_window.showNormal();
      SizeWindow();
    }
    LayOut();
    SyncItems();
  }
  // The zoom a window opens at: the window takes its normal size for it, and at
  // ウィンドウに合わせる all the room the screen has.
  void Open(int zoom) {
    m_zoom = zoom;
    LayOut();
    SizeWindow();
    SyncItems();
  }
  int Zoom() const { return m_zoom; }
  // Where the client area stands in the window now, and its scale.
  const ZoomFrame& Frame() const { return m_frame; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_scroll && event->type() == QEvent::Resize) LayOut();
    return QObject::eventFilter(watched, event);
  }

 private:
  void BuildMenu() {
    m_menu = new QMenu(QStringLiteral("拡大表示"), &m_window);
    m_menu->setObjectName(QStringLiteral("mnuHKakudai"));
    auto* zooms = new QActionGroup(this);
    for (size_t k = 0; k < m_steps.size(); ++k) {
      const bool fit = k >= kZoomSteps.size();
      const int zoom = fit ? kZoomFit : kZoomSteps[k];
      QAction* a =
          MenuItem(this, QStringLiteral("mnuHKakudai%1").arg(k),
                   fit ? QStringLiteral("ウィンドウに合わせる") : QStringLiteral("%1 %").arg(zoom),
                   zoom == 100 ? QKeySequence(QStringLiteral("Ctrl+0")) : QKeySequence(), true);
      zooms->addAction(a);
      connect(a, &QAction::triggered, this, [this, zoom] { Set(zoom); });
      if (fit) m_menu->addSeparator();
      m_menu->addAction(a);
      m_steps[k] = a;
    }
    m_menu->addSeparator();
    m_in = MenuItem(this, QStringLiteral("mnuHKakudaiIn"), QStringLiteral("拡大"));
    m_in->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")),
                        QKeySequence(QStringLiteral("Ctrl+=")),
                        QKeySequence(QStringLiteral("Ctrl+Shift+="))});
    m_in->setShortcutContext(Qt::WindowShortcut);
    connect(m_in, &QAction::triggered, this, [this] { Set(ZoomIn(m_frame.Scale)); });
    m_out = MenuItem(this, QStringLiteral("mnuHKakudaiOut"), QStringLiteral("縮小"),
                     QKeySequence(QStringLiteral("Ctrl+-")));
    connect(m_out, &QAction::triggered, this, [this] { Set(ZoomOut(m_frame.Scale)); });
    m_menu->addActions({m_in, m_out});
    // The keys work while the menus are closed.
    m_window.addActions({m_steps[0], m_in, m_out});
  }

  // The window's normal size: the client area at the zoom, as far as the screen has room for
  // it (a larger one scrolls); at ウィンドウに合わせる, all the room there is.
  void SizeWindow() {
    const double scale = m_zoom == kZoomFit ? 100.0 : m_zoom / 100.0;
    QSize shown(Zoomed(m_design.width(), scale), Zoomed(m_design.height(), scale));
    const QScreen* screen = m_window.screen() ? m_window.screen() : QApplication::primaryScreen();
    if (screen != nullptr) {
      // Room for the window's frame and title, and for the menu bar.
      const QSize room = screen->availableGeometry().size() -
                         QSize(16, 40 + m_window.menuBar()->sizeHint().height());
      if (room.width() > 200 && room.height() > 200) shown = shown.boundedTo(room);
    }
    // The layout takes the fixed size for the window's own; then the window is free again.
    m_scroll.setFixedSize(shown);
    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize window = m_window.sizeHint();
    m_scroll.setMinimumSize(Zoomed(m_design.width(), kSmallestScale),
                            Zoomed(m_design.height(), kSmallestScale));
    m_scroll.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window.resize(window);
    LayOut();
  }

  void LayOut() {
    const QSize room = m_scroll.maximumViewportSize();
    const ZoomFrame f =
        FrameFor(m_zoom, m_design.width(), m_design.height(), room.width(), room.height());
    if (f == m_frame) return;
    const bool rescaled = f.Scale != m_frame.Scale;
    m_frame = f;
    m_client.setFixedSize(f.Width, f.Height);
    if (m_hooks.Shown) m_hooks.Shown(f, rescaled);
  }

  void SyncItems() {
    for (size_t k = 0; k < m_steps.size(); ++k) {
      const int zoom = k < kZoomSteps.size() ? kZoomSteps[k] : kZoomFit;
      m_steps[k]->setChecked(zoom == m_zoom);
    }
  }

  QMainWindow& m_window;
  QScrollArea& m_scroll;
  QWidget& m_client;
  QSize m_design;
  Hooks m_hooks;
  int m_zoom = kSmallestZoom;
  ZoomFrame m_frame{0.0};  // nothing laid out yet
  QMenu* m_menu = nullptr;
  std::array<QAction*, 6> m_steps{};
  QAction* m_in = nullptr;
  QAction* m_out = nullptr;
};

}  // namespace vorq
