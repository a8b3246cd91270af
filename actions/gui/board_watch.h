#pragma once

// The watch of the board window: the banner that opens each turn and the glide of a computer
// player's unit along its path, at the pace chosen under 表示 → コンピュータの動き. What they
// show and for how long is worked out in core/watch_pace.h; here they are stepped by a timer
// while the game waits (the computer's turn goes on once its unit has arrived). Any key or
// click ends the wait at once, and so does STOP or closing the window.

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/watch_pace.h"
#include "core/watch_view.h"

class QEventLoop;
class QGraphicsOpacityEffect;
class QLabel;

namespace vorq {

class BoardWidget;

class BoardWatch : public QObject, public WatchView {
  Q_OBJECT

 public:
  BoardWatch(Game& game, BoardWidget* board, QObject* parent = nullptr);
  ~BoardWatch() override;

  void TurnBegins(int side, int turn) override;
  void UnitGlides(int id, const std::vector<int>& path) override;

  // コンピュータの動き: kMovesInstant to kMovesSlow; SetMoves stores it as a setting.
  int Moves() const { return m_moves; }
  void SetMoves(int moves);

  // One tick of the glide or the banner (the timer's; tests call it on their own clock).
  void Tick();
  // A key or a click: the glide is at its end, the banner gone.
  void Finish();
  // The game waits for a glide or a banner.
  bool Waiting() const { return m_waiting; }
  bool Gliding() const { return m_glide != nullptr; }
  bool BannerShown() const;
  QLabel* Banner() const { return lblTurnBanner; }

  // For tests: runs instead of the wait's own event loop, with the glide or the banner set up
  // and the keys and clicks watched; the test ticks until Waiting() is false.
  std::function<void()> WaitForTests;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Wait();
  // Ends the wait once what it waits for is over, and the timer once nothing runs.
  void Settle();
  void ShowGlide();
  void EndGlide();
  void HideBanner();

  Game& m_game;
  BoardWidget* m_board;
  int m_moves = kMovesNormal;
  QTimer m_timer;
  bool m_waiting = false;
  QEventLoop* m_loop = nullptr;
  // The glide on its way.
  int m_glideId = 0;
  std::vector<int> m_path;
  std::unique_ptr<GlideClock> m_glide;
  // The banner.
  QLabel* lblTurnBanner = nullptr;
  QGraphicsOpacityEffect* m_bannerFade = nullptr;
  int m_bannerTicks = -1;  // -1: not shown
  bool m_bannerWaited = false;
};

}  // namespace vorq
