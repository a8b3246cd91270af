// The editor's zoom: 表示 → 拡大表示, its keys, the stored setting and the client area laid
// out at the scale, by the same rules as the game's board window (core/board_zoom.h).

#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <algorithm>

#include "editor/form1.h"

namespace vorq {

namespace {

QAction* Item(QWidget* owner, const QString& name, const QString& text,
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

QRect Scaled(const QRect& r, double scale) {
  // Both edges are zoomed, so neighbours that touch in the design still touch.
  const int left = Zoomed(r.left(), scale), top = Zoomed(r.top(), scale);
  return {left, top, Zoomed(r.left() + r.width(), scale) - left,
          Zoomed(r.top() + r.height(), scale) - top};
}

}  // namespace

int Form1::StoredZoom() {
  const QSettings store{QLatin1String(kEditOrganisation), QLatin1String(kEditApplication)};
  const QString key = QLatin1String(kZoomKey);
  if (!store.contains(key)) return kSmallestZoom;
  return ReadZoom(store.value(key).toString().toStdString());
}

void Form1::MakeMenus() {
  mnuHyouji = menuBar()->addMenu(QStringLiteral("表示"));
  mnuHyouji->setObjectName(QStringLiteral("mnuHyouji"));
  mnuHKakudai = mnuHyouji->addMenu(QStringLiteral("拡大表示"));
  mnuHKakudai->setObjectName(QStringLiteral("mnuHKakudai"));
  auto* zooms = new QActionGroup(this);
  for (size_t k = 0; k < mnuHKakudaiStep.size(); ++k) {
    const bool fit = k >= kZoomSteps.size();
    const int zoom = fit ? kZoomFit : kZoomSteps[k];
    QAction* a =
        Item(this, QStringLiteral("mnuHKakudai%1").arg(k),
             fit ? QStringLiteral("ウィンドウに合わせる") : QStringLiteral("%1 %").arg(zoom),
             zoom == 100 ? QKeySequence(QStringLiteral("Ctrl+0")) : QKeySequence(), true);
    zooms->addAction(a);
    connect(a, &QAction::triggered, this, [this, zoom] { SetZoom(zoom); });
    if (fit) mnuHKakudai->addSeparator();
    mnuHKakudai->addAction(a);
    mnuHKakudaiStep[k] = a;
  }
  mnuHKakudai->addSeparator();
  mnuHKakudaiIn = Item(this, QStringLiteral("mnuHKakudaiIn"), QStringLiteral("拡大"));
  mnuHKakudaiIn->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")),
                               QKeySequence(QStringLiteral("Ctrl+=")),
                               QKeySequence(QStringLiteral("Ctrl+Shift+="))});
  mnuHKakudaiIn->setShortcutContext(Qt::WindowShortcut);
  connect(mnuHKakudaiIn, &QAction::triggered, this, [this] { SetZoom(ZoomIn(m_frame.Scale)); });
  mnuHKakudaiOut = Item(this, QStringLiteral("mnuHKakudaiOut"), QStringLiteral("縮小"),
                        QKeySequence(QStringLiteral("Ctrl+-")));
  connect(mnuHKakudaiOut, &QAction::triggered, this, [this] { SetZoom(ZoomOut(m_frame.Scale)); });
  mnuHKakudai->addActions({mnuHKakudaiIn, mnuHKakudaiOut});
  // The keys work while the menus are closed.
  addActions({mnuHKakudaiStep[0], mnuHKakudaiIn, mnuHKakudaiOut});
}

void Form1::SetZoom(int zoom, bool store) {
  if (zoom != kZoomFit) zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
  m_zoom = zoom;
  if (store) {
    QSettings settings{QLatin1String(kEditOrganisation), QLatin1String(kEditApplication)};
    settings.setValue(QLatin1String(kZoomKey), QString::fromStdString(ZoomText(zoom)));
  }
  if (zoom != kZoomFit) {
    if (isMaximized() || isFullScreen()) showNormal();
    SizeForZoom();
  }
  LayOut();
  SyncZoomItems();
}

void Form1::SyncZoomItems() {
  for (size_t k = 0; k < mnuHKakudaiStep.size(); ++k) {
    const int zoom = k < kZoomSteps.size() ? kZoomSteps[k] : kZoomFit;
    mnuHKakudaiStep[k]->setChecked(zoom == m_zoom);
  }
}

// The window's normal size: the client area at the zoom, as far as the screen has room for it
// (a larger one scrolls).
void Form1::SizeForZoom() {
  const double scale = m_zoom / 100.0;
  QSize shown(Zoomed(m_designSize.width(), scale), Zoomed(m_designSize.height(), scale));
  if (const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen()) {
    // Room for the window's frame and title, and for the menu bar.
    const QSize room =
        screen->availableGeometry().size() - QSize(16, 40 + menuBar()->sizeHint().height());
    if (room.width() > 200 && room.height() > 200) shown = shown.boundedTo(room);
  }
  // The layout takes the fixed size for the window's own; then the window is free again.
  m_scroll->setFixedSize(shown);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QSize window = sizeHint();
  m_scroll->setMinimumSize(Zoomed(m_designSize.width(), kSmallestScale),
                           Zoomed(m_designSize.height(), kSmallestScale));
  m_scroll->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(window);
}

void Form1::LayOut() {
  const QSize room = m_scroll->maximumViewportSize();
  const ZoomFrame f =
      FrameFor(m_zoom, m_designSize.width(), m_designSize.height(), room.width(), room.height());
  if (f == m_frame) return;
  const bool rescaled = f.Scale != m_frame.Scale;
  m_frame = f;
  m_client->setFixedSize(f.Width, f.Height);
  if (rescaled) ShowAtScale(f.Scale);
}

void Form1::ShowAtScale(double scale) {
  for (const Design& d : m_design) {
    QFont font = d.Font;
    if (font.pixelSize() > 0) {
      font.setPixelSize(std::max(1, Zoomed(font.pixelSize(), scale)));
    } else {
      font.setPointSizeF(d.Font.pointSizeF() * scale);
    }
    d.Widget->setFont(font);
    if (d.Widget == imgMap) {
      imgMap->SetScale(scale);
      imgMap->move(Scaled(d.Rect, scale).topLeft());
    } else {
      d.Widget->setGeometry(Scaled(d.Rect, scale));
    }
  }
  ShowPalette();
  ShowCurrent();
}

void Form1::ShowPalette() {
  for (int code = 0; code < 12; ++code) {
    QLabel* tile = imgTikei[code];
    const double screen = tile->devicePixelRatioF();
    QPixmap p = m_pictures->PictureAt(code, m_frame.Scale * screen);
    // As large as the zoomed place, pixel for pixel.
    p.setDevicePixelRatio(screen);
    tile->setPixmap(p);
  }
}

}  // namespace vorq
