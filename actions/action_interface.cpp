#include "actions/action_interface.h"

#include <utility>
#include <vector>

#include "actions/unit_actions.h"
#include "core/action_record.h"
#include "rules/capture.h"

namespace vorq {

namespace {

constexpr float kUnmarked = 300.0f;

// Every marked cell of CellWork takes its score (plus an offset).
void ScoreMarkedCells(GameState& s, float offset) {
  for (int c = 0; c < kCells; ++c) {
    if (s.CellWork[c] < kUnmarked) s.CellWork[c] = s.CellScore[c] + offset;
  }
}

void DebugMessage(Game& game, const char* text) {
  if (game.S.DebugVisible) game.View.ShowMessage(text);
}

// Presses the enemy's picture from the attack wait, with the cell cursor on it.
void PressTarget(Game& game, int enemyIndex) {
  GameState& s = game.S;
  const int enemy = 1 - s.CurrentSide;
  ClearWork(game, enemyIndex);
  game.View.ShowCursor(s.Units[enemy][enemyIndex].Cell);
  UnitPressed(game, UnitId(enemy, enemyIndex), Button::Left, Presser::Computer);
  if (s.StopRequested != kFalse) return;
  game.Screens().BattleClose();
  game.View.HideCursor();
}

}  // namespace

int ClearWork(Game& game, int index) {
  game.S.CellWork.fill(kUnmarked);
  return index % 100 + 100 * game.S.CurrentSide;
}

void RankCells(Game& game) {
  GameState& s = game.S;
  std::vector<std::pair<int, float>> list;
  for (int c = 0; c < kCells; ++c) {
    if (s.CellWork[c] != kUnmarked) list.emplace_back(c, s.CellWork[c]);
  }
  // Bubble passes from the end to the front; neighbours change places only when the later
  // value is strictly greater, so equal values keep their cell order.
  const size_t n = list.size();
  for (size_t pass = 1; pass < n; ++pass) {
    for (size_t j = n - 1; j >= pass; --j) {
      if (list[j].second > list[j - 1].second) std::swap(list[j], list[j - 1]);
    }
  }
  for (size_t k = 0; k < static_cast<size_t>(kCells); ++k) {
    s.CellWork[k] = k < n ? static_cast<float>(list[k].first) : kUnmarked;
  }
}

void MarkMoveArea(Game& game, int cell, int type) {
  if (type < 0 || type >= kUnitTypeCount) return;
  // An area of its own: the one on display stays as it is.
  std::array<int32_t, kCells> area{};
  const ReachedCells reached =
      FillMoveArea(game.S, area, cell, game.S.UnitTypes[type].MovePower, type);
  for (int k = 0; k < reached.Count; ++k)
    game.S.CellWork[reached.Cells[static_cast<size_t>(k)]] = 1;
}

int BestMoveCell(Game& game, int index) {
  GameState& s = game.S;
  ClearWork(game, index);
  const UnitRec& u = s.Units[s.CurrentSide][index % 100];
  MarkMoveArea(game, u.Cell, u.Type);
  s.CellWork[u.Cell] = 1;  // staying counts as a choice
  ScoreMarkedCells(s, 0);
  RankCells(game);
  const int first = static_cast<int>(s.CellWork[0]);
  if (first == kNoCell) return u.Cell;
  for (int k = 1; k < kCells && s.CellWork[k] != kUnmarked; ++k) {
    if (s.CellScore[static_cast<int>(s.CellWork[k])] != s.CellScore[first]) return first;
  }
  return u.Cell;
}

int BestTarget(Game& game, int index) {
  GameState& s = game.S;
  ClearWork(game, index);
  if (AttackWaiting(s)) {
    const UnitRec& w = s.Units[s.CurrentSide][SelectedIndex(s)];
    const UnitTypeRec& t = s.UnitTypes[w.Type];
    MarkTargets(game, s.PendingCell, MarkMode::Work, t.MinRange, t.MaxRange);
  } else {
    const UnitRec& u = s.Units[s.CurrentSide][index % 100];
    const UnitTypeRec& t = s.UnitTypes[u.Type];
    MarkTargets(game, u.Cell, MarkMode::Work, t.MinRange, t.MaxRange);
  }
  ScoreMarkedCells(s, 1);
  RankCells(game);
  return s.Occupant[static_cast<int>(s.CellWork[0])] % 100;
}

int BestTargetFrom(Game& game, int cell, int type) {
  GameState& s = game.S;
  s.CellWork.fill(kUnmarked);
  if (type < 0 || type >= kUnitTypeCount) return -1;
  const UnitTypeRec& t = s.UnitTypes[type];
  if (MarkTargets(game, cell, MarkMode::Work, t.MinRange, t.MaxRange) == 0) return -1;
  ScoreMarkedCells(s, 0);
  RankCells(game);
  return s.Occupant[static_cast<int>(s.CellWork[0])];
}

int MoveUnit(Game& game, int cell, int index) {
  GameState& s = game.S;
  const RecordedAction recorded(game, {ActionKind::Move, cell, index});
  const int id = ClearWork(game, index);
  const int i = index % 100;
  const UnitRec& u = s.Units[s.CurrentSide][i];
  // A destroyed unit, or an index past the side's units, has nothing to move.
  if (i < 1 || i > s.UnitCount[s.CurrentSide] || u.Strength <= 0) return kRefused;
  if (u.Acted != 0) return kRefused;
  if (AttackWaiting(s)) {
    DebugMessage(game, "攻撃待機中は移動出来ません。");
    EndAttackWait(game);
  }
  // Once play is stopped (STOP, or the declined attack above took the last city) no new
  // action starts: the presses on cells would be ignored and leave the unit selected, or
  // confirm it where it stands and end the finished game a second time.
  if (s.StopRequested != kFalse) return kRefused;
  UnitPressed(game, id, Button::Left, Presser::Computer);
  const bool reachable = cell >= 0 && cell < kCells && s.MoveArea[cell] != 0 &&
                         s.SelectedUnit == i && (s.Occupant[cell] == 0 || cell == u.Cell);
  if (!reachable) {
    CellPressed(game, kNoCell, Button::Right, Presser::Computer);
    return kRefused;
  }
  ClearWork(game, index);
  CellPressed(game, cell, Button::Left, Presser::Computer);
  UnitPressed(game, id, Button::Left, Presser::Computer);
  return AttackWaiting(s) ? kAttackWait : kDone;
}

void AttackUnit(Game& game, int enemyIndex) {
  GameState& s = game.S;
  const RecordedAction recorded(game, {ActionKind::Attack, enemyIndex, 0});
  if (!AttackWaiting(s)) {
    DebugMessage(game, "攻撃待機状態になっていません。");
    return;
  }
  const int enemy = 1 - s.CurrentSide;
  const int e = enemyIndex % 100;
  if (e >= 1 && e <= s.UnitCount[enemy] && s.Units[enemy][e].Acted != 0) {
    PressTarget(game, e);
    return;
  }
  DebugMessage(game, " 攻撃出来ない敵を攻撃しようとしています。");
  for (int k = 1; k <= s.UnitCount[enemy]; ++k) {
    if (s.Units[enemy][k].Acted != 0) {
      PressTarget(game, k);
      return;
    }
  }
}

int EndAttackWait(Game& game) {
  GameState& s = game.S;
  const RecordedAction recorded(game, {ActionKind::Decline, 0, 0});
  if (!AttackWaiting(s)) return 1;
  UnitPressed(game, UnitId(s.CurrentSide, SelectedIndex(s)), Button::Left, Presser::Computer);
  return 0;
}

int Produce(Game& game, int cell, int type) {
  GameState& s = game.S;
  const RecordedAction recorded(game, {ActionKind::Produce, cell, type});
  const int side = s.CurrentSide;
  if (cell < 0 || cell >= kCells || type < 0 || type >= kUnitTypeCount) return kRefused;
  if (s.Terrain[cell] != BlueFactory + side || s.Occupant[cell] != 0) return kRefused;
  if (s.Funds[side] < s.UnitTypes[type].Price || s.UnitCount[side] >= kMaxUnits) return kRefused;
  CellPressed(game, cell, Button::Left, Presser::Computer);
  // The press may have been refused (play stopped) or a declined move may have filled the
  // factory: then nothing is built anywhere.
  if (s.FactoryCell != cell || s.Occupant[cell] != 0 || s.SelectedUnit != 0) return kRefused;
  ProduceUnit(game, type);
  return kDone;
}

}  // namespace vorq
