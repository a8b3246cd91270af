#pragma once

// Watching a replay on the board: play and pause, one action forward, the next turn, a jump
// to any turn (played again quickly from the start), the speed, and the battle and capture
// screens switched on or off. Stepped by ticks of a clock the window runs (or a test fakes).
// The replayed game is the watcher's to look at, never to change: the production dialog of a
// recorded person never opens (WatchScreens), and the bar's owner locks the board's presses.

#include <array>
#include <memory>
#include <string>

#include "core/screen_view.h"
#include "replay/replay_run.h"

namespace vorq::replay {

// What the replay's bar shows.
class ReplayWatchView {
 public:
  virtual ~ReplayWatchView() = default;
  // "12ターン BLUE　行動 340 / 1200".
  virtual void ShowPosition(const std::string& text) = 0;
  virtual void ShowPlaying(bool playing) = 0;
  virtual void ShowSpeed(int index) = 0;
  // The end of the replay, or where it first went another way than the record.
  virtual void ShowEnd(const std::string& text) = 0;
};

// The screens while a replay is watched: everything as in play, but no production dialog,
// whose choice would change the replayed game, and no screen waits for the recorded person
// to close it: they close by themselves, as for a computer, while the watcher watches.
class WatchScreens : public ScreenView {
 public:
  explicit WatchScreens(ScreenView& inner) : m_inner(inner) {}
  void BattleOpen(const BattleSetUpData& d) override { m_inner.BattleOpen(d); }
  void BattleStage(const std::string& t, const std::string& b, const std::string& r) override {
    m_inner.BattleStage(t, b, r);
  }
  void BattleValue(int side, const std::string& v) override { m_inner.BattleValue(side, v); }
  void BattleBanner(bool shown) override { m_inner.BattleBanner(shown); }
  void BattleFigureFrame(int side, int figure, int frame) override {
    m_inner.BattleFigureFrame(side, figure, frame);
  }
  void BattleFinished(bool /*personCloses*/) override { m_inner.BattleFinished(false); }
  void BattleClose() override { m_inner.BattleClose(); }
  void CaptureScreen(int oldCode, int side, bool /*personPlays*/,
                     const std::function<void()>& restart) override {
    m_inner.CaptureScreen(oldCode, side, false, restart);
  }
  void HideProduction() override { m_inner.HideProduction(); }
  void ShowResults(const ResultsData& d) override { m_inner.ShowResults(d); }
  void HideResults() override { m_inner.HideResults(); }
  void ShowUnitData(int type, int strength, int side, int experience) override {
    m_inner.ShowUnitData(type, strength, side, experience);
  }

 private:
  ScreenView& m_inner;
};

class ReplayWatch {
 public:
  // Milliseconds between two actions at each speed, slowest first.
  static constexpr std::array<int, 4> kSpeeds = {1200, 500, 150, 20};
  static constexpr std::array<const char*, 4> kSpeedNames = {"ゆっくり", "普通", "速い", "最速"};
  static constexpr int kDefaultSpeed = 1;

  ReplayWatch(Game& game, Replay replay, ReplayWatchView& view);

  // Sets the game up at the replay's start, paused; false and the reason when it cannot be.
  bool Start(std::string& error);
  void PlayPause();
  void Pause();
  // One action forward (paused).
  void StepAction();
  // To the end of the turn being played (paused).
  void NextTurn();
  // Plays the replay again from its start, quickly and without the screens, up to the start
  // of the given turn (BLUE's), or its end (paused).
  void JumpToTurn(int turn);
  void SetSpeed(int index);
  // The battle and capture screens as in play, or not.
  void SetScreens(bool shown);
  // The clock ran on by ms: while playing, every action that is due is done.
  void Tick(int ms);
  // An action is being played (the bar's presses and the clock wait for it).
  bool Busy() const { return m_busy; }

  bool Playing() const { return m_playing; }
  int Speed() const { return m_speed; }
  bool ScreensShown() const { return m_screens; }
  bool AtEnd() const { return m_run.AtEnd(); }
  // The last turn the replay reaches.
  int LastTurn() const;
  // "ここから対戦する" can start here: between actions, nothing selected, the war not over.
  bool CanPlayOn() const;
  const Replay& Record() const { return m_replay; }
  const ReplayRun& Run() const { return m_run; }

 private:
  void Step();
  void Show();
  Game& m_game;
  Replay m_replay;
  ReplayWatchView& m_view;
  ReplayRun m_run;
  bool m_playing = false;
  bool m_screens = true;
  int m_speed = kDefaultSpeed;
  int m_clock = 0;  // ms since the last action while playing
  // An action is being played: the window's battle and capture screens let the clock and the
  // bar's buttons run meanwhile, and nothing may start another action inside it.
  bool m_busy = false;
};

}  // namespace vorq::replay
