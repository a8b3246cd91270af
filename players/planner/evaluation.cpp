#include "players/planner/evaluation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorq::planner {

namespace {

// A city or factory held: it pays 100 a turn to its owner and takes part in the war's end.
constexpr double kPlaceWorth = 500.0;
// Money counts for a little less than the units it could buy: an army on the board fights.
// A crowded army gains nothing by more units (they block each other's way), so there money
// counts in full.
constexpr double kFundsWorth = 0.8;
constexpr int kCrowdedArmy = 60;
// Infantry next to a place it can take is worth this much more; every further cell of the
// way takes a quarter off.
constexpr double kCaptureNear = 250.0;
constexpr double kCaptureFalloff = 0.75;
// Other units are drawn, a little, toward the enemy's places.
constexpr double kFrontNear = 60.0;
constexpr double kFrontFalloff = 0.85;
// The share of a unit's whole worth that destroying it is worth beyond the points taken.
constexpr double kKillShare = 0.3;

double UnitWorth(const GameState& s, const UnitRec& u) {
  return s.UnitTypes[u.Type].Price * std::clamp(u.Strength, 0, 10) / 10.0;
}

// Distance from cell to the nearest city or factory that side does not hold (only the
// enemy's when enemyOnly), or -1 when there is none.
int NearestPlace(const GameState& s, int side, int cell, bool enemyOnly) {
  int best = -1;
  for (int owner = 0; owner < 3; ++owner) {
    if (owner == side || (enemyOnly && owner == kNeutral)) continue;
    for (int j = 0; j < s.CityCount[owner]; ++j) {
      const int d = HexDistance(cell, s.CityCells[owner][j]);
      if (best < 0 || d < best) best = d;
    }
    for (int j = 0; j < s.FactoryCount[owner]; ++j) {
      const int d = HexDistance(cell, s.FactoryCells[owner][j]);
      if (best < 0 || d < best) best = d;
    }
  }
  return best;
}

double SideWorth(const GameState& s, int side) {
  double v = kPlaceWorth * (s.CityCount[side] + s.FactoryCount[side]);
  v += (s.UnitCount[side] >= kCrowdedArmy ? 1.0 : kFundsWorth) * s.Funds[side];
  for (int i = 1; i <= s.UnitCount[side]; ++i) {
    const UnitRec& u = s.Units[side][i];
    if (u.Strength <= 0) continue;
    v += UnitWorth(s, u);
    const bool infantry = u.Type == kInfantry;
    const int d = NearestPlace(s, side, u.Cell, !infantry);
    if (d < 0) continue;
    // A unit that cannot take the enemy city it stands on bars its own infantry from it.
    if (!infantry && d == 0 && IsCity(s.Terrain[u.Cell])) {
      v -= kFrontNear;
      continue;
    }
    const int steps = std::max(1, d) - 1;
    v += infantry ? kCaptureNear * std::pow(kCaptureFalloff, steps)
                  : kFrontNear * std::pow(kFrontFalloff, steps);
  }
  return v;
}

}  // namespace

double Standing(const GameState& s, int side) {
  const int enemy = 1 - side;
  if (s.CityCount[enemy] == 0) return kWarDecided;
  if (s.CityCount[side] == 0) return -kWarDecided;
  return SideWorth(s, side) - SideWorth(s, enemy);
}

ExpectedStrike Expect(const Strike& k, int strength) {
  ExpectedStrike e;
  for (int f = kLowestFactor; f <= kHighestFactor; ++f) {
    const double p = FactorWays(f) / 64.0;
    const int loss = std::min(strength, StrikeDamage(k, f));
    e.Loss += p * loss;
    if (loss >= strength) e.KillChance += p;
  }
  return e;
}

double AttackValue(const GameState& s, const UnitRec& attacker, int fromCell,
                   const UnitRec& defender, int distance) {
  const ExpectedStrike hit =
      Expect(StrikeOf(s, attacker, defender, defender.Cell), defender.Strength);
  const double defPrice = s.UnitTypes[defender.Type].Price;
  double value = hit.Loss * defPrice / 10.0 + hit.KillChance * kKillShare * defPrice;
  // Both strikes come from the strengths before the battle: a destroyed defender still answers.
  if (StrikesBackAt(s.UnitTypes[defender.Type], distance)) {
    const ExpectedStrike back =
        Expect(StrikeOf(s, defender, attacker, fromCell), attacker.Strength);
    const double attPrice = s.UnitTypes[attacker.Type].Price;
    value -= back.Loss * attPrice / 10.0 + back.KillChance * kKillShare * attPrice;
  }
  return value;
}

}  // namespace vorq::planner
