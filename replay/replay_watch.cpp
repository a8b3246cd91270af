/*
 * Drives a ReplayRun for someone watching on the board. While playing, a clock of ticks plays
 * every due action; the bar's buttons step one action or one turn, or jump to a turn by replaying
 * from the start. Every action runs with m_busy raised through BusyWhile, and each entry point
 * returns at once while it is set, because screens shown during an action let the clock and bar
 * run meanwhile. Start must succeed before the rest is used, and each step ends with Show
 * refreshing the bar.
 */
#include "replay/replay_watch.h"

#include "replay/state_hash.h"

namespace vorq::replay {

namespace {
// Marks the watch busy while an action plays.
class BusyWhile {
 public:
  explicit BusyWhile(bool& busy) : m_busy(busy) { m_busy = true; }
  ~BusyWhile() { m_busy = false; }
  BusyWhile(const BusyWhile&) = delete;
  BusyWhile& operator=(const BusyWhile&) = delete;

 private:
  bool& m_busy;
};

// A jump and the next turn are played at once: no glide of the computers' units and no turn
// banner on the way, whatever pace the board shows computer turns at.
class Unwatched {
 public:
  explicit Unwatched(Game& game) : m_game(game), m_watch(game.Watch) { m_game.Watch = nullptr; }
  ~Unwatched() { m_game.Watch = m_watch; }
  Unwatched(const Unwatched&) = delete;
  Unwatched& operator=(const Unwatched&) = delete;

 private:
  Game& m_game;
  WatchView* m_watch;
};
}  // namespace

// m_replay is declared before m_run, so it exists before m_run takes a reference to it.
ReplayWatch::ReplayWatch(Game& game, Replay replay, ReplayWatchView& view)
    : m_game(game), m_replay(std::move(replay)), m_view(view), m_run(game, m_replay) {}

bool ReplayWatch::Start(std::string& error) {
  m_playing = false;
  m_clock = 0;
  if (!m_run.Start(error)) return false;
  // Starting the run resets the game, so the watcher's screen choice is put back on it.
  m_game.S.BattleDisplay = m_screens;
  m_view.ShowPlaying(false);
  m_view.ShowSpeed(m_speed);
  Show();
  return true;
}

int ReplayWatch::LastTurn() const {
  // With no ending and no entries this is the header's start turn.
  if (m_replay.End) return m_replay.End->Turn;
  return m_replay.Entries.empty() ? m_replay.Head.Turn : m_replay.Entries.back().Turn;
}

bool ReplayWatch::CanPlayOn() const {
  const GameState& s = m_game.S;
  return !m_busy && s.SelectedUnit == 0 && WinnerOf(s) < 0 && s.StopRequested != kTrue;
}

void ReplayWatch::Show() {
  const GameState& s = m_game.S;
  m_view.ShowPosition(std::to_string(s.TurnNumber) + "ターン " +
                      (s.CurrentSide == kBlue ? "BLUE" : "RED") + "　行動 " +
                      std::to_string(m_run.Done()) + " / " + std::to_string(m_run.Count()));
  if (const auto& d = m_run.FirstDifference()) {
    m_view.ShowEnd("記録と食い違いました：" + *d);
  } else if (m_run.AtEnd()) {
    const int winner = WinnerOf(s);
    // With no winner, an ending line means the game closed undecided; without one the record was
    // cut off.
    m_view.ShowEnd(winner == kBlue  ? "リプレイの終わり：BLUEの勝ち"
                   : winner == kRed ? "リプレイの終わり：REDの勝ち"
                   : m_replay.End   ? "リプレイの終わり：勝負はついていません"
                                  : "リプレイの終わり：ここで記録が途切れています");
  } else {
    m_view.ShowEnd("");
  }
}

void ReplayWatch::Step() {
  {
    const BusyWhile busy(m_busy);
    m_run.Step();
  }
  // Playing stops by itself at the end, so Tick does no more steps.
  if (m_run.AtEnd() && m_playing) {
    m_playing = false;
    m_view.ShowPlaying(false);
  }
}

void ReplayWatch::PlayPause() {
  if (m_playing) {
    Pause();
    return;
  }
  if (m_run.AtEnd()) return;
  m_playing = true;
  // The clock restarts, so the first action waits a full pause.
  m_clock = 0;
  m_view.ShowPlaying(true);
}

void ReplayWatch::Pause() {
  if (!m_playing) return;
  m_playing = false;
  m_view.ShowPlaying(false);
}

void ReplayWatch::StepAction() {
  if (m_busy) return;
  Pause();
  Step();
  Show();
}

void ReplayWatch::NextTurn() {
  if (m_busy) return;
  Pause();
  {
    const BusyWhile busy(m_busy);
    // Destroyed in reverse order: the watch view comes back before busy is lowered.
    const Unwatched quick(m_game);
    m_run.StepTurn();
  }
  Show();
}

void ReplayWatch::JumpToTurn(int turn) {
  if (m_busy) return;
  Pause();
  const BusyWhile busy(m_busy);
  const Unwatched quick(m_game);
  std::string error;
  // Going back is only possible by replaying from the start.
  if (!m_run.Start(error)) return;  // it started once: the same start cannot fail now
  GameState& s = m_game.S;
  s.BattleDisplay = false;
  const auto& entries = m_replay.Entries;
  while (m_run.Done() < entries.size() && entries[m_run.Done()].Turn < turn) m_run.Step();
  s.BattleDisplay = m_screens;
  Show();
}

void ReplayWatch::SetSpeed(int index) {
  // An index off the table is ignored.
  if (index < 0 || index >= static_cast<int>(kSpeeds.size())) return;
  m_speed = index;
  m_view.ShowSpeed(index);
}

void ReplayWatch::SetScreens(bool shown) {
  m_screens = shown;
  m_game.S.BattleDisplay = shown;
}

void ReplayWatch::Tick(int ms) {
  if (!m_playing || ms <= 0 || m_busy) return;
  m_clock += ms;
  // For example, at speed 1 (500 ms), a 1200 ms tick plays two actions and carries 200 ms over.
  const int pause = kSpeeds[static_cast<size_t>(m_speed)];
  bool stepped = false;
  // m_playing is checked each round because Step stops play at the end.
  while (m_playing && m_clock >= pause) {
    m_clock -= pause;
    Step();
    stepped = true;
  }
  if (stepped) Show();
}

}  // namespace vorq::replay
