/*
 * Shows the politics scenes in a frameless tool window over the board window. The window has
 * labels for eight name letters, two large characters, a message and an opinion line, plus three
 * ceremony buttons and two event buttons, each of which passes its index to the politics object.
 * ShowScene copies a scene's texts, visibility and enabled states into those widgets. It hides the
 * window when the scene is closed; otherwise it sizes the window for the scene at the board's zoom
 * and centres it over the board the first time it is shown. RunScene starts a 15 ms timer that
 * advances the scene until it closes.
 */
#include "players/miskel/gui/politics_window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "actions/gui/board_window.h"
#include "core/board_zoom.h"
#include "core/gui/app_fonts.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

constexpr int kWidth = 360;
constexpr int kCeremonyHeight = 236;
constexpr int kEventHeight = 100;  // 1500 twips
constexpr int kLetterStep = 40;    // 600 twips
constexpr int kClockMs = 15;       // how often the window moves the scene's clock on

const QColor kBackground(24, 22, 44);
const QColor kGold(232, 200, 96);
const QColor kPaleText(236, 236, 244);

QLabel* MakeLabel(QWidget* parent, const QString& name, const QFont& font, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
  label->hide();
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFont(GothicFont(13));
  button->setFocusPolicy(Qt::NoFocus);
  button->hide();
  return button;
}

}  // namespace

PoliticsWindow::PoliticsWindow(MiskelPolitics& politics, BoardWindow* board)
    : QWidget(board, Qt::Tool | Qt::FramelessWindowHint), m_politics(politics), m_board(board) {
  setObjectName("frmMiskelInitial");
  setWindowTitle(QStringLiteral("就任式"));
  QPalette p = palette();
  p.setColor(QPalette::Window, kBackground);
  setPalette(p);
  setAutoFillBackground(true);

  // left = (360 - 320) / 2 = 20, so the eight 40-wide letter cells span x 20 to 340. The message
  // and opinion lines use the same span.
  const int left = (kWidth - 8 * kLetterStep) / 2;
  for (int k = 0; k < 8; ++k) {
    lblName[k] = MakeLabel(this, QStringLiteral("lblName%1").arg(k), MinchoFont(28, true), kGold);
    lblName[k]->setText(QString::fromUtf8(kMiskelNameLetters[k]));
    lblName[k]->setGeometry(left + k * kLetterStep, 12, kLetterStep, 40);
  }
  for (int k = 0; k < 2; ++k) {
    lblCmt[k] = MakeLabel(this, QStringLiteral("lblCmt%1").arg(k), MinchoFont(64, true), kGold);
    // The two 90-wide squares meet at the centre, at x 90 and x 180.
    lblCmt[k]->setGeometry(kWidth / 2 - 90 + k * 90, 58, 90, 90);
  }
  for (int k = 0; k < 3; ++k) {
    Cmd[k] =
        MakeButton(this, QStringLiteral("Cmd%1").arg(k), QString::fromUtf8(kCeremonyButtons[k]));
    // Buttons start at x 20, 130 and 240, each 100 wide with 10 between them.
    Cmd[k]->setGeometry(left + k * 110, 160, 100, 30);
    connect(Cmd[k], &QPushButton::clicked, this, [this, k] { m_politics.PressCeremonyButton(k); });
  }
  lblMassage = MakeLabel(this, "lblMassage", GothicFont(15, true), kPaleText);
  lblMassage->setGeometry(left, 198, 8 * kLetterStep, 26);
  lblYORON = MakeLabel(this, "lblYORON", GothicFont(16, true), kPaleText);
  lblYORON->setGeometry(left, 14, 8 * kLetterStep, 28);
  for (int k = 0; k < 2; ++k) {
    CmdTAIDO[k] = MakeButton(this, QStringLiteral("CmdTAIDO%1").arg(k), QString());
    // The event buttons at x 40 and 190 end at y 84, inside the 100-high event layout.
    CmdTAIDO[k]->setGeometry(kWidth / 2 - 140 + k * 150, 54, 130, 30);
    connect(CmdTAIDO[k], &QPushButton::clicked, this,
            [this, k] { m_politics.PressEventButton(k); });
  }
  setFixedSize(kWidth, kCeremonyHeight);

  m_clock.setInterval(kClockMs);
  connect(&m_clock, &QTimer::timeout, this, &PoliticsWindow::OnClock);
}

void PoliticsWindow::ShowScene(const PoliticsScene& scene) {
  for (int k = 0; k < 8; ++k) lblName[k]->setVisible(scene.NameShown[k]);
  for (int k = 0; k < 2; ++k) {
    lblCmt[k]->setText(QString::fromStdString(scene.Big[k]));
    lblCmt[k]->setVisible(scene.BigShown[k]);
  }
  for (int k = 0; k < 3; ++k) {
    Cmd[k]->setVisible(scene.ButtonShown[k]);
    Cmd[k]->setEnabled(scene.ButtonEnabled[k]);
  }
  lblMassage->setText(QString::fromStdString(scene.Message));
  lblMassage->setVisible(scene.MessageShown);
  lblYORON->setText(QString::fromStdString(scene.Opinion));
  lblYORON->setVisible(scene.OpinionShown);
  for (int k = 0; k < 2; ++k) {
    CmdTAIDO[k]->setText(QString::fromStdString(scene.EventButton[k]));
    CmdTAIDO[k]->setVisible(scene.EventButtonShown[k]);
    CmdTAIDO[k]->setEnabled(scene.EventButtonEnabled[k]);
  }
  // The widgets are already set when a closed scene hides the window.
  if (!scene.Open) {
    hide();
    return;
  }
  // The zoom is applied only when the window opens, so a window already shown keeps its scale. The
  // room is the screen's free area less 16 by 40 pixels.
  if (!isVisible() && !m_board.isNull()) {
    // A scene of the battle opens at the board's zoom, as far as the screen holds it.
    QSize room;
    if (const QScreen* screen = m_board->screen()) {
      room = screen->availableGeometry().size() - QSize(16, 40);
    }
    ZoomWindow(this, ZoomOf(m_board.data()), room);
  }
  const double scale = ZoomOf(this);
  // The height follows the scene on every call: 100 units for an event and 236 for a ceremony,
  // both times the window's zoom.
  setFixedSize(Zoomed(kWidth, scale), Zoomed(scene.Event ? kEventHeight : kCeremonyHeight, scale));
  if (!isVisible()) {
    // Over the middle of the board window.
    if (!m_board.isNull()) {
      const QRect main = m_board->frameGeometry();
      move(main.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
  }
}

void PoliticsWindow::RunScene(MiskelPolitics& /*politics*/) {
  m_elapsed.start();
  m_clock.start();
}

void PoliticsWindow::OnClock() {
  // restart returns the milliseconds since the last tick and resets the count, so the scene gets
  // the real gap even when ticks run late.
  m_politics.Advance(m_elapsed.restart());
  // Once the scene reports it is closed the clock stops, and a later RunScene starts it again.
  if (!m_politics.Scene().Open) m_clock.stop();
}

void PoliticsWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Without a frame of its own the window gets a thin gold edge.
  QPainter g(this);
  // The edge is two units at the window's zoom and never thinner than one pixel. It is drawn after
  // the base paint, so it lies over the filled background.
  g.setPen(QPen(kGold, std::max(1, Zoomed(2, ZoomOf(this)))));
  g.drawRect(rect().adjusted(1, 1, -1, -1));
}

void PoliticsWindow::SetTurnEndInterval(int ms) {
  // Without a board window the interval is dropped.
  if (!m_board.isNull()) m_board->SetTurnEndInterval(ms);
}

}  // namespace vorq
