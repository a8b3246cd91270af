#pragma once

// How the operations staff weighs a position and an exchange of fire.

#include "core/game_state.h"
#include "rules/combat.h"

namespace vorq::planner {

// What a won (or lost) war is worth: more than any position short of it.
inline constexpr double kWarDecided = 100000.0;

// How well side stands: the worth of its units (price by remaining strength), of the cities
// and factories it holds and of its money, and how close its infantry stands to the places
// it can take, less the same for the enemy. A war already decided outweighs everything.
double Standing(const GameState& s, int side);

// The strength points a strike takes off a unit of the given strength, on average over the
// 64 equally likely draws, and the chance that it leaves nothing.
struct ExpectedStrike {
  double Loss = 0;
  double KillChance = 0;
};
ExpectedStrike Expect(const Strike& k, int strength);

// What an attack of attacker, standing on fromCell, on the enemy defender at the given
// distance gains on average: the worth of the strength it takes and a share of the worth of a
// unit destroyed, less the worth of the strength the answer costs (when the defender can
// answer at that distance).
double AttackValue(const GameState& s, const UnitRec& attacker, int fromCell,
                   const UnitRec& defender, int distance);

}  // namespace vorq::planner
