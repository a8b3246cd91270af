// The Miskel player's maps: who can reach where, how near the enemy is, where the places
// pull, where the mobile artillery stands and aims well, and what draws the other units.

#include "actions/action_interface.h"
#include "core/reach_from.h"
#include "core/text_file.h"
#include "players/miskel/miskel_player.h"

namespace vorq {

namespace {

// Move points a place pulls across: one budget for every place, also when no own factory
// lies within it.
constexpr int kPlaceReach = 20;
constexpr int kTankReach = 20;          // how far the artillery fears an enemy tank
constexpr int kOwnArtilleryReach = 20;  // how far it keeps from its own artillery
constexpr int kEnemyUnitReach = 15;     // how far it fears an armoured car, or any enemy unit
constexpr int kTankPullReach = 25;      // how far an enemy tank draws the other units
constexpr int kInfantryReach = 20;      // EnemyNear: infantry move points to the nearest enemy

void ClearWork(GameState& s) {
  s.CellWork.fill(0);
}

// ReachFrom on the cell of every unit of a side that passes a test.
template <typename Test>
void ReachFromUnits(Game& game, int side, int type, int budget, Test test) {
  const GameState& s = game.S;
  for (int i = 1; i <= s.UnitCount[side]; ++i) {
    const UnitRec& u = s.Units[side][i];
    if (test(u)) ReachFrom(game, u.Cell, type, budget);
  }
}

void ReachFromPlaces(Game& game, const std::array<int32_t, kCells>& cells, int count, int budget) {
  for (int j = 0; j < count; ++j) ReachFrom(game, cells[j], kArtillery, budget);
}

}  // namespace

void MiskelPlayer::BuildSideReach(Game& game) {
  GameState& s = game.S;
  for (int side = 0; side < 2; ++side) {
    ClearWork(s);
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      if (u.Type < 0 || u.Type >= kUnitTypeCount) continue;
      ReachFrom(game, u.Cell, u.Type, s.UnitTypes[u.Type].MovePower + 1);
    }
    for (int c = 0; c < kCells; ++c) SideReach[side][c] = static_cast<int>(s.CellWork[c]);
  }
}

void MiskelPlayer::BuildEnemyNear(Game& game) {
  GameState& s = game.S;
  ClearWork(s);
  ReachFromUnits(game, 1 - MySide, kInfantry, kInfantryReach,
                 [](const UnitRec& u) { return u.Strength > 0; });
  EnemyNear = s.CellWork;
}

void MiskelPlayer::BuildPlacePull(Game& game) {
  GameState& s = game.S;
  const int side = MySide, enemy = 1 - MySide;
  // The enemy's factories pull; its cities only once it has no factory left.
  ClearWork(s);
  if (s.FactoryCount[enemy] == 0) {
    ReachFromPlaces(game, s.CityCells[enemy], s.CityCount[enemy], kPlaceReach);
  } else {
    ReachFromPlaces(game, s.FactoryCells[enemy], s.FactoryCount[enemy], kPlaceReach);
  }
  PlacePull = s.CellWork;

  // Own cities pull, threatened or not, and so do the enemy's, whichever colour Miskel
  // plays. Neutral cities do not pull, neutral factories do.
  ClearWork(s);
  for (int owner : {side, enemy}) {
    ReachFromPlaces(game, s.CityCells[owner], s.CityCount[owner], kPlaceReach);
  }
  ReachFromPlaces(game, s.FactoryCells[kNeutral], s.FactoryCount[kNeutral], kPlaceReach);
  for (int c = 0; c < kCells; ++c) PlacePull[c] += s.CellWork[c];
}

void MiskelPlayer::BuildArtilleryPlace(Game& game) {
  const GameState& s = game.S;
  const int enemy = 1 - MySide;
  ArtilleryPlace = PlacePull;
  // Artillery takes no place and does not stand on one it cannot hold.
  for (int c = 0; c < kCells; ++c) {
    const int t = s.Terrain[c];
    if (t == NeutralCity || t == RedCity - MySide || t == NeutralFactory ||
        t == RedFactory - MySide) {
      ArtilleryPlace[c] = 0;
    }
  }
  // Nor next to an enemy place: a tenth for every such neighbour.
  auto dampAround = [&](const std::array<int32_t, kCells>& cells, int count) {
    for (int j = 0; j < count; ++j) {
      for (int dir = 0; dir < 6; ++dir) {
        const int n = HexStep(cells[j], dir);
        if (n >= 0) ArtilleryPlace[n] /= 10;
      }
    }
  };
  dampAround(s.CityCells[enemy], s.CityCount[enemy]);
  dampAround(s.FactoryCells[enemy], s.FactoryCount[enemy]);
}

