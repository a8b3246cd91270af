/*
 * Plays a recorded game again and checks it against the record. ApplyStart rebuilds the start
 * position from the header through the save-slot parser, and ReplayRun then takes the entries one
 * by one: it restores the generator where an entry carries a state, compares turn numbers and
 * turn-end hashes, and performs the action. Only the first mismatch is kept, so what follows from
 * it does not hide it. Start comes before Step. Verify runs a whole replay headless and sums up
 * the outcome in a Verdict.
 */
#include "replay/replay_run.h"

#include "actions/perform.h"
#include "actions/show_position.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/slot_format.h"
#include "replay/state_hash.h"
#include "rules/capture.h"

namespace vorq::replay {

slot::SlotItems ItemsOf(const Header& head) {
  slot::SlotItems items;
  items.MapName = head.MapName;
  items.RegionIndex = head.Region;
  items.PlayerChoice = head.Players;
  items.TurnNumber = head.Turn;
  items.CurrentSide = head.Side;
  items.Funds = head.Funds;
  items.BattleStats = head.BattleStats;
  items.TerrainText = head.Terrain;
  items.UnitText = head.Units;
  // A replay never writes the campaign's progress: it plays as a game of its own.
  items.CampaignGame = 0;
  return items;
}

bool ApplyStart(Game& game, const Header& head, std::string& error) {
  // Every refusal comes before ResetGame, so a failed start leaves the game as it was.
  if (UnitTableSum(game.S.UnitTypes) != head.UnitTable) {
    error = "このリプレイは別のユニット表（chrdat.dat）で記録されたため再生できません";
    return false;
  }
  const slot::SlotItems items = ItemsOf(head);
  const auto board = slot::ParseBoard(items);
  if (!board) {
    error = "リプレイの1行目が壊れています：始まりの盤面が読めません";
    return false;
  }
  const Position start = slot::PositionOf(items, *board);
  // An empty string from CheckInvariants means the position holds; otherwise the text names what
  // is broken and goes into the message.
  if (const std::string broken = CheckInvariants(start); !broken.empty()) {
    error = "リプレイの1行目が壊れています：始まりの盤面がおかしい（" + broken + "）";
    return false;
  }
  ResetGame(game);
  ShowPosition(game, start, slot::MatchOf(items));
  // The generator is set after ShowPosition, so the recorded state stands whatever the showing did
  // with it.
  game.Rng.SetState(head.Rng);
  return true;
}

void PlayOnFromHere(Game& game, const std::array<int32_t, 2>& kinds) {
  Position here = game.S;
  here.StopRequested = kFalse;
  Match match = game.S;
  match.PlayerChoice = kinds;
  ShowPosition(game, here, match);
}

bool ReplayRun::Start(std::string& error) {
  m_next = 0;
  m_endChecked = false;
  m_difference.reset();
  return ApplyStart(m_game, m_replay.Head, error);
}

void ReplayRun::Differs(const std::string& what) {
  if (!m_difference) m_difference = what;
}

bool ReplayRun::Step() {
  GameState& s = m_game.S;
  // After the last entry, one more call checks the ending; m_endChecked lets that happen once, and
  // later calls return false.
  if (m_next >= m_replay.Entries.size()) {
    if (m_endChecked) return false;
    m_endChecked = true;
    if (const auto& end = m_replay.End) {
      // The hash includes the generator's state, so the recorded state is restored before hashing.
      if (end->Rng) m_game.Rng.SetState(*end->Rng);
      if (end->Turn != s.TurnNumber || end->Winner != WinnerOf(s) ||
          end->Hash != StateHash(s, m_game.Rng.State()))
        Differs("ゲームの終わり（ターン" + std::to_string(end->Turn) + "）の局面が記録と違います");
    }
    return true;
  }
  const Entry& e = m_replay.Entries[m_next];
  const size_t line = m_next + 2;  // the header is line 1
  ++m_next;
  if (e.Turn != s.TurnNumber) {
    Differs(std::to_string(line) + "行目：記録はターン" + std::to_string(e.Turn) +
            "、再生はターン" + std::to_string(s.TurnNumber) + "です");
  }
  // Restored before the turn-end check, because the recorded hash was taken with this state.
  if (e.Rng) m_game.Rng.SetState(*e.Rng);
  if (e.Act.Kind == ActionKind::TurnEnd && e.Hash != StateHash(s, m_game.Rng.State())) {
    Differs(std::to_string(line) + "行目：ターン" + std::to_string(e.Turn) +
            "の終わりの局面が記録と違います");
  }
  // A person's presses are done as the person at the board did them.
  Perform(m_game, e.Act, Presser::Person);
  return true;
}

void ReplayRun::StepTurn() {
  while (m_next < m_replay.Entries.size()) {
    const bool turnEnd = m_replay.Entries[m_next].Act.Kind == ActionKind::TurnEnd;
    Step();
    if (turnEnd) return;
  }
  // Reached when the entries have run out; this Step checks the ending, or does nothing if that
  // was already done.
  Step();
}

void ReplayRun::Run() {
  while (Step()) {
  }
}

Verdict Verify(const Replay& replay, const Folders& folders) {
  Verdict v;
  HeadlessView view;
  Random rng;
  Game game(view, view, rng, folders);
  try {
    LoadUnitTypes(game);
  } catch (const FatalError& e) {
    v.Refusal = e.what();
    return v;
  }
  ReplayRun run(game, replay);
  if (!run.Start(v.Refusal)) return v;
  run.Run();
  v.FirstDifference = run.FirstDifference();
  v.Turns = game.S.TurnNumber;
  v.Winner = WinnerOf(game.S);
  // Checked only when nothing differed earlier, so the first difference stays the one reported.
  if (replay.End && !v.FirstDifference && replay.End->Winner != v.Winner)
    v.FirstDifference = "勝者が記録と違います";
  v.Ok = !v.FirstDifference.has_value();
  return v;
}

}  // namespace vorq::replay
