#include "rules/gui/capture_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "core/gui/pictures.h"
#include "core/gui/screen_gate.h"
#include "core/gui/screen_style.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 224;
constexpr int kGroundTop = 156;
constexpr int kPoleX = 276;
constexpr int kPoleTop = 22;
constexpr int kPoleFoot = 166;
constexpr int kFlagWidth = 42;
constexpr int kFlagHeight = 28;
constexpr int kFigureWidth = 40;
constexpr int kFigureHeight = 56;

// The marching infantryman for `ratio` device pixels per design pixel, from the finer sets.
QPixmap Soldier(const Pictures& pictures, int side, double ratio) {
  QPixmap p = pictures.LoadAt(QStringLiteral("capture_soldier_%1").arg(side),
                              QSize(kFigureWidth, kFigureHeight), ratio);
  if (!p.isNull()) return p;
  // Without the marching picture the board's infantry stands in.
  return ForRatio(pictures.UnitFull(side, 0).scaled(kFigureWidth, kFigureWidth, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation),
                  ratio);
}

// The taken place for `ratio` device pixels per design pixel, from the finer sets.
QPixmap Place(const Pictures& pictures, bool factory, double ratio) {
  QPixmap p = pictures.LoadAt(
      factory ? QStringLiteral("capture_factory") : QStringLiteral("capture_city"), ratio);
  if (!p.isNull()) return p;
  // Without the picture the tile of the place, enlarged.
  return ForRatio(pictures.TileFull(factory ? 8 : 5)
                      .scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                  ratio);
}

}  // namespace

CaptureLayout CaptureScreen::Layout() {
  CaptureLayout l;
  l.Width = kWidth;
  l.FigureWidth = kFigureWidth;
  l.FlagHighest = kPoleTop + 4;
  l.FlagLowest = kPoleFoot - kFlagHeight - 2;
  return l;
}

CaptureScreen::CaptureScreen(const Pictures& pictures, QWidget* parent, int oldCode, int side,
                             bool personPlays, std::function<void()> restart)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_anim(std::make_unique<CaptureAnimation>(oldCode, side, personPlays, Layout())),
      m_restart(std::move(restart)) {
  setObjectName("frmSenryou");
  setFixedSize(kWidth, kHeight);
  // The city's caption carries fifteen spaces after it, as the game always wrote it.
  setWindowTitle(m_anim->IsFactory() ? QStringLiteral("工場占領")
                                     : QStringLiteral("都市占領") + QString(15, QChar(' ')));

  m_picture = new QLabel(this);
  m_picture->setObjectName("imgTikei");
  m_picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_picture->setLineWidth(3);
  m_picture->setStyleSheet("QLabel#imgTikei { border: 3px solid #f4f1e6; background: #dfe9f5; }");
  m_picture->setAlignment(Qt::AlignCenter);
  m_picture->setGeometry(24, 18, 166, 126);
  const bool factory = m_anim->IsFactory();
  ZoomPicture(m_picture,
              [&pictures, factory](double ratio) { return Place(pictures, factory, ratio); });

  lblFlag = new QLabel(this);
  lblFlag->setObjectName("lblFlag");
  lblFlag->setFixedSize(kFlagWidth, kFlagHeight);

  imgHohei = new QLabel(this);
  imgHohei->setObjectName("imgHohei");
  imgHohei->setFixedSize(kFigureWidth, kFigureHeight);
  imgHohei->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  ZoomPicture(imgHohei, [&pictures, side](double ratio) { return Soldier(pictures, side, ratio); });

  m_timer.setInterval(50);
  connect(&m_timer, &QTimer::timeout, this, &CaptureScreen::Tick);
  Draw();
}

void CaptureScreen::Run() {
  CentreOnScreen(this);
  m_timer.start();
  RunScreen(*this);
  m_timer.stop();
}

void CaptureScreen::Tick() {
  switch (m_anim->Tick()) {
    case CaptureTickResult::Restart:
      // Every new round plays the capture tune from its start.
      if (m_restart) m_restart();
      break;
    case CaptureTickResult::Close:
      m_timer.stop();
      accept();
      return;
    case CaptureTickResult::None:
      break;
  }
  Draw();
}

void CaptureScreen::Draw() {
  const CaptureAnimation& a = *m_anim;
  MoveDesign(imgHohei, QPoint(a.FigureLeft(), kGroundTop + 26 - kFigureHeight));
  imgHohei->setVisible(a.FigureVisible());
  MoveDesign(lblFlag, QPoint(kPoleX + 3, a.FlagTop()));
  const QColor colour = a.Flag() == FlagColour::Blue ? QColor(0, 0, 255) : QColor(255, 0, 0);
  lblFlag->setStyleSheet(
      QStringLiteral("QLabel#lblFlag { background: %1; border: 1px solid #101010;"
                     " border-left: none; }")
          .arg(colour.name()));
  imgHohei->raise();
}

void CaptureScreen::keyPressEvent(QKeyEvent* event) {
  event->accept();
  m_timer.stop();
  accept();
}

void CaptureScreen::mousePressEvent(QMouseEvent* event) {
  // A click anywhere (the picture, the flag and the figure pass their clicks on) closes it.
  event->accept();
  m_timer.stop();
  accept();
}

void CaptureScreen::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  // The scene is drawn at its designed size, times the board's zoom.
  g.scale(ZoomOf(this), ZoomOf(this));
  QLinearGradient sky(0, 0, 0, kGroundTop);
  sky.setColorAt(0, QColor(20, 40, 150));
  sky.setColorAt(1, QColor(60, 110, 215));
  g.fillRect(QRect(0, 0, kWidth, kGroundTop), sky);
  // The green ground strip.
  QLinearGradient grass(0, kGroundTop, 0, kHeight);
  grass.setColorAt(0, QColor(88, 170, 70));
  grass.setColorAt(1, QColor(40, 110, 40));
  g.fillRect(QRect(0, kGroundTop, kWidth, kHeight - kGroundTop), grass);
  g.setPen(QPen(QColor(30, 80, 30), 2));
  g.drawLine(0, kGroundTop, kWidth, kGroundTop);
  // The dirt road the infantryman marches along, and a few tufts of grass.
  const int road = kGroundTop + 14;
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(170, 142, 96));
  g.drawRect(0, road, kWidth, 16);
  g.setBrush(QColor(140, 114, 74));
  g.drawRect(0, road + 14, kWidth, 2);
  g.setPen(QPen(QColor(36, 96, 36), 1.4));
  for (int i = 0; i < 18; ++i) {
    const int x = 12 + i * 20 + (i * 7) % 9;
    const int y = i % 2 == 0 ? kGroundTop + 8 : kHeight - 12 - (i * 5) % 14;
    g.drawLine(x, y, x - 3, y - 5);
    g.drawLine(x, y, x, y - 6);
    g.drawLine(x, y, x + 3, y - 5);
  }
  // The flag pole with its knob and its stand.
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(60, 60, 66));
  g.drawRect(kPoleX - 7, kPoleFoot - 2, 16, 6);
  QLinearGradient pole(kPoleX - 2, 0, kPoleX + 3, 0);
  pole.setColorAt(0, QColor(250, 250, 250));
  pole.setColorAt(1, QColor(150, 150, 160));
  g.setBrush(pole);
  g.drawRect(kPoleX - 1, kPoleTop, 4, kPoleFoot - kPoleTop);
  g.setBrush(QColor(240, 200, 60));
  g.drawEllipse(QPoint(kPoleX + 1, kPoleTop - 1), 4, 4);
}

}  // namespace vorq
