#include "replay/replay_run.h"

#include "core/action_interface.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/slot_format.h"
#include "core/turn_cycle.h"
#include "core/unit_actions.h"
#include "replay/state_hash.h"
#include "rules/capture.h"

namespace vorq::replay {

namespace {

// Picture ids and done markers the board keeps (as a loaded slot clears them).
constexpr int kPictureIds = 100;
constexpr int kDoneMarkers = 100;

}  // namespace

bool ApplyStart(Game& game, const Header& head, std::string& error) {
  GameState& s = game.S;
  if (UnitTableSum(s.UnitTypes) != head.UnitTable) {
    error = "このリプレイは別のユニット表（chrdat.dat）で記録されたため再生できません";
    return false;
  }
  slot::SlotItems items;
  items.TerrainText = head.Terrain;
  items.UnitText = head.Units;
  const auto board = slot::ParseBoard(items);
  if (!board) {
    error = "リプレイの1行目が壊れています：始まりの盤面が読めません";
    return false;
  }
  GameView& v = game.View;
  ResetGame(game);
  s.CampaignGame = 0;
  s.RegionIndex = head.Region;
  s.MapName = head.MapName;
  s.MapFile.clear();
  s.TurnNumber = head.Turn;
  s.CurrentSide = head.Side;
  s.Funds = head.Funds;
  s.BattleStats = head.BattleStats;
  s.PlayerChoice = head.Players;
  s.Terrain = board->Terrain;
  s.Occupant.fill(0);
  RebuildPlaces(game);
  for (int id = 1; id <= kPictureIds; ++id) {
    v.DiscardUnitPicture(id);
    v.DiscardUnitPicture(id + 100);
  }
  for (int side = 0; side < 2; ++side) {
    s.UnitCount[side] = board->UnitCount[side];
    for (int i = 1; i <= board->UnitCount[side]; ++i) {
      const UnitRec& u = board->Units[side][i];
      s.Units[side][i] = u;
      const bool alive = u.Strength > 0;
      const int id = UnitId(side, i);
      v.PlaceUnit(id, side, u.Type, u.Cell, u.Strength, alive, alive);
      if (alive) s.Occupant[u.Cell] = id;
      if (u.Acted != 0 && side == s.CurrentSide && s.DoneCount < kDoneMarkers) {
        ++s.DoneCount;
        v.PlaceDoneMarker(s.DoneCount, u.Cell, alive);
      }
    }
  }
  if (const std::string broken = CheckInvariants(s); !broken.empty()) {
    error = "リプレイの1行目が壊れています：始まりの盤面がおかしい（" + broken + "）";
    return false;
  }
  v.SetCaption(slot::GameCaption(false, s.MapName));
  v.SetFunds(s.Funds[s.CurrentSide]);
  v.SetPanelColour(s.CurrentSide);
  v.SetSideLabel(s.CurrentSide);
  v.SetTurnNumber(s.TurnNumber);
  v.HideStarMarks();
  ShowStars(game);
  v.SetCursorSide(s.CurrentSide);
  s.WindowEnabled = true;
  v.SetWindowEnabled(true);
  if (s.IsComputer(s.CurrentSide)) {
    LockBoard(game);
  } else {
    UnlockBoard(game);
  }
  game.Rng.SetState(head.Rng);
  return true;
}

void Perform(Game& game, const Action& a) {
  const Button button = a.B != 0 ? Button::Right : Button::Left;
  switch (a.Kind) {
    case ActionKind::Move:
      MoveUnit(game, a.A, a.B);
      break;
    case ActionKind::Attack:
      AttackUnit(game, a.A);
      break;
    case ActionKind::Decline:
      EndAttackWait(game);
      break;
    case ActionKind::Produce:
      Produce(game, a.A, a.B);
      break;
    case ActionKind::TurnEnd:
      EndTurn(game);
      break;
    case ActionKind::CellPress:
      CellPressed(game, a.A, button, true);
      break;
    case ActionKind::UnitPress:
      UnitPressed(game, a.A, button, true);
      break;
    case ActionKind::Build:
      ProduceUnit(game, a.A);
      break;
    case ActionKind::Player:
      ChangePlayer(game, a.A, a.B);
      break;
  }
}

void PlayOnFromHere(Game& game, const std::array<int32_t, 2>& kinds) {
  GameState& s = game.S;
  s.PlayerChoice = kinds;
  game.View.ShowPlayerChoices(kinds[kBlue], kinds[kRed]);
  s.StopRequested = kFalse;
  s.WindowEnabled = true;
  game.View.SetWindowEnabled(true);
  if (s.IsComputer(s.CurrentSide)) {
    LockBoard(game);
  } else {
    UnlockBoard(game);
  }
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
  if (m_next >= m_replay.Entries.size()) {
    if (m_endChecked) return false;
    m_endChecked = true;
    if (const auto& end = m_replay.End) {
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
  if (e.Rng) m_game.Rng.SetState(*e.Rng);
  if (e.Act.Kind == ActionKind::TurnEnd && e.Hash != StateHash(s, m_game.Rng.State())) {
    Differs(std::to_string(line) + "行目：ターン" + std::to_string(e.Turn) +
            "の終わりの局面が記録と違います");
  }
  Perform(m_game, e.Act);
  return true;
}

void ReplayRun::StepTurn() {
  while (m_next < m_replay.Entries.size()) {
    const bool turnEnd = m_replay.Entries[m_next].Act.Kind == ActionKind::TurnEnd;
    Step();
    if (turnEnd) return;
  }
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
  if (replay.End && !v.FirstDifference && replay.End->Winner != v.Winner)
    v.FirstDifference = "勝者が記録と違います";
  v.Ok = !v.FirstDifference.has_value();
  return v;
}

}  // namespace vorq::replay
