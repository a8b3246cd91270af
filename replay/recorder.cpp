/*
 * Turns a game into replay lines. Start writes a header built from the game's current position,
 * Before writes one entry per action before it is applied, After notes the generator state and
 * flushes, and Finish writes the ending and detaches. Lines leave only through the line and flush
 * callbacks given at construction. A line carries the generator state only when it differs from
 * where it stood after the previous action.
 */
#include "replay/recorder.h"

#include "core/slot_format.h"
#include "replay/state_hash.h"

namespace vorq::replay {

Recorder::Recorder(std::function<void(const std::string&)> line, std::function<void()> flush)
    : m_line(std::move(line)), m_flush(std::move(flush)) {}

// The game may be gone by now: whoever recorded it has stopped or finished before.
Recorder::~Recorder() = default;

Header PositionHeader(const Position& s, const Match& match, uint64_t unitTable, uint64_t rng) {
  Header h;
  h.UnitTable = unitTable;
  h.MapName = match.MapName;
  h.Players = match.PlayerChoice;
  h.CampaignGame = match.CampaignGame != 0 ? 1 : 0;
  h.Region = match.RegionIndex;
  h.Turn = s.TurnNumber;
  h.Side = s.CurrentSide;
  h.Funds = s.Funds;
  h.BattleStats = s.BattleStats;
  h.Terrain = slot::TerrainText(s);
  h.Units = slot::UnitText(s);
  h.Rng = rng;
  return h;
}

Header StartHeader(const Game& game) {
  // A local copy, so marking the remote side as a person leaves the game's own match untouched.
  Match match = game.S;
  // The side played on another machine is a person's, as a save keeps it: played again, its
  // presses are a person's presses.
  if (game.RemoteSide == kBlue || game.RemoteSide == kRed)
    match.PlayerChoice[static_cast<size_t>(game.RemoteSide)] = Person;
  return PositionHeader(game.S, match, UnitTableSum(game.S.UnitTypes), game.Rng.State());
}

void Recorder::Start(Game& game, Header head, bool attach) {
  // Stopping first means a recorder restarted on another game detaches from the one before.
  Stop();
  const Header now = StartHeader(game);
  // Fields not assigned here, such as the date and the map's origin, stay as head gave them; only
  // an empty map name falls back to the game's.
  if (head.MapName.empty()) head.MapName = now.MapName;
  head.UnitTable = now.UnitTable;
  head.Players = now.Players;
  head.CampaignGame = now.CampaignGame;
  head.Turn = now.Turn;
  head.Side = now.Side;
  head.Funds = now.Funds;
  head.BattleStats = now.BattleStats;
  head.Terrain = now.Terrain;
  head.Units = now.Units;
  head.Rng = now.Rng;
  m_head = std::move(head);
  // Seeds the comparison made in Before, so the first entry carries rng only if the generator
  // moved after the header was taken.
  m_rng = m_head.Rng;
  m_actions = 0;
  m_line(HeaderLine(m_head));
  if (m_flush) m_flush();
  m_game = &game;
  if (attach) game.Recorder = this;
}

void Recorder::Finish(const Game& game) {
  if (m_game != &game) return;
  Ending e;
  e.Turn = game.S.TurnNumber;
  e.Winner = WinnerOf(game.S);
  const uint64_t r = game.Rng.State();
  if (r != m_rng) e.Rng = r;
  e.Hash = StateHash(game.S, r);
  m_line(EndingLine(e));
  if (m_flush) m_flush();
  Stop();
}

void Recorder::Stop() {
  if (m_game != nullptr && m_game->Recorder == this) m_game->Recorder = nullptr;
  m_game = nullptr;
}

void Recorder::Before(const Game& game, const Action& action) {
  if (&game != m_game) return;
  Entry e;
  e.Act = action;
  e.Turn = game.S.TurnNumber;
  const uint64_t r = game.Rng.State();
  if (r != m_rng) e.Rng = r;
  // Only turn ends carry a hash, taken over the position as it stands before the turn end is
  // applied.
  if (action.Kind == ActionKind::TurnEnd) e.Hash = StateHash(game.S, r);
  m_line(EntryLine(e));
  ++m_actions;
}

void Recorder::After(const Game& game) {
  if (&game != m_game) return;
  m_rng = game.Rng.State();
  // The flush comes after the action, so the entry line written in Before reaches the output once
  // the action is done.
  if (m_flush) m_flush();
}

}  // namespace vorq::replay
