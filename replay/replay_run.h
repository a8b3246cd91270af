#pragma once

// Plays a replay again on a game: the start position from the header, then every action of
// the stream in turn, with the generator put where the record says before each action that
// needs it. No computer player runs: their actions are in the stream. Every turn end and
// the ending are checked against the hashes of the record.

#include <cstddef>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/slot_format.h"
#include "replay/replay_format.h"

namespace vorq::replay {

// Sets up the game at the replay's start position. The game's unit table must be loaded;
// false and the reason when it is not the table the replay was recorded with, or the start
// position is damaged. The game holds no campaign afterwards: a replay never writes the
// campaign's progress.
bool ApplyStart(Game& game, const Header& head, std::string& error);

// The save-slot items of a replay's start: its position and match as a slot would keep them.
slot::SlotItems ItemsOf(const Header& head);

// "ここから対戦する": the game, standing where a replay was stopped (between actions, nothing
// selected), becomes a game of its own with the given player kinds. The caller gives the
// game back its players, hooks and screens and then hands the turn over (HandOverTurn); the
// new game is recorded from here as any other.
void PlayOnFromHere(Game& game, const std::array<int32_t, 2>& kinds);

class ReplayRun {
 public:
  ReplayRun(Game& game, const Replay& replay) : m_game(game), m_replay(replay) {}

  // Sets the game up at the start; false and the reason when it cannot be.
  bool Start(std::string& error);
  // Does the next action (and, after the last, checks the ending); false when nothing is
  // left to do.
  bool Step();
  // Steps until the next turn end has been done (or the end).
  void StepTurn();
  // Steps to the end.
  void Run();
  bool AtEnd() const { return m_next >= m_replay.Entries.size() && m_endChecked; }
  size_t Done() const { return m_next; }
  size_t Count() const { return m_replay.Entries.size(); }
  const Replay& Record() const { return m_replay; }
  // Where the game first went another way than the record; none while it agrees.
  const std::optional<std::string>& FirstDifference() const { return m_difference; }

 private:
  void Differs(const std::string& what);
  Game& m_game;
  const Replay& m_replay;
  size_t m_next = 0;
  bool m_endChecked = false;
  std::optional<std::string> m_difference;
};

// What verifying a replay found.
struct Verdict {
  bool Ok = false;
  int Turns = 0;
  int Winner = -1;  // as the game replayed came out
  std::optional<std::string> FirstDifference;
  std::string Refusal;  // the file could not be played at all
};

// Replays a whole record on a game of its own (headless, the unit table read from the
// game's data folder beside programDir's layout in folders) and checks it.
Verdict Verify(const Replay& replay, const Folders& folders);

}  // namespace vorq::replay
