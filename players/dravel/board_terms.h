#pragma once

// The words the general's rules use for cells, seen from the side he plays.

#include "core/game_state.h"

namespace vorq::dravel {

struct Ground {
  const GameState& s;
  int side;

  int Code(int x) const { return s.Terrain[x]; }
  bool OwnCity(int x) const { return Code(x) == BlueCity + side; }
  bool EnemyCity(int x) const { return Code(x) == RedCity - side; }
  bool OwnFactory(int x) const { return Code(x) == BlueFactory + side; }
  // Infantry can take it: neutral or enemy, city or factory.
  bool Capturable(int x) const {
    const int c = Code(x);
    return c == NeutralCity || c == NeutralFactory || c == RedCity - side || c == RedFactory - side;
  }
  // A city or factory of anybody.
  bool Key(int x) const { return Code(x) >= NeutralCity && Code(x) <= RedFactory; }
  // Nobody on it, or one of ours.
  bool FreeOrOwn(int x) const {
    const int id = s.Occupant[x];
    return id == 0 || SideOfId(id) == side;
  }
  bool EnemyHeld(int x) const {
    const int id = s.Occupant[x];
    return id != 0 && SideOfId(id) != side;
  }
  // An enemy city with nobody on it, or only a destroyed unit.
  bool FreeEnemyCity(int x) const {
    if (!EnemyCity(x)) return false;
    const int id = s.Occupant[x];
    return id == 0 || s.Units[SideOfId(id) & 1][IndexOfId(id)].Strength < 1;
  }
};

// Calls visit for each cell one step from centre.
template <typename Visit>
void ForNeighbours(int centre, Visit visit) {
  for (int k = 0; k < 6; ++k) {
    const int n = HexStep(centre, k);
    if (n != -1) visit(n);
  }
}

// Calls visit for each cell two steps from centre: a first step in direction k, then a
// second in direction k or k + 1; a path off the board gives no cell.
template <typename Visit>
void ForTwoSteps(int centre, Visit visit) {
  for (int k = 0; k < 6; ++k) {
    const int first = HexStep(centre, k);
    if (first == -1) continue;
    for (int second : {k, (k + 1) % 6}) {
      const int y = HexStep(first, second);
      if (y != -1) visit(y);
    }
  }
}

}  // namespace vorq::dravel
