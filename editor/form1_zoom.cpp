// The editor's zoom: 表示 → 拡大表示, its keys, the stored setting and the client area laid
// out at the scale, by the same menu and rules as the game's board window
// (core/gui/window_zoom.h).

#include <QMenuBar>
#include <QSettings>
#include <algorithm>

#include "editor/form1.h"

namespace vorq {

namespace {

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
  m_zoom = new WindowZoom(
      *this, *m_scroll, *m_client, m_designSize,
      {.Store =
           [](int zoom) {
             QSettings settings{QLatin1String(kEditOrganisation), QLatin1String(kEditApplication)};
             settings.setValue(QLatin1String(kZoomKey), QString::fromStdString(ZoomText(zoom)));
           },
       .Shown =
           [this](const ZoomFrame& frame, bool rescaled) {
             if (rescaled) ShowAtScale(frame.Scale);
           }});
  mnuHyouji->addMenu(m_zoom->Menu());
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
    QPixmap p = m_pictures->PictureAt(code, m_zoom->Frame().Scale * screen);
    // As large as the zoomed place, pixel for pixel.
    p.setDevicePixelRatio(screen);
    tile->setPixmap(p);
  }
}

}  // namespace vorq
