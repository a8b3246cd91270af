/*
 * Checks hex moves and distances on the 20 x 15 board and verifies a Position's board invariants.
 * HexStep and HexDistance work only from cell numbers. CheckInvariants walks units, cells and the
 * city and factory lists in turn, and stops at the first rule broken.
 */
#include "core/game_state.h"

#include <cstdlib>
#include <sstream>

namespace vorq {

int HexStep(int cell, int dir) {
  const int col = CellColumn(cell);
  const int row = CellRow(cell);
  // With 20 columns, cell parity equals column parity, so odd means an odd column that sits half a
  // tile higher.
  const bool odd = (cell % 2) != 0;
  switch (dir) {
    case 0:
      return row == kRows - 1 ? -1 : cell + 20;
    case 1:
      if (col == 0 || (odd && row == kRows - 1)) return -1;
      // Column - 1 lies one step to the right. From a raised odd column the upper neighbour there
      // is one row up (+19); from an even column it is the same row (-1).
      return odd ? cell + 19 : cell - 1;
    case 2:
      if (col == 0 || (!odd && row == 0)) return -1;
      return odd ? cell - 1 : cell - 21;
    case 3:
      return row == 0 ? -1 : cell - 20;
    case 4:
      if (col == kColumns - 1 || (!odd && row == 0)) return -1;
      return odd ? cell + 1 : cell - 19;
    case 5:
      if (col == kColumns - 1 || (odd && row == kRows - 1)) return -1;
      return odd ? cell + 21 : cell + 1;
    default:
      return -1;
  }
}

int HexDistance(int a, int b) {
  // Doubled vertical coordinates: odd columns stand half a tile higher.
  const int ca = CellColumn(a), cb = CellColumn(b);
  const int ya = 2 * CellRow(a) + (ca & 1), yb = 2 * CellRow(b) + (cb & 1);
  const int dx = std::abs(ca - cb), dy = std::abs(ya - yb);
  // ya and yb share their columns' parity, so dy - dx is always even. Example: cells 0 and 41 give
  // dx 1 and dy 5, so the distance is 1 + 4/2 = 3.
  return dx + (dy > dx ? (dy - dx) / 2 : 0);
}

std::string CheckInvariants(const Position& s, bool betweenTurns) {
  std::ostringstream err;
  for (int side = 0; side < 2; ++side) {
    // The count is checked before the loop below uses it as an index bound into the 101-entry
    // Units row.
    if (s.UnitCount[side] < 0 || s.UnitCount[side] > kMaxUnits) {
      err << "side " << side << " has " << s.UnitCount[side] << " units";
      return err.str();
    }
    // Index 0 is never read here, because id 0 means no unit; units with no strength left are dead
    // and may keep any cell.
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      if (u.Strength <= 0) continue;
      if (u.Cell < 0 || u.Cell >= kCells) {
        err << "unit " << UnitId(side, i) << " stands on cell " << u.Cell;
        return err.str();
      }
      if (u.Type < 0 || u.Type >= kUnitTypeCount) {
        err << "unit " << UnitId(side, i) << " has type " << u.Type;
        return err.str();
      }
      if (s.Occupant[u.Cell] != UnitId(side, i)) {
        err << "unit " << UnitId(side, i) << " on cell " << u.Cell << " but Occupant is "
            << s.Occupant[u.Cell];
        return err.str();
      }
    }
  }
  if (s.Occupant[kNoCell] != 0) return "Occupant of the no-cell is not 0";
  // This reverse pass, with the one above, makes units and occupied cells match one to one.
  for (int c = 0; c < kCells; ++c) {
    const int id = s.Occupant[c];
    if (id == 0) continue;
    const int side = SideOfId(id), idx = IndexOfId(id);
    if (side < 0 || side > 1 || idx < 1 || idx > s.UnitCount[side] ||
        s.Units[side][idx].Strength <= 0 || s.Units[side][idx].Cell != c) {
      err << "cell " << c << " names unit " << id << " which is not a living unit there";
      return err.str();
    }
  }
  // Owner 2 is neutral. The counts are compared first, so the list checks below read only the
  // entries the counts cover.
  for (int owner = 0; owner < 3; ++owner) {
    int cities = 0, factories = 0;
    for (int c = 0; c < kCells; ++c) {
      if (IsCity(s.Terrain[c]) && PlaceOwner(s.Terrain[c]) == owner) ++cities;
      if (IsFactory(s.Terrain[c]) && PlaceOwner(s.Terrain[c]) == owner) ++factories;
    }
    if (cities != s.CityCount[owner] || factories != s.FactoryCount[owner]) {
      err << "owner " << owner << " holds " << cities << " cities and " << factories
          << " factories but the counts say " << s.CityCount[owner] << " and "
          << s.FactoryCount[owner];
      return err.str();
    }
    for (int j = 0; j < cities; ++j) {
      const int c = s.CityCells[owner][j];
      if (c < 0 || c >= kCells || !IsCity(s.Terrain[c]) || PlaceOwner(s.Terrain[c]) != owner) {
        err << "city list of owner " << owner << " names cell " << c;
        return err.str();
      }
      // Each entry is compared with all earlier ones, so a cell listed twice is reported at its
      // second place.
      for (int k = 0; k < j; ++k)
        if (s.CityCells[owner][k] == c) {
          err << "city list of owner " << owner << " names cell " << c << " twice";
          return err.str();
        }
    }
    for (int j = 0; j < factories; ++j) {
      const int c = s.FactoryCells[owner][j];
      if (c < 0 || c >= kCells || !IsFactory(s.Terrain[c]) || PlaceOwner(s.Terrain[c]) != owner) {
        err << "factory list of owner " << owner << " names cell " << c;
        return err.str();
      }
      for (int k = 0; k < j; ++k)
        if (s.FactoryCells[owner][k] == c) {
          err << "factory list of owner " << owner << " names cell " << c << " twice";
          return err.str();
        }
    }
  }
  if (betweenTurns && s.SelectedUnit != 0) {
    err << "unit " << s.SelectedUnit << " is still selected as the turn passes";
    return err.str();
  }
  return {};
}

}  // namespace vorq
