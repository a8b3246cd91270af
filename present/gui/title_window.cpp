#include "present/gui/title_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "core/gui/app_fonts.h"
#include "core/gui/pictures.h"
#include "present/unit_guide.h"

namespace vorq {

namespace {

// The product's name in its three labels, Label1(1), Label1(2) and Label1(0) side by side:
// grey, a red "o" like a target ring, grey.
constexpr const char* kNamePieces[3] = {"rq", "V", "o"};
const QColor kLightGrey(200, 200, 200);

QLabel* Text(QWidget* parent, const char* name, const QString& text, const QFont& font,
             const QColor& colour) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setFont(font);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->adjustSize();
  l->show();  // also when made after the title is on the screen
  return l;
}

QLabel* Picture(QWidget* parent, const QPixmap& pixmap, const QRect& place) {
  auto* l = new QLabel(parent);
  l->setPixmap(pixmap.size() == place.size()
                   ? pixmap
                   : pixmap.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  l->setGeometry(place);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->show();
  return l;
}

}  // namespace

TitleWindow::TitleWindow(const Pictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_pics(pictures) {
  setObjectName("frmTitle");
  setWindowTitle(QStringLiteral("Vorq"));
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(m_pageWidth, m_pageHeight);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  Picture2 = new QWidget(this);
  Picture2->setObjectName("Picture2");
  Picture2->setGeometry(0, 0, m_pageWidth, m_pageHeight);
  Picture1 = new QWidget(Picture2);
  Picture1->setObjectName("Picture1");
  Picture1->setPalette(black);
  Picture1->setAutoFillBackground(true);
  Picture1->setGeometry(0, 0, m_pageWidth, m_pageHeight * (kGuidePages + 1));
  Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Picture2->setAttribute(Qt::WA_TransparentForMouseEvents);

  BuildNamePage();
  // The guide's pages are first needed when the sparkle is over: they are built once the
  // name page is on the screen, so the title shows without waiting for them.
  QTimer::singleShot(0, this, &TitleWindow::BuildGuide);

  m_sparkleTimer.setInterval(kSparkleMs);
  connect(&m_sparkleTimer, &QTimer::timeout, this, &TitleWindow::SparkleTick);
  m_scrollTimer.setSingleShot(true);
  connect(&m_scrollTimer, &QTimer::timeout, this, &TitleWindow::ScrollTick);

  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TitleWindow::BuildNamePage() {
  const QFont big = TitleFont(72);
  const QFont words = TitleFont(18);
  QFont maker = TitleFont(14.25);
  for (size_t i = 0; i < 3; ++i) {
    const QColor colour = i == 2 ? QColor(220, 24, 24) : kLightGrey;
    const QByteArray name = "Label1_" + QByteArray::number(static_cast<int>(i));
    Label1[i] = Text(Picture1, name.constData(), QString::fromLatin1(kNamePieces[i]), big, colour);
  }
  const int bigHeight = Label1[1]->height();
  const int bigTop = (m_pageHeight - bigHeight) / 2 - 24;
  // Label1(1), then Label1(2) right after it, then Label1(0) right after that.
  int x = 44;
  for (size_t i : {size_t{1}, size_t{2}, size_t{0}}) {
    Label1[i]->move(x, bigTop);
    x += Label1[i]->width();
  }
  Label3[0] = Text(Picture1, "Label3_0", QStringLiteral("Modern"), words, Qt::white);
  Label3[1] = Text(Picture1, "Label3_1", QStringLiteral("Simulation"), words, Qt::white);
  const int wordsLeft = x + 12;
  Label3[0]->move(wordsLeft, bigTop + bigHeight / 2 - Label3[0]->height());
  Label3[1]->move(wordsLeft, bigTop + bigHeight / 2);
  const int right = std::max(Label3[0]->geometry().right(), Label3[1]->geometry().right());

  Line1 = new QFrame(Picture1);
  Line1->setObjectName("Line1");
  Line1->setGeometry(44, bigTop + bigHeight, right - 44, 2);
  QPalette white = Line1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Line1->setPalette(white);
  Line1->setAutoFillBackground(true);

  Label2 =
      Text(Picture1, "Label2_2", QStringLiteral("Dravel Software"), maker, QColor(64, 110, 255));
  Label2->move(right - Label2->width(), bigTop + bigHeight + 8);

  // The emblem at the right edge, as high as the big letters and level with their top; and
  // again on the last page, which leads back to the name.
  const QPixmap emblem = m_pics.Load(QStringLiteral("emblem.png"));
  for (int page : {0, kGuidePages}) {
    Picture(Picture1, emblem,
            QRect(m_pageWidth - bigHeight, bigTop + page * m_pageHeight, bigHeight, bigHeight))
        ->setObjectName(QStringLiteral("Image1_%1").arg(page == 0 ? 0 : 1));
  }

  for (int f = 0; f < 3; ++f)
    m_kira[static_cast<size_t>(f)] = m_pics.Load(QStringLiteral("kira_%1.png").arg(f));
  imgKira = new QLabel(Picture1);
  imgKira->setObjectName("imgKira");
  imgKira->setPixmap(m_kira[0]);
  imgKira->setGeometry(Line1->geometry().right() - 16, Line1->y() - 16, 32, 32);
  imgKira->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgKira->hide();
}

void TitleWindow::BuildGuide() {
  if (m_guideBuilt) return;
  m_guideBuilt = true;
  QFont name = GothicFont(26, true);
  QFont text = GothicFont(14);
  const int free = m_pageHeight - 160;
  for (int i = 1; i <= kUnitTypeCount; ++i) {
    const int top = i * m_pageHeight;
    const GuidePage& g = kUnitGuide[static_cast<size_t>(i - 1)];
    Text(Picture1, "lblChrName", QString::fromUtf8(g.Name), name, QColor(255, 230, 120))
        ->move(40, top + 28);
    QLabel* d = Text(Picture1, "lblChrSetumei", QString::fromStdString(GuideDescription(i - 1)),
                     text, Qt::white);
    d->move(40, top + 84);
    d->setObjectName(QStringLiteral("lblChrSetumei_%1").arg(i));
    // BLUE at 200 pixels from the right edge a quarter of the free height down, RED at 40
    // from the left edge three quarters down.
    Picture(Picture1, m_pics.Load(QStringLiteral("guide_unit_0_%1.png").arg(i - 1)),
            QRect(m_pageWidth - 200, top + free / 4, 160, 160));
    Picture(Picture1, m_pics.Load(QStringLiteral("guide_unit_1_%1.png").arg(i - 1)),
            QRect(40, top + free * 3 / 4, 160, 160));
  }
}

void TitleWindow::Restart() {
  m_clock.Restart();
  m_scrollTimer.stop();
  ShowPage(0);
  imgKira->hide();
  m_sparkleTimer.start();
}

int TitleWindow::CanvasTop() const {
  return Picture1->y();
}

void TitleWindow::ShowPage(int k) {
  Picture1->move(0, TitleClock::CanvasTop(k, m_pageHeight));
}

void TitleWindow::SparkleTick() {
  const vorq::SparkleTick t = m_clock.Sparkle(Line1->x(), Line1->x() + Line1->width());
  if (t.Show) imgKira->show();
  if (t.Hide) imgKira->hide();
  if (t.Left) imgKira->move(*t.Left, imgKira->y());
  if (t.Frame) imgKira->setPixmap(m_kira[static_cast<size_t>(*t.Frame)]);
  if (t.StartScroll) {
    m_sparkleTimer.stop();
    m_scrollTimer.start(kScrollStepMs);
  }
}

void TitleWindow::ScrollTick() {
  const vorq::ScrollTick t = m_clock.Scroll();
  if (t.Back) {
    ShowPage(0);
    m_sparkleTimer.start();
    return;
  }
  ShowPage(t.Step);
  if (t.NextMs > 0) m_scrollTimer.start(t.NextMs);
}

void TitleWindow::Press() {
  if (!m_clock.Press()) {
    // Back to the name page and its sparkle.
    m_scrollTimer.stop();
    ShowPage(0);
    imgKira->hide();
    m_sparkleTimer.start();
    return;
  }
  if (OnLeave) OnLeave();
}

void TitleWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  Press();
}

void TitleWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // A modifier alone is the start of a chord, not a key of its own.
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      return;
    default:
      Press();
  }
}

void TitleWindow::closeEvent(QCloseEvent* event) {
  m_sparkleTimer.stop();
  m_scrollTimer.stop();
  if (m_closingFromProgram) {
    event->accept();
    return;
  }
  event->ignore();
  if (OnUserClose) OnUserClose();
}

void TitleWindow::CloseFromProgram() {
  m_closingFromProgram = true;
  close();
  m_closingFromProgram = false;
}

}  // namespace vorq
