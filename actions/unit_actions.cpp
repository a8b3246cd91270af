#include "actions/unit_actions.h"

#include "core/action_record.h"

#include <algorithm>
#include <vector>

#include "core/board_setup.h"
#include "core/music.h"
#include "core/target_rings.h"
#include "rules/capture.h"
#include "rules/combat.h"
#include "rules/move_path.h"
#include "rules/victory.h"

namespace vorq {

namespace {

bool OnBoard(int cell) {
  return cell >= 0 && cell < kCells;
}

UnitRec& SelectedRec(GameState& s) {
  return s.Units[s.CurrentSide][SelectedIndex(s)];
}

const UnitTypeRec& TypeOf(const GameState& s, const UnitRec& u) {
  return s.UnitTypes[u.Type];
}

void ShowTurnEndButton(Game& game) {
  game.View.UpdateTurnEndButton(game.S.TurnEndVisible, game.S.TurnEndEnabled);
}

void EnableTurnEnd(Game& game) {
  game.S.TurnEndEnabled = true;
  ShowTurnEndButton(game);
}

void ShowUnitData(Game& game, int side, int index) {
  const UnitRec& u = game.S.Units[side][index];
  game.Screens().ShowUnitData(u.Type, u.Strength, side, u.Experience);
}

void FillStep(const GameState& s, std::array<int32_t, kCells>& area, int cell, int points, int type,
              ReachedCells& reached) {
  // (A damaged unit table with negative costs could bring a cell back to 0; the list holds
  // one board's worth at most.)
  if (area[cell] == 0 && s.Occupant[cell] == 0 && reached.Count < kCells) {
    reached.Cells[static_cast<size_t>(reached.Count++)] = static_cast<int16_t>(cell);
  }
  area[cell] = points + 1;
  if (points == 0) return;
  const UnitTypeRec& t = s.UnitTypes[type];
  for (int dir = 0; dir < 6; ++dir) {
    const int n = HexStep(cell, dir);
    if (n == -1) continue;
    const int rest = points - t.MoveCost[s.Terrain[n]];
    const int id = s.Occupant[n];
    // The area holds points + 1, so only a way that leaves more points goes on; enemy
    // units block, own units may be passed.
    if (rest >= area[n] && (id == 0 || SideOfId(id) == s.CurrentSide)) {
      FillStep(s, area, n, rest, type, reached);
    }
  }
}

// The picture and strength marker of the selected unit go onto a cell.
void MoveSelectedPicture(Game& game, int cell) {
  GameState& s = game.S;
  game.View.MoveUnitPicture(UnitId(s.CurrentSide, SelectedIndex(s)), cell, s.DisplayOn);
}

// A computer player's unit (or one moved from another machine) is shown going along its way
// to the cell before it stands there.
void WatchMove(Game& game, int cell) {
  GameState& s = game.S;
  const UnitRec& u = SelectedRec(s);
  if (game.Watch == nullptr || !s.DisplayOn || cell == u.Cell) return;
  const std::vector<int> path = MovePath(s, s.MoveArea, u.Cell, cell, u.Type);
  if (path.size() >= 2) game.Watch->UnitGlides(UnitId(s.CurrentSide, SelectedIndex(s)), path);
}

void SelectUnit(Game& game, int index) {
  GameState& s = game.S;
  const UnitRec& u = s.Units[s.CurrentSide][index];
  // An open production dialog would build on a factory the unit may be about to take.
  game.Screens().HideProduction();
  game.View.ShowTile(u.Cell, s.Terrain[u.Cell], true);
  s.AreaShown = true;
  game.View.ShowAreaFlag(true);
  ShowMoveArea(game, u.Cell, TypeOf(s, u).MovePower, u.Type);
  s.SelectedUnit = index;
  s.TurnEndEnabled = false;
  ShowTurnEndButton(game);
  s.PendingCell = u.Cell;
}

// The selected unit takes the cell its picture stands on.
void CommitMove(Game& game) {
  GameState& s = game.S;
  UnitRec& u = SelectedRec(s);
  s.Occupant[u.Cell] = 0;
  u.Cell = s.PendingCell;
  s.Occupant[s.PendingCell] = UnitId(s.CurrentSide, SelectedIndex(s));
}

void CancelSelection(Game& game) {
  GameState& s = game.S;
  ClearMoveArea(game);
  MoveSelectedPicture(game, SelectedRec(s).Cell);
  s.SelectedUnit = 0;
  EnableTurnEnd(game);
}

void Decline(Game& game) {
  GameState& s = game.S;
  s.SelectedUnit = SelectedIndex(s);
  CommitMove(game);
  FinishAction(game, s.PendingCell);
}

void UndoMove(Game& game, Presser by) {
  GameState& s = game.S;
  const int index = SelectedIndex(s);
  s.SelectedUnit = index;
  const UnitRec& u = s.Units[s.CurrentSide][index];
  MoveSelectedPicture(game, u.Cell);
  MarkTargets(game, s.PendingCell, MarkMode::Clear, TypeOf(s, u).MinRange, TypeOf(s, u).MaxRange);
  s.SelectedUnit = 0;
  UnitPressed(game, UnitId(s.CurrentSide, index), Button::Left, by);
}

void AfterAction(Game& game) {
  if (game.AfterAction) game.AfterAction(game);
}

// A destroyed unit's last moments on the board: the sound, then four explosion frames.
void ShowDestroyed(Game& game, int id, int pauseMs) {
  GameState& s = game.S;
  if (s.BattleDisplay) game.View.Pause(pauseMs);
  PlayEffect(game, kDestroyEffect);
  game.View.SetStrengthMarker(id, 0, false);
  // Nothing is drawn while the window is minimised, so there is nothing to wait for.
  if (!s.DisplayOn) return;
  for (int frame = 0; frame < 4; ++frame) {
    game.View.ShowExplosion(id, frame);
    game.View.Pause(100);
  }
}

// The battle was given up because play was stopped before any loss: the move stands, the
// unit has acted, and neither a selection nor stale target marks outlive the stop.
void AbandonAttack(Game& game, int index) {
  GameState& s = game.S;
  const UnitRec& u = s.Units[s.CurrentSide][index];
  MarkTargets(game, u.Cell, MarkMode::Clear, TypeOf(s, u).MinRange, TypeOf(s, u).MaxRange);
  ++s.DoneCount;
  game.View.PlaceDoneMarker(s.DoneCount, u.Cell, s.DisplayOn);
  s.Units[s.CurrentSide][index].Acted = 1;
  s.SelectedUnit = 0;
  AfterAction(game);
}

void Attack(Game& game, int enemyIndex) {
  GameState& s = game.S;
  const int side = s.CurrentSide, enemy = 1 - side;
  const int index = SelectedIndex(s);
  s.SelectedUnit = index;
  CommitMove(game);
  if (side == kBlue) {
    SetUpBattle(game, index, enemyIndex);
  } else {
    SetUpBattle(game, enemyIndex, index);
  }
  const BattleOutcome outcome = RunBattle(game);
  if (outcome.Abandoned) {
    AbandonAttack(game, index);
    return;
  }
  // A person closes the battle screen; a computer's closes by itself.
  if (s.DisplayOn && s.BattleDisplay && !s.IsComputer(side)) game.Screens().BattleWaitClosed();

  UnitRec& a = s.Units[side][index];
  UnitRec& d = s.Units[enemy][enemyIndex];
  if (a.Experience < 40) ++a.Experience;
  if (d.Experience < 40) ++d.Experience;

  // The window is being closed: nothing more to show.
  if (s.StopRequested == kTrue && s.Closing != 0) {
    game.View.CloseProgram();
    return;
  }

  const int attackerId = UnitId(side, index), defenderId = UnitId(enemy, enemyIndex);
  const UnitTypeRec& at = TypeOf(s, a);
  MarkTargets(game, s.PendingCell, MarkMode::Clear, at.MinRange, at.MaxRange);
  game.View.SetStrengthMarker(attackerId, std::max(0, a.Strength), s.DisplayOn);
  game.View.SetStrengthMarker(defenderId, std::max(0, d.Strength), s.DisplayOn);
  if (a.Strength < 1) ShowDestroyed(game, attackerId, 200);
  if (d.Strength < 1) ShowDestroyed(game, defenderId, 500);
  MarkTargets(game, a.Cell, MarkMode::Clear, at.MinRange, at.MaxRange);
  // A destroyed unit leaves the board now; its record goes at the next turn end.
  if (a.Strength < 1) {
    game.View.ShowUnitPicture(attackerId, false);
    s.Occupant[a.Cell] = 0;
  }
  if (d.Strength < 1) {
    game.View.ShowUnitPicture(defenderId, false);
    s.Occupant[d.Cell] = 0;
  }
  if (a.Strength != 0) {
    FinishAction(game, a.Cell);
    return;
  }
  s.SelectedUnit = 0;
  EnableTurnEnd(game);
  AfterAction(game);
}

void OpenOwnFactory(Game& game, int cell) {
  GameState& s = game.S;
  // Only an empty own factory builds; a press on a unit standing there lands on its picture.
  if (!OnBoard(cell) || s.Terrain[cell] != BlueFactory + s.CurrentSide || s.Occupant[cell] != 0)
    return;
  s.PendingCell = cell;
  OpenProduction(game, cell);
}

}  // namespace

void ClearMoveArea(Game& game) {
  GameState& s = game.S;
  for (int c = 0; c < kCells; ++c) game.View.ShowTile(c, s.Terrain[c], false);
  s.MoveArea.fill(0);
  s.AreaShown = false;
  game.View.ShowAreaFlag(false);
}

void DropSelection(Game& game) {
  GameState& s = game.S;
  if (s.SelectedUnit == 0) return;
  const int index = SelectedIndex(s);
  if (index >= 1 && index <= s.UnitCount[s.CurrentSide]) {
    const UnitRec& u = s.Units[s.CurrentSide][index];
    if (AttackWaiting(s)) {
      MarkTargets(game, s.PendingCell, MarkMode::Clear, TypeOf(s, u).MinRange,
                  TypeOf(s, u).MaxRange);
    }
    game.View.MoveUnitPicture(UnitId(s.CurrentSide, index), u.Cell, s.DisplayOn);
  }
  ClearMoveArea(game);
  s.SelectedUnit = 0;
  EnableTurnEnd(game);
}

ReachedCells FillMoveArea(const GameState& s, std::array<int32_t, kCells>& area, int cell,
                          int points, int type) {
  ReachedCells reached;
  if (OnBoard(cell) && type >= 0 && type < kUnitTypeCount) {
    FillStep(s, area, cell, points, type, reached);
  }
  return reached;
}

void ShowMoveArea(Game& game, int cell, int points, int type) {
  GameState& s = game.S;
  const ReachedCells reached = FillMoveArea(s, s.MoveArea, cell, points, type);
  // A computer's move area is worked out but not lit.
  if (s.IsComputer(s.CurrentSide)) return;
  for (int k = 0; k < reached.Count; ++k) {
    const int c = reached.Cells[static_cast<size_t>(k)];
    game.View.ShowTile(c, s.Terrain[c], true);
  }
}

int MarkTargets(Game& game, int cell, MarkMode mode, int minRange, int maxRange) {
  GameState& s = game.S;
  if (!OnBoard(cell)) return 0;
  const int enemy = 1 - s.CurrentSide;
  int found = 0;
  auto test = [&](int c, int d) {
    const int id = s.Occupant[c];
    if (id <= 0 || SideOfId(id) != enemy) return;
    found = 1;
    switch (mode) {
      case MarkMode::Clear:
        game.View.ShowTile(c, s.Terrain[c], false);
        s.Units[enemy][IndexOfId(id)].Acted = 0;
        break;
      case MarkMode::Show:
        game.View.ShowTile(c, s.Terrain[c], true);
        s.Units[enemy][IndexOfId(id)].Acted = d;
        break;
      case MarkMode::Work:
        s.CellWork[c] = 1;
        break;
    }
  };
  WalkRings(cell, minRange, maxRange, test);
  if (mode != MarkMode::Work) game.View.ShowTile(cell, s.Terrain[cell], mode == MarkMode::Show);
  return found;
}

void FinishAction(Game& game, int cell) {
  GameState& s = game.S;
  const int index = SelectedIndex(s);
  UnitRec& u = s.Units[s.CurrentSide][index];
  MarkTargets(game, u.Cell, MarkMode::Clear, TypeOf(s, u).MinRange, TypeOf(s, u).MaxRange);
  ++s.DoneCount;
  game.View.PlaceDoneMarker(s.DoneCount, cell, s.DisplayOn);
  u.Acted = 1;
  CaptureStep(game, index);
  s.SelectedUnit = 0;
  ShowStars(game);
  EndOfGameTest(game);
  AfterAction(game);
}

void CellPressed(Game& game, int cell, Button button, Presser by) {
  GameState& s = game.S;
  if (s.StopRequested == kTrue) return;
  if (by == Presser::Person && (s.IsComputer(s.CurrentSide) || s.BoardLocked)) return;
  if (cell < 0 || cell > kNoCell) return;
  // A right press with nothing selected only opens the board's menu.
  const bool right = button == Button::Right;
  const RecordedAction recorded(game, {ActionKind::CellPress, cell, right ? 1 : 0},
                                by != Presser::Computer && !(right && s.SelectedUnit == 0));

  if (s.SelectedUnit == 0) {
    if (button == Button::Left) {
      OpenOwnFactory(game, cell);
    } else if (by == Presser::Person) {
      // ターン終了 or 何でもないです; nobody else's press opens the person's menu.
      game.View.ShowBoardMenu();
    }
    return;
  }

  if (!AttackWaiting(s)) {
    if (button == Button::Right) {
      CancelSelection(game);
      return;
    }
    // A cell that holds another unit is no destination: the press lands on its picture,
    // which does nothing for an own unit and beeps for an enemy.
    const int id = s.Occupant[cell];
    if (id != 0 && id != UnitId(s.CurrentSide, s.SelectedUnit)) {
      if (SideOfId(id) != s.CurrentSide) game.View.Beep();
      return;
    }
    if (OnBoard(cell) && s.MoveArea[cell] != 0) {
      if (by != Presser::Person) WatchMove(game, cell);
      MoveSelectedPicture(game, cell);
      s.PendingCell = cell;
    } else {
      game.View.Beep();
    }
    return;
  }

  if (button == Button::Right) {
    UndoMove(game, by);
    return;
  }
  Decline(game);
  if (s.SelectedUnit == 0 && s.StopRequested != kTrue) OpenOwnFactory(game, cell);
}

void UnitPressed(Game& game, int id, Button button, Presser by) {
  GameState& s = game.S;
  if (by == Presser::Person && s.BoardLocked) return;
  const int side = SideOfId(id), index = IndexOfId(id);
  // Only a living unit has a picture to press.
  if (side < 0 || side > 1 || index < 1 || index > s.UnitCount[side]) return;
  if (s.Units[side][index].Strength <= 0) return;
  const bool own = side == s.CurrentSide;
  const bool left = button == Button::Left;
  // A right press with nothing selected only shows the unit's data.
  const RecordedAction recorded(game, {ActionKind::UnitPress, id, left ? 0 : 1},
                                by != Presser::Computer && (left || s.SelectedUnit != 0));

  if (s.SelectedUnit == 0) {
    if (!left) {
      ShowUnitData(game, side, index);
    } else if (!own) {
      game.View.Beep();
    } else if (s.Units[side][index].Acted == 0) {
      SelectUnit(game, index);
    }
    return;
  }

  if (!AttackWaiting(s)) {
    const bool selected = own && index == s.SelectedUnit;
    if (selected && left) {
      ClearMoveArea(game);
      const UnitTypeRec& t = TypeOf(s, s.Units[side][index]);
      if (MarkTargets(game, s.PendingCell, MarkMode::Show, t.MinRange, t.MaxRange) != 0) {
        s.SelectedUnit = index + kAttackWaitOffset;
        return;
      }
      CommitMove(game);
      FinishAction(game, s.PendingCell);
    } else if (selected) {
      CancelSelection(game);
    } else if (!left) {
      ShowUnitData(game, side, index);
    } else if (!own) {
      game.View.Beep();
    }
    return;
  }

  if (!left) {
    UndoMove(game, by);
  } else if (own) {
    Decline(game);
  } else if (s.Units[side][index].Acted != 0) {
    Attack(game, index);
  }
}

void CursorKeyPressed(Game& game, CursorKey key) {
  GameState& s = game.S;
  if (!s.WindowEnabled) {
    game.View.SendWindowBack();
    return;
  }
  int cell = s.CursorCell;
  switch (key) {
    case CursorKey::Up:
      cell += kColumns;
      break;
    case CursorKey::Down:
      cell -= kColumns;
      break;
    case CursorKey::Left:
      cell += 1;
      break;
    case CursorKey::Right:
      cell -= 1;
      break;
    default:
      break;
  }
  if (cell < 0) cell += kCells;
  if (cell >= kCells) cell -= kCells;
  s.CursorCell = cell;

  const bool computer = s.IsComputer(s.CurrentSide);
  if (computer) {
    game.View.HideCursor();
  } else {
    game.View.ShowCursor(cell);
  }
  game.View.RevealCell(cell);
  // The keys press only for a person, and not on a board locked at the end of a game.
  if (computer || s.BoardLocked) return;
  if (key != CursorKey::Space && key != CursorKey::Enter) return;
  const Button button = key == CursorKey::Space ? Button::Left : Button::Right;

  if (s.Occupant[cell] != 0) {
    UnitPressed(game, s.Occupant[cell], button);
  } else if (cell == s.PendingCell && s.SelectedUnit != 0) {
    UnitPressed(game, UnitId(s.CurrentSide, SelectedIndex(s)), button);
  } else if (button == Button::Left || s.SelectedUnit != 0) {
    CellPressed(game, cell, button, Presser::Person);
  }
}

}  // namespace vorq
