#pragma once

// The bar of a replay watched on the board: 再生 / 一時停止, 1手進む, 次のターン, a turn to jump
// to, the speed, the battle and capture screens on or off, and where the replay stands. A
// window of its own in front of the board, the only one that takes presses and keys while
// the replay runs: the board shows the replayed game and nothing pressed there changes it.
// Its clock ticks every 50 ms into the watch.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "replay/replay_watch.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vorq {

class ScreenGate;

class ReplayBar : public QWidget, public replay::ReplayWatchView {
  Q_OBJECT

 public:
  // A bar that plays replay on game; board is the window it stands in front of.
  ReplayBar(Game& game, replay::Replay replay, QWidget* board);
  ~ReplayBar() override;

  // Sets the game up at the replay's start, holds back every other window's input and starts
  // the clock; false and the reason when the replay cannot be played.
  bool Begin(std::string& error);
  replay::ReplayWatch& Watch() { return *m_watch; }
  // Stops the clock and lets the other windows have their input again.
  void End();

  // "ここから対戦する" with the kinds chosen for BLUE and RED.
  std::function<void(std::array<int32_t, 2> kinds)> OnPlayOn;
  // "タイトルに戻る": the watch ends and the title comes back, also once the replay has ended.
  std::function<void()> OnLeave;

  void ShowPosition(const std::string& text) override;
  void ShowPlaying(bool playing) override;
  void ShowSpeed(int index) override;
  void ShowEnd(const std::string& text) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Ticked();
  void Place();
  std::unique_ptr<replay::ReplayWatch> m_watch;
  QWidget* m_board;
  QPushButton* m_play;
  QPushButton* m_step;
  QPushButton* m_turn;
  QSpinBox* m_jumpTurn;
  QPushButton* m_jump;
  QComboBox* m_speed;
  QCheckBox* m_screens;
  QComboBox* m_blue;
  QComboBox* m_red;
  QPushButton* m_playOn;
  QPushButton* m_leave;
  QLabel* m_position;
  QLabel* m_end;
  QTimer m_clock;
  QElapsedTimer m_elapsed;
  std::unique_ptr<ScreenGate> m_gate;
};

}  // namespace vorq