void MiskelPlayer::BuildArtilleryAim(Game& game) {
  GameState& s = game.S;
  const int side = MySide, enemy = 1 - MySide;
  // Where enemy tanks and armoured cars (or, without them, any enemy units) can be hit from.
  ClearWork(s);
  if (TypeUnits[enemy][kTank] + TypeUnits[enemy][kArmouredCar] > 0) {
    ReachFromUnits(game, enemy, kArtillery, kTankReach,
                   [](const UnitRec& u) { return u.Type == kTank; });
    ReachFromUnits(game, enemy, kArtillery, kEnemyUnitReach,
                   [](const UnitRec& u) { return u.Type == kArmouredCar; });
  } else if (s.UnitCount[enemy] > 0) {
    ReachFromUnits(game, enemy, kArtillery, kEnemyUnitReach, [](const UnitRec&) { return true; });
  }
  for (int c = 0; c < kCells; ++c) ArtilleryAim[c] = RoundToLong(s.CellWork[c] + EnemyNear[c]);

  // Keep away from the own artillery: the map holds whole numbers, so each difference is
  // taken to the nearest.
  ClearWork(s);
  ReachFromUnits(game, side, kArtillery, kOwnArtilleryReach,
                 [](const UnitRec& u) { return u.Type == kArtillery; });
  for (int c = 0; c < kCells; ++c) {
    ArtilleryAim[c] = RoundToLong(ArtilleryAim[c] - s.CellWork[c] / 10.0);
  }

  // No cell within an enemy's reach: a tank hits hard at one and two cells and still at
  // three; any other enemy at one, a little at two.
  for (int c = 0; c < kCells; ++c) {
    for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
      const UnitRec& e = s.Units[enemy][i];
      const int d = HexDistance(c, e.Cell);
      int& aim = ArtilleryAim[c];
      if (e.Type == kTank) {
        if (d == 1) aim = 0;
        if (d == 2) aim = RoundToLong(aim / 5.0);
        if (d == 3) aim = RoundToLong(aim * 0.8);
      } else {
        if (d <= 1) aim = 0;
        if (d == 2) aim = RoundToLong(aim * 0.8);
      }
    }
  }
}

void MiskelPlayer::BuildUnitPull(Game& game) {
  GameState& s = game.S;
  const int enemy = 1 - MySide;
  for (int c = 0; c < kCells; ++c) UnitPull[c] = RoundToLong(EnemyNear[c]);

  ClearWork(s);
  ReachFromUnits(game, enemy, kArtillery, kTankPullReach,
                 [](const UnitRec& u) { return u.Type == kTank; });
  for (int c = 0; c < kCells; ++c) UnitPull[c] += static_cast<int>(s.CellWork[c]);

  // The move zone holds every cell any enemy unit can move to: the union of their move
  // areas, so that a cell where the enemy can come and that lies close to it pulls.
  ClearWork(s);
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    MarkMoveArea(game, e.Cell, e.Type);
  }
  std::array<int, kCells> moveZone{};
  for (int c = 0; c < kCells; ++c) moveZone[c] = s.CellWork[c] != 0 ? 1 : 0;

  for (int c = 0; c < kCells; ++c) {
    bool near = false;
    int artilleryNext = 0;
    for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
      const UnitRec& e = s.Units[enemy][i];
      const int d = HexDistance(c, e.Cell);
      if (d <= 2) near = true;
      if (e.Type == kArtillery && d == 1) ++artilleryNext;
    }
    UnitPull[c] += 10 * moveZone[c] * (near ? 1 : 0);
    UnitPull[c] += 10 * artilleryNext;
  }
}

void MiskelPlayer::BuildGoalPull(Game& game) {
  const GameState& s = game.S;
  const int enemy = 1 - MySide;
  const int enemyFactory = RedFactory - MySide;
  // No constant goes onto every cell: it would change no ranking.
  GoalPull = PlacePull;
  for (int c = 0; c < kCells; ++c) {
    for (int j = 0; j < s.FactoryCount[enemy]; ++j) {
      const int d = HexDistance(s.FactoryCells[enemy][j], c);
      if (s.Terrain[c] == enemyFactory) {
        GoalPull[c] += 20;
      } else if (d > 0) {
        GoalPull[c] += 5.0f / static_cast<float>(d);
      }
    }
  }
}

}  // namespace vorq
