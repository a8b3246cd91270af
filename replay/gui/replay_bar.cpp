/*
 * A floating tool window that drives a replay watch. The bar's buttons, keys and turn box call the
 * watch. The watch is handed the bar itself, and the Show methods are how the bar's labels, play
 * button and speed box change. A QTimer ticks every kTickMs and passes the real elapsed time to
 * the watch. Begin must succeed before the bar appears and the clock runs. End stops the clock,
 * drops the screen gate and hides the bar. Playing on and leaving are handed to the OnPlayOn and
 * OnLeave callbacks, after the watch is paused.
 */
#include "replay/gui/replay_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/gui/screen_gate.h"
#include "players/player_kinds.h"

namespace vorq {

namespace {
// The clock period in milliseconds; Ticked also caps one tick's time at ten of these, 500 ms.
constexpr int kTickMs = 50;
}

// The board is the parent, so the tool window belongs to the board's window; the watch is made
// before any control exists.
ReplayBar::ReplayBar(Game& game, replay::Replay replay, QWidget* board)
    : QWidget(board, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_watch(std::make_unique<replay::ReplayWatch>(game, std::move(replay), *this)),
      m_board(board) {
  const replay::ReplayWatch& watch = *m_watch;
  setObjectName(QStringLiteral("replayBar"));
  setWindowTitle(QStringLiteral("リプレイ"));
  auto* rows = new QVBoxLayout(this);
  auto* controls = new QHBoxLayout;
  rows->addLayout(controls);
  m_play = new QPushButton(QStringLiteral("再生"), this);
  m_play->setObjectName(QStringLiteral("cmdPlay"));
  m_step = new QPushButton(QStringLiteral("1手進む"), this);
  m_step->setObjectName(QStringLiteral("cmdStep"));
  m_turn = new QPushButton(QStringLiteral("次のターン"), this);
  m_turn->setObjectName(QStringLiteral("cmdNextTurn"));
  m_jumpTurn = new QSpinBox(this);
  m_jumpTurn->setObjectName(QStringLiteral("spnTurn"));
  // The upper bound is at least 1 even when LastTurn is 0 or less, so the range 1..max is never
  // empty.
  m_jumpTurn->setRange(1, std::max(1, watch.LastTurn()));
  m_jumpTurn->setSuffix(QStringLiteral("ターン"));
  m_jump = new QPushButton(QStringLiteral("へ移動"), this);
  m_jump->setObjectName(QStringLiteral("cmdJump"));
  m_speed = new QComboBox(this);
  m_speed->setObjectName(QStringLiteral("cboSpeed"));
  // The combo's index order follows kSpeedNames, and that index is what SetSpeed receives and
  // ShowSpeed sets.
  for (const char* name : replay::ReplayWatch::kSpeedNames)
    m_speed->addItem(QString::fromUtf8(name));
  m_screens = new QCheckBox(QStringLiteral("戦闘・占領の画面"), this);
  m_screens->setObjectName(QStringLiteral("chkScreens"));
  m_screens->setChecked(watch.ScreensShown());
  for (QWidget* w : std::initializer_list<QWidget*>{m_play, m_step, m_turn, m_jumpTurn, m_jump,
                                                    m_speed, m_screens})
    controls->addWidget(w);
  // Playing on from here with commanders of the watcher's choice.
  auto* playOn = new QHBoxLayout;
  rows->addLayout(playOn);
  m_blue = new QComboBox(this);
  m_blue->setObjectName(QStringLiteral("cboBlue"));
  m_red = new QComboBox(this);
  m_red->setObjectName(QStringLiteral("cboRed"));
  for (int k = 0; k < kPlayerKindCount; ++k) {
    // Only the person and the computer kinds for which MakeComputerPlayer gives a player are
    // offered; each item's data keeps the kind number that playing on reads back.
    if (k != Person && !MakeComputerPlayer(static_cast<PlayerKind>(k))) continue;
    const QString name = QString::fromUtf8(PlayerKindName(static_cast<PlayerKind>(k)));
    m_blue->addItem(name, k);
    m_red->addItem(name, k);
  }
  m_playOn = new QPushButton(QStringLiteral("ここから対戦する"), this);
  m_playOn->setObjectName(QStringLiteral("cmdPlayOn"));
  playOn->addWidget(new QLabel(QStringLiteral("BLUE"), this));
  playOn->addWidget(m_blue);
  playOn->addWidget(new QLabel(QStringLiteral("RED"), this));
  playOn->addWidget(m_red);
  playOn->addWidget(m_playOn);
  playOn->addStretch();
  connect(m_playOn, &QPushButton::clicked, this, [this] {
    if (!m_watch->CanPlayOn() || !OnPlayOn) return;
    // The watch is paused before the handover, so later clock ticks play no further actions.
    m_watch->Pause();
    OnPlayOn({m_blue->currentData().toInt(), m_red->currentData().toInt()});
  });

  auto* status = new QHBoxLayout;
  rows->addLayout(status);
  m_position = new QLabel(this);
  m_position->setObjectName(QStringLiteral("lblPosition"));
  m_end = new QLabel(this);
  m_end->setObjectName(QStringLiteral("lblEnd"));
  status->addWidget(m_position);
  status->addStretch();
  status->addWidget(m_end);
  m_leave = new QPushButton(QStringLiteral("タイトルに戻る"), this);
  m_leave->setObjectName(QStringLiteral("cmdLeave"));
  status->addWidget(m_leave);
  connect(m_leave, &QPushButton::clicked, this, [this] {
    // Not in the middle of an action being played; the watch is only looked at, so nothing
    // is lost by leaving.
    if (m_watch->Busy() || !OnLeave) return;
    m_watch->Pause();
    OnLeave();
  });

  connect(m_play, &QPushButton::clicked, this, [this] { m_watch->PlayPause(); });
  connect(m_step, &QPushButton::clicked, this, [this] { m_watch->StepAction(); });
  connect(m_turn, &QPushButton::clicked, this, [this] { m_watch->NextTurn(); });
  connect(m_jump, &QPushButton::clicked, this,
          [this] { m_watch->JumpToTurn(m_jumpTurn->value()); });
  connect(m_speed, &QComboBox::activated, this, [this](int index) { m_watch->SetSpeed(index); });
  connect(m_screens, &QCheckBox::toggled, this, [this](bool on) { m_watch->SetScreens(on); });
  connect(&m_clock, &QTimer::timeout, this, &ReplayBar::Ticked);
}

ReplayBar::~ReplayBar() = default;

bool ReplayBar::Begin(std::string& error) {
  // On failure the bar stays hidden and no clock or gate is started; error holds the reason.
  if (!m_watch->Start(error)) return false;
  Place();
  show();
  raise();
  activateWindow();
  m_gate = std::make_unique<ScreenGate>(this);
  // The elapsed timer starts together with the clock, so the first tick measures about one period
  // and not the time since construction.
  m_elapsed.start();
  m_clock.start(kTickMs);
  return true;
}

void ReplayBar::End() {
  m_clock.stop();
  m_gate.reset();
  hide();
}

void ReplayBar::Place() {
  adjustSize();
  if (m_board == nullptr) return;
  const QRect frame = m_board->frameGeometry();
  // The bar is centred under the board's frame, 4 px below it; for example, a frame at left 100
  // with width 800 and a bar 400 wide gives x = 100 + 200 = 300.
  move(frame.left() + (frame.width() - width()) / 2, frame.bottom() + 4);
}

void ReplayBar::Ticked() {
  // The clock runs on the time that really passed: a long battle screen is not made up for
  // by a burst of actions afterwards, since the watch plays only what is due from now.
  const int ms = static_cast<int>(std::min<qint64>(m_elapsed.restart(), 10 * kTickMs));
  m_watch->Tick(ms);
}

void ReplayBar::ShowPosition(const std::string& text) {
  m_position->setText(QString::fromStdString(text));
  // Whether playing on is possible depends on the position, so the button is refreshed with every
  // position update.
  m_playOn->setEnabled(m_watch->CanPlayOn());
}

void ReplayBar::ShowPlaying(bool playing) {
  m_play->setText(playing ? QStringLiteral("一時停止") : QStringLiteral("再生"));
}

void ReplayBar::ShowSpeed(int index) {
  m_speed->setCurrentIndex(index);
}

void ReplayBar::ShowEnd(const std::string& text) {
  m_end->setText(QString::fromStdString(text));
}

void ReplayBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      m_watch->PlayPause();
      return;
    case Qt::Key_Right:
      m_watch->StepAction();
      return;
    case Qt::Key_PageDown:
      m_watch->NextTurn();
      return;
    default:
      // Any other key goes to QWidget's default handling.
      QWidget::keyPressEvent(event);
  }
}

}  // namespace vorq
