// The Miskel player's orders to its units: garrisons, the pairing of idle infantry with
// neutral places, and the move and fight of every unit.

#include <utility>
#include <vector>

#include "actions/action_interface.h"
#include "core/reach_from.h"
#include "players/miskel/miskel_player.h"

namespace vorq {

namespace {

constexpr int kFar = 299;  // distance of a pair that cannot be made
// The lists of pairs are bounded: the pairs of one round beyond the bound wait for the next
// round, and once the failed pairs fill their list the pairing ends.
constexpr size_t kPairListSize = 501;

bool Stopped(const GameState& s) {
  return s.StopRequested != kFalse;
}

}  // namespace

void MiskelPlayer::GuardCities(Game& game) {
  GameState& s = game.S;
  const int side = MySide, enemy = 1 - MySide;
  for (int j = 0; j < s.CityCount[side]; ++j) {
    const int c = s.CityCells[side][j];
    const int id = s.Occupant[c];
    // A garrison the enemy could reach stays where it is, and does not fight.
    if (id > 0 && SideOfId(id) == side && SideReach[enemy][c] > 0) {
      const int u = IndexOfId(id);
      if (MoveUnit(game, s.Units[side][u].Cell, u) == kAttackWait) EndAttackWait(game);
    }
    if (Stopped(s)) {
      HideWindow();
      return;
    }
  }
}

void MiskelPlayer::AssignInfantry(Game& game) {
  GameState& s = game.S;
  const int side = MySide;
  // The places: neutral cities first, then neutral factories, each in list order.
  std::vector<int> places;
  for (int j = 0; j < s.CityCount[kNeutral]; ++j) places.push_back(s.CityCells[kNeutral][j]);
  for (int j = 0; j < s.FactoryCount[kNeutral]; ++j) {
    places.push_back(s.FactoryCells[kNeutral][j]);
  }
  const int placeCount = static_cast<int>(places.size());
  const int units = s.UnitCount[side];
  int infantryLeft = TypeUnits[side][kInfantry];
  int placesLeft = placeCount;

  std::vector<char> failed(static_cast<size_t>((units + 1) * placeCount), 0);
  size_t failedCount = 0;
  std::vector<char> unitTaken(static_cast<size_t>(units + 1), 0);
  std::vector<char> placeTaken(static_cast<size_t>(placeCount), 0);
  auto failedAt = [&](int u, int p) -> char& {
    return failed[static_cast<size_t>(u * placeCount + p)];
  };

  while (infantryLeft > 0 && placesLeft > 0) {
    // The closest free pairs of an idle infantry unit and a place, units by index, places in
    // their order.
    int best = kFar;
    std::vector<std::pair<int, int>> pairs;
    for (int u = 1; u <= units; ++u) {
      const UnitRec& unit = s.Units[side][u];
      if (unit.Type != kInfantry || unit.Acted != 0 || unitTaken[static_cast<size_t>(u)]) continue;
      for (int p = 0; p < placeCount; ++p) {
        if (failedAt(u, p) || placeTaken[static_cast<size_t>(p)]) continue;
        const int d = HexDistance(unit.Cell, places[static_cast<size_t>(p)]);
        if (d >= kFar || d > best) continue;
        if (d < best) {
          best = d;
          pairs.clear();
        }
        if (pairs.size() < kPairListSize) pairs.emplace_back(u, p);
      }
    }
    if (pairs.empty()) return;

    for (auto [u, p] : pairs) {
      // Towards the place, over no more than six move points for every cell between.
      s.CellWork.fill(0);
      ReachFrom(game, places[static_cast<size_t>(p)], kInfantry, best * 6 + 1);
      s.CellScore = s.CellWork;
      const int cell = BestMoveCell(game, u);
      if (s.CellScore[cell] > 0) {
        // A unit that already moved for an equally close place is refused, yet counted.
        if (MoveUnit(game, cell, u) == kAttackWait) EndAttackWait(game);
        --infantryLeft;
        --placesLeft;
        if (infantryLeft == 0 || placesLeft == 0) return;
        unitTaken[static_cast<size_t>(u)] = 1;
        placeTaken[static_cast<size_t>(p)] = 1;
      } else {
        if (failedCount >= kPairListSize) return;
        failedAt(u, p) = 1;
        ++failedCount;
      }
    }
  }
}

void MiskelPlayer::MoveAndFight(Game& game, int type, int index) {
  GameState& s = game.S;
  const int side = MySide, enemy = 1 - MySide;
  const int ownFactory = BlueFactory + side;
  auto scoreUnitPull = [&] {
    for (int c = 0; c < kCells; ++c) {
      s.CellScore[c] = s.Terrain[c] == ownFactory ? 0.0f : UnitPull[c] + GoalPull[c];
    }
  };

  if (type == kArtillery) {
    BuildArtilleryAim(game);
    BuildArtilleryPlace(game);
    if (Stopped(s)) return;
    for (int c = 0; c < kCells; ++c) {
      s.CellScore[c] = s.Terrain[c] == ownFactory ? 0.0f : ArtilleryPlace[c] / 5 + ArtilleryAim[c];
    }
    ShowPanel(game, 1);
    if (MoveUnit(game, BestMoveCell(game, index), index) == kAttackWait) {
      ChooseVictim(game, kArtillery, index);
    }
    return;
  }

  BuildUnitPull(game);
  BuildGoalPull(game);
  if (type == kInfantry) {
    if (Stopped(s)) return;
  } else {
    for (int c = 0; c < kCells; ++c) s.CellScore[c] = static_cast<float>(SideReach[enemy][c]);
    ShowPanel(game, 1);
  }
  scoreUnitPull();
  ShowPanel(game, 0);
  const int target = BestMoveCell(game, index);
  const int ground = s.Terrain[target];
  if (MoveUnit(game, target, index) == kAttackWait) ChooseVictim(game, kInfantry, index);
  // Infantry that took an enemy city or factory changed who can reach what and which places
  // pull. The capture happens inside the move, so the place is compared with what it was.
  const int now = s.Terrain[target];
  const bool wasEnemys = ground == RedCity - side || ground == RedFactory - side;
  const bool isOurs = now == BlueCity + side || now == BlueFactory + side;
  if (type == kInfantry && wasEnemys && isOurs) {
    BuildSideReach(game);
    BuildPlacePull(game);
  }
}

}  // namespace vorq
