#include "rules/capture.h"

#include <string>

#include "core/action_record.h"
#include "core/music.h"

namespace vorq {

namespace {

// Moves cell c from the old owner's list to the end of the new owner's list; the old owner's
// other places keep their order.
void MovePlace(std::array<int32_t, 3>& count, std::array<std::array<int32_t, kCells>, 3>& cells,
               int c, int from, int to) {
  cells[to][count[to]] = c;
  ++count[to];
  for (int j = 0; j < count[from]; ++j) {
    if (cells[from][j] != c) continue;
    for (int m = j; m + 1 < count[from]; ++m) cells[from][m] = cells[from][m + 1];
    --count[from];
    cells[from][count[from]] = 0;
    break;
  }
}

// Shows a unit just produced: its picture, strength marker 10, a done marker, the funds.
void PlaceNewUnit(Game& game, int type, int cell) {
  GameState& s = game.S;
  const int side = s.CurrentSide;
  const int id = UnitId(side, s.UnitCount[side]);
  game.View.PlaceUnit(id, side, type, cell, 10, s.DisplayOn, s.DisplayOn);
  ++s.DoneCount;
  game.View.PlaceDoneMarker(s.DoneCount, cell, s.DisplayOn);
  game.View.SetFunds(s.Funds[side]);
}

}  // namespace

void CaptureStep(Game& game, int index) {
  GameState& s = game.S;
  const int side = s.CurrentSide;
  const UnitRec& u = s.Units[side][index % 100];
  // Only infantry takes cities and factories.
  if (u.Type != kInfantry) return;
  const int c = u.Cell;
  const int t = s.Terrain[c];
  const bool city = t == NeutralCity || t == RedCity - side;
  const bool factory = t == NeutralFactory || t == RedFactory - side;
  if (!city && !factory) return;

  const int owner = PlaceOwner(t);
  const int newCode = city ? BlueCity + side : BlueFactory + side;
  game.View.ShowTile(c, newCode, false);
  if (city)
    MovePlace(s.CityCount, s.CityCells, c, owner, side);
  else
    MovePlace(s.FactoryCount, s.FactoryCells, c, owner, side);

  if (s.BattleDisplay && s.DisplayOn) {
    CaptureMusic(game, true);
    // A person watches the flag go up again and again until the screen is closed; every
    // new round plays the capture tune from its start.
    game.Screens().CaptureScreen(t, side, !s.IsComputer(side),
                                 [&game] { CaptureMusic(game, true); });
    CaptureMusic(game, false);
  }
  PlayEffect(game, kCaptureEffect);
  s.Terrain[c] = newCode;
}

void OpenProduction(Game& game, int cell) {
  GameState& s = game.S;
  const int side = s.CurrentSide;
  s.FactoryCell = cell;
  ProductionData data;
  data.Side = side;
  data.Funds = s.Funds[side];
  data.Cell = cell;
  for (int type = 0; type < kUnitTypeCount; ++type) {
    ProductionRow& row = data.Rows[type];
    row.Name = s.UnitTypes[type].Name;
    row.Price = s.UnitTypes[type].Price;
    row.Enabled = s.Funds[side] >= row.Price;
  }
  data.FocusFirstRow = s.Funds[side] >= 100;
  // The dialog tells a side with 99 units that nothing more can be built.
  data.UnitLimitReached = s.UnitCount[side] >= kMaxUnits;
  if (!s.IsComputer(side)) game.Screens().ShowProduction(data);
}

bool ProduceUnit(Game& game, int type) {
  GameState& s = game.S;
  const RecordedAction recorded(game, {ActionKind::Build, type, 0});
  const int side = s.CurrentSide;
  if (type < 0 || type >= kUnitTypeCount) return false;
  // The dialog is not modal and may have stood open while the board moved on: a unit may
  // have entered the factory, the turn or the game may be over. Only an empty factory of the
  // side to move builds, while nothing is selected and play goes on.
  const int cell = s.FactoryCell;
  if (cell < 0 || cell >= kCells || s.Terrain[cell] != BlueFactory + side) return false;
  if (s.Occupant[cell] != 0 || s.SelectedUnit != 0 || s.StopRequested == kTrue) return false;
  // A side never holds more than 99 units, nor builds what it cannot pay.
  if (s.UnitCount[side] >= kMaxUnits) return false;
  if (s.Funds[side] < s.UnitTypes[type].Price) return false;

  const int n = ++s.UnitCount[side];
  UnitRec& u = s.Units[side][n];
  u = UnitRec{};
  u.Cell = s.FactoryCell;
  u.Type = type;
  u.Acted = 1;  // a new unit waits for the next turn
  u.Strength = 10;
  s.Funds[side] -= s.UnitTypes[type].Price;
  game.Screens().HideProduction();
  PlaceNewUnit(game, type, s.FactoryCell);
  s.Occupant[s.FactoryCell] = UnitId(side, n);
  return true;
}

}  // namespace vorq
