#include "rules/forecast.h"

#include <algorithm>

#include "rules/combat.h"

namespace vorq {

namespace {

constexpr int kDraws = 64;  // three draws of four values

// The losses of a unit of strength `strength` struck by k: the damage of every factor,
// weighted by how many draws give it, never more than the unit has.
LossForecast LossesFrom(const Strike& k, int strength) {
  LossForecast f;
  const int most = std::clamp(strength, 0, 10);
  std::array<int, 11> ways{};
  for (int factor = kLowestFactor; factor <= kHighestFactor; ++factor) {
    const int lost = std::min(StrikeDamage(k, factor), most);
    ways[static_cast<size_t>(lost)] += FactorWays(factor);
  }
  f.Lowest = -1;
  for (int n = 0; n <= 10; ++n) {
    const int w = ways[static_cast<size_t>(n)];
    f.Chance[static_cast<size_t>(n)] = static_cast<double>(w) / kDraws;
    if (w == 0) continue;
    if (f.Lowest < 0) f.Lowest = n;
    f.Highest = n;
    // The walk goes upwards and only a larger count wins, so ties keep the smaller loss.
    if (w > ways[static_cast<size_t>(f.MostLikely)]) f.MostLikely = n;
  }
  return f;
}

LossForecast NoLoss() {
  LossForecast f;
  f.Chance[0] = 1.0;
  return f;
}

}  // namespace

BattleForecast ForecastBattle(const GameState& s, int attackerSide, int attackerIndex,
                              int attackerCell, int defenderIndex, int distance) {
  const int defenderSide = 1 - attackerSide;
  const UnitRec& a = s.Units[attackerSide][attackerIndex];
  const UnitRec& d = s.Units[defenderSide][defenderIndex];
  BattleForecast out;
  // Both strikes come from the strengths before the battle, as the battle draws them.
  out.Defender = LossesFrom(StrikeOf(s, a, d, d.Cell), d.Strength);
  out.StrikesBack = StrikesBackAt(s.UnitTypes[d.Type], distance);
  out.Attacker =
      out.StrikesBack ? LossesFrom(StrikeOf(s, d, a, attackerCell), a.Strength) : NoLoss();
  return out;
}

HoverForecast ForecastOnHover(const GameState& s, int hoveredId, RingTable& rings) {
  HoverForecast h;
  const int side = s.CurrentSide, enemy = 1 - side;
  const int index = IndexOfId(hoveredId);
  if (s.IsComputer(side) || hoveredId <= 0 || SideOfId(hoveredId) != enemy || index < 1 ||
      index > s.UnitCount[enemy])
    return h;
  const UnitRec& target = s.Units[enemy][index];
  const int selected = SelectedIndex(s);
  if (target.Strength <= 0 || selected < 1 || selected > s.UnitCount[side]) return h;
  const UnitRec& own = s.Units[side][selected];
  const UnitTypeRec& t = s.UnitTypes[own.Type];

  if (AttackWaiting(s)) {
    // The targeting marked the targets with their distance.
    if (target.Acted != 0) {
      h.What = HoverForecast::Kind::Attack;
      h.Battle = ForecastBattle(s, side, selected, s.PendingCell, index, target.Acted);
    } else {
      h.What = HoverForecast::Kind::OutOfReach;
    }
    return h;
  }

  h.BeforeMoving = true;
  if (rings.Rings(s.PendingCell, t.MinRange, t.MaxRange).test(static_cast<size_t>(target.Cell))) {
    h.What = HoverForecast::Kind::Attack;
    h.Battle = ForecastBattle(s, side, selected, s.PendingCell, index,
                              HexDistance(s.PendingCell, target.Cell));
    return h;
  }
  h.What = HoverForecast::Kind::OutOfReach;
  const int ownId = UnitId(side, selected);
  for (int c = 0; c < kCells && !h.ReachableByMoving; ++c) {
    if (s.MoveArea[c] == 0 || (s.Occupant[c] != 0 && s.Occupant[c] != ownId)) continue;
    h.ReachableByMoving =
        rings.Rings(c, t.MinRange, t.MaxRange).test(static_cast<size_t>(target.Cell));
  }
  return h;
}

}  // namespace vorq
