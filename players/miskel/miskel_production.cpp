// What the Miskel player builds: infantry for the neutral cities and to escort the artillery,
// mobile artillery with the money that is left, factories nearest the enemy first.

#include <algorithm>
#include <cmath>
#include <vector>

#include "actions/action_interface.h"
#include "players/miskel/miskel_player.h"

namespace vorq {

void MiskelPlayer::OrderUnits(Game& game) {
  GameState& s = game.S;
  const int side = MySide;
  const int factories = s.FactoryCount[side];
  const int infantry = TypeUnits[side][kInfantry];

  // One infantry for every neutral city not yet matched by one...
  int wantInfantry = 0;
  if (infantry < s.CityCount[kNeutral]) wantInfantry = s.CityCount[kNeutral] - infantry;
  // ...and at least one for every three points of artillery strength.
  const double artilleryThird = TypeStrength[side][kArtillery] / 3.0;
  if (infantry + wantInfantry < artilleryThird) {
    wantInfantry = static_cast<int>(std::floor(artilleryThird)) - (infantry + wantInfantry);
  }

  // As many artillery as the funds allow with infantry at the other factories. No more
  // artillery than factories is ever asked for, which also ends the count for any prices.
  int wantArtillery = 0;
  if (wantInfantry < factories) {
    const long long infantryPrice = s.UnitTypes[kInfantry].Price;
    const long long artilleryPrice = s.UnitTypes[kArtillery].Price;
    int k = 0;
    while (k <= factories && infantryPrice * (factories - k) + artilleryPrice * k < s.Funds[side]) {
      ++k;
    }
    wantArtillery = std::max(0, k - 1);
  }

  // The factories nearest the enemy build first.
  std::vector<int> order(s.FactoryCells[side].begin(), s.FactoryCells[side].begin() + factories);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return EnemyNear[a] > EnemyNear[b]; });
  // The wishes count down even when a factory refuses.
  for (int factory : order) {
    if (wantInfantry > 0) {
      Produce(game, factory, kInfantry);
      --wantInfantry;
    } else if (wantArtillery <= 0) {
      Produce(game, factory, kInfantry);
    } else {
      Produce(game, factory, kArtillery);
      --wantArtillery;
    }
  }
}

}  // namespace vorq
