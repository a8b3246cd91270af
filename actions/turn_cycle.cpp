#include "actions/turn_cycle.h"

#include <algorithm>
#include <string>

#include "actions/unit_actions.h"
#include "core/action_record.h"
#include "core/music.h"
#include "core/text_file.h"

namespace vorq {

namespace {

void ShowTurnEndButton(Game& game) {
  game.View.UpdateTurnEndButton(game.S.TurnEndVisible, game.S.TurnEndEnabled);
}

void ArmTimer(Game& game, bool armed) {
  game.S.TurnEndTimerArmed = armed;
  game.View.ArmTurnEndTimer(armed);
}

int MarkerValue(int strength) {
  return std::clamp(strength, 0, 10);
}

const char* SideName(int side) {
  return side == kBlue ? "BLUE" : "RED";
}

// Two points at most per turn, each a tenth of the price, paid only while the funds are
// more than that tenth; the funds are rounded to a whole amount after every point.
void Resupply(Game& game, UnitRec& u, int side) {
  GameState& s = game.S;
  const int ground = s.Terrain[u.Cell];
  if (ground != BlueCity + side && ground != BlueFactory + side) return;
  if (u.Strength >= 10) return;
  const double point = s.UnitTypes[u.Type].Price / 10.0;
  for (int n = 0; n < 2; ++n) {
    if (s.Funds[side] > point && u.Strength < 10) {
      ++u.Strength;
      s.Funds[side] = RoundToLong(s.Funds[side] - point);
      game.View.SetFunds(s.Funds[side]);
    }
  }
}

}  // namespace

void ResetGame(Game& game) {
  GameState& s = game.S;
  game.View.HideCursor();
  s.PendingSave = 0;
  s.PendingLoad = 0;
  game.View.RestoreWindow();
  s.StopRequested = kFalse;
  s.DoneCount = 0;
  game.Screens().HideProduction();

  s.Funds = {1000, 1000};
  game.View.SetFunds(1000);

  ArmTimer(game, false);
  s.WindowEnabled = false;
  game.View.SetWindowEnabled(false);
  s.TurnEndVisible = true;
  s.TurnEndEnabled = true;
  ShowTurnEndButton(game);
  UnlockBoard(game);

  s.Occupant.fill(0);
  for (auto& side : s.Units) side.fill(UnitRec{});

  CompactUnits(game);
  for (int id = 1; id <= 100; ++id) {
    game.View.DiscardUnitPicture(id);
    game.View.DiscardUnitPicture(id + 100);
  }
  game.View.DiscardDoneMarkers();

  s.SelectedUnit = 0;
  // A game left with a unit selected must not leave its move area behind: the next fill
  // needs an empty one.
  s.MoveArea.fill(0);
  s.AreaShown = false;
  game.View.ShowAreaFlag(false);
  s.CurrentSide = kBlue;
  game.View.SetPanelColour(kBlue);
  game.View.SetSideLabel(kBlue);
  s.TurnNumber = 1;
  game.View.SetTurnNumber(1);

  s.PlayerChoice = {Person, Person};
  game.View.ShowPlayerChoices(Person, Person);

  s.UnitCount = {0, 0};
  s.CityCount = {0, 0, 0};
  s.FactoryCount = {0, 0, 0};
  for (auto& row : s.BattleStats) row.fill(0);
}

void CompactUnits(Game& game) {
  GameState& s = game.S;
  for (int side = 0; side < 2; ++side) {
    int kept = 0;
    for (int k = 1; k <= s.UnitCount[side]; ++k) {
      const int id = UnitId(side, k);
      game.View.ShowUnitPicture(id, false);
      game.View.SetStrengthMarker(id, MarkerValue(s.Units[side][k].Strength), false);
      if (s.Units[side][k].Strength > 0) s.Units[side][++kept] = s.Units[side][k];
    }
    for (int j = 1; j <= kept; ++j) {
      const UnitRec& u = s.Units[side][j];
      const int id = UnitId(side, j);
      game.View.PlaceUnit(id, side, u.Type, u.Cell, u.Strength, s.DisplayOn, s.DisplayOn);
      s.Occupant[u.Cell] = id;
    }
    s.UnitCount[side] = kept;
  }
}

namespace {

// The turn passes to the other side, up to the hand-over to its player: the part of a turn
// end that is an action of its own, which a replay does again.
void PassTurn(Game& game) {
  GameState& s = game.S;
  const RecordedAction recorded(game, {ActionKind::TurnEnd, 0, 0});
  const int old = s.CurrentSide;
  // Nothing selected and no production dialog outlives the turn: the next side's first press
  // must not act on a unit of the side before it, nor a still-open dialog build for it.
  DropSelection(game);
  game.Screens().HideProduction();
  for (int i = 0; i <= s.UnitCount[old]; ++i) s.Units[old][i].Acted = 0;

  const int n = 1 - old;
  s.CurrentSide = n;
  game.View.SetSideLabel(n);
  TurnMusic(game, n);

  for (int k = 1; k <= s.DoneCount; ++k) game.View.HideDoneMarker(k);
  s.DoneCount = 0;
  game.View.SetCursorSide(n);

  for (int i = 0; i <= s.UnitCount[n]; ++i) s.Units[n][i].Acted = 0;
  CompactUnits(game);
  game.View.SetPanelColour(n);

  // Income stops at the most a side can hold.
  const int64_t income = int64_t{100} * (s.CityCount[n] + s.FactoryCount[n]);
  s.Funds[n] = static_cast<int32_t>(std::min<int64_t>(s.Funds[n] + income, kMaxFunds));
  game.View.SetFunds(s.Funds[n]);

  if (s.IsComputer(n)) {
    LockBoard(game);
  } else {
    UnlockBoard(game);
  }

  // The side's pointer visits its units one after another while each is resupplied.
  const int firstCell = s.UnitCount[n] > 0 ? s.Units[n][1].Cell : kNoCell;
  game.View.ShowSidePointer(n, firstCell, s.DisplayOn);
  for (int i = 1; i <= s.UnitCount[n]; ++i) {
    UnitRec& u = s.Units[n][i];
    PlayEffect(game, kTickEffect);
    Resupply(game, u, n);
    game.View.SetStrengthMarker(UnitId(n, i), MarkerValue(u.Strength), s.DisplayOn);
    if (s.DisplayOn) game.View.ShowSidePointer(n, u.Cell, true);
  }
  game.View.ShowSidePointer(n, kNoCell, false);

  s.PendingCell = 0;
  if (n == kBlue) ++s.TurnNumber;
  game.View.SetTurnNumber(s.TurnNumber);
  if (!s.DisplayOn) {
    game.View.SetCaption(std::to_string(s.TurnNumber) + "ターン：" + SideName(n));
  }
}

}  // namespace

void EndTurn(Game& game) {
  PassTurn(game);
  // A watching window shows the turn's banner once the turn end is written down.
  if (game.Watch != nullptr) game.Watch->TurnBegins(game.S.CurrentSide, game.S.TurnNumber);
  HandOverTurn(game);
}

bool TurnEndCommand(Game& game) {
  const GameState& s = game.S;
  if (!s.WindowEnabled || !s.TurnEndVisible || !s.TurnEndEnabled) return false;
  // Once the game is over no further turn starts.
  if (s.StopRequested == kTrue) return false;
  EndTurn(game);
  return true;
}

void HandOverTurn(Game& game) {
  GameState& s = game.S;
  if (!s.WindowEnabled) return;

  if (s.PendingSave > 0) {
    const int slot = s.PendingSave - 1;
    game.View.RestoreWindow();
    const bool saved = game.SaveSlotHook && game.SaveSlotHook(game, slot);
    s.PendingSave = 0;
    // Only a slot actually written is reported: the overwrite may have been cancelled.
    if (saved) game.View.ShowMessage("セーブしました");
  }
  if (s.PendingLoad > 0) {
    const int slot = s.PendingLoad - 1;
    s.PendingLoad = 0;
    // A loaded game hands the turn over itself; a slot found damaged leaves this game, whose
    // turn goes on here.
    if (game.LoadSlotHook && game.LoadSlotHook(game, slot)) return;
  }

  const int side = s.CurrentSide;
  const int choice = s.PlayerChoice[side];
  if (choice == Person) {
    s.TurnEndVisible = true;
    ShowTurnEndButton(game);
    if (game.TurnStartHook) game.TurnStartHook(game);
    return;
  }
  if (choice < BaseComputer || choice > Planner) return;
  s.TurnEndVisible = false;
  ShowTurnEndButton(game);
  ComputerPlayer* player = game.Players[static_cast<size_t>(choice)];
  // A player kind that is not available leaves the turn with its side.
  if (player == nullptr) return;
  player->PlayTurn(game, side);
  if (s.StopRequested == kFalse) ArmTimer(game, true);
}

void TurnEndTimerExpired(Game& game) {
  GameState& s = game.S;
  ArmTimer(game, false);
  if (s.StopRequested != kTrue) {
    EndTurn(game);
  } else if (s.Closing == 0) {
    s.StopRequested = kFalse;
  }
}

void PressStop(Game& game) {
  GameState& s = game.S;
  ArmTimer(game, true);
  s.StopRequested = kTrue;
  s.TurnEndEnabled = true;
  ShowTurnEndButton(game);
  UnlockBoard(game);
}

void ChangePlayer(Game& game, int side, int choice) {
  GameState& s = game.S;
  if (side < 0 || side > 1) return;
  {
    const RecordedAction recorded(game, {ActionKind::Player, side, choice});
    s.PlayerChoice[side] = choice;
    s.StopRequested = kFalse;
  }
  if (s.WindowEnabled) HandOverTurn(game);
}

int RunTurnTimerLoop(Game& game, int maxTurns, const std::function<bool(Game&)>& afterTurn) {
  GameState& s = game.S;
  int turns = 0;
  while (s.TurnEndTimerArmed) {
    if (maxTurns > 0 && turns >= maxTurns) break;
    const bool endsTurn = s.StopRequested != kTrue;
    TurnEndTimerExpired(game);
    if (!endsTurn) continue;
    ++turns;
    if (afterTurn && !afterTurn(game)) break;
  }
  return turns;
}

}  // namespace vorq
