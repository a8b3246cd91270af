// Whether a unit that waits to attack after its move attacks, and whom. Each type has its
// own decision; most look at the top-ranked target first and then attack it, hold fire, or
// choose among all targets with one of six pick rules. Damage is estimated with a simple
// formula; the real battle is fought by the combat rules.

#include <optional>
#include <vector>

#include "actions/action_interface.h"
#include "core/text_file.h"
#include "players/dravel/board_terms.h"
#include "players/dravel/dravel_player.h"

namespace vorq {

using dravel::Ground;

namespace {

// What attacker a would do to defender d, in points of strength.
float ExpectedDamage(const GameState& s, const UnitRec& a, const UnitRec& d) {
  const float attack = static_cast<float>(s.UnitTypes[a.Type].Attack[d.Type]);
  return (attack + static_cast<float>(a.Experience) * 0.5f) * static_cast<float>(a.Strength) /
         100.0f;
}

// The enemy indexes of the ranked target list in CellWork, up to its first empty cell (and,
// when told, up to the first cell held by an own unit).
std::vector<int> RankedEnemies(const GameState& s, int side, bool stopAtOwn) {
  std::vector<int> out;
  for (int k = 0; k < kCells; ++k) {
    const int cell = static_cast<int>(s.CellWork[k]);
    if (cell < 0 || cell >= kCells) break;
    const int id = s.Occupant[cell];
    if (id == 0) break;
    if (stopAtOwn && SideOfId(id) == side) break;
    out.push_back(IndexOfId(id));
  }
  return out;
}

int Holdings(const GameState& s, int side) {
  return s.CityCount[side] + s.FactoryCount[side];
}

// Our estimate on a target, an estimate above its strength (plus slack) counting as its
// strength plus 3.
float CappedDamage(const GameState& s, const UnitRec& unit, const UnitRec& foe, int slack) {
  const float d = ExpectedDamage(s, unit, foe);
  return d > foe.Strength + slack ? static_cast<float>(foe.Strength + 3) : d;
}

// The candidate of the ranked list in CellWork with the largest value above best; a later
// candidate wins only with a strictly larger value, and one valued nullopt is left out.
template <typename Value>
int BestCandidate(const GameState& s, int side, bool stopAtOwn, double& best, Value value) {
  int pick = 0;
  for (int e : RankedEnemies(s, side, stopAtOwn)) {
    const std::optional<double> v = value(s.Units[1 - side][e]);
    if (v && *v > best) {
      best = *v;
      pick = e;
    }
  }
  return pick;
}

}  // namespace

void DravelPlayer::ChooseAttack(Game& game, int t, int u) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int enemy = 1 - MySide;
  const UnitRec& unit = s.Units[MySide][u];
  auto pickOrHold = [&](int e) {
    if (e != 0) {
      AttackUnit(game, e);
    } else {
      EndAttackWait(game);
    }
  };

  const int q = BestTarget(game, u);
  if (q == 0) {
    EndAttackWait(game);
    return;
  }
  const UnitRec& target = s.Units[enemy][q];
  const bool targetOnKey = g.Key(target.Cell);
  const bool destinationKey = g.Key(Destination);
  const double enemyHold = Holdings(s, enemy), ownHold = Holdings(s, MySide);

  switch (t) {
    case kInfantry:
    case kArmouredCar: {
      const int k = t == kInfantry ? 2 : 3;
      const int c = RoundToLong(ExpectedDamage(s, target, unit));
      const int b = RoundToLong(ExpectedDamage(s, unit, target));
      if (destinationKey) {
        // On a city or factory the unit keeps it rather than trade blows.
        if (c > b / 3.0) {
          EndAttackWait(game);
        } else {
          AttackUnit(game, q);
        }
      } else if (targetOnKey && (c / static_cast<double>(k) <= b || enemyHold < ownHold / 3)) {
        AttackUnit(game, q);
      } else {
        pickOrHold(PickNetDamage(game, u));
      }
      return;
    }
    case kTank:
    case kAssaultTroops: {
      const int weak = t == kTank ? 4 : 7;
      if (targetOnKey) {
        AttackUnit(game, q);
      } else if (destinationKey) {
        pickOrHold(PickHalfRisk(game, u));
      } else if (target.Type == kHelicopter || unit.Strength < weak) {
        // The helicopter test looks at the top-ranked target: against a helicopter, or when
        // weak, the exchange must pay.
        pickOrHold(PickNetValue(game, u));
      } else {
        pickOrHold(PickValueNear(game, u));
      }
      return;
    }
    case kHelicopter:
      if (targetOnKey) {
        AttackUnit(game, q);
      } else if (destinationKey) {
        pickOrHold(PickHalfRisk(game, u));
      } else {
        pickOrHold(PickValueNear(game, u));
      }
      return;
    case kAntiAircraft: {
      const int ground = s.Terrain[target.Cell];
      if (ground == NeutralCity || g.EnemyCity(target.Cell)) {
        AttackUnit(game, q);
        return;
      }
      int pick = 0;
      if (TypeCount[enemy][kHelicopter] >= 1) {
        for (int e : RankedEnemies(s, MySide, false)) {
          if (s.Units[enemy][e].Type == kHelicopter) pick = e;
        }
      }
      if (pick == 0) pick = PickSafeValue(game, u);
      pickOrHold(pick);
      return;
    }
    default:
      pickOrHold(PickSafeValue(game, u));
      return;
  }
}

bool DravelPlayer::CanFireBack(const Game& game, const UnitRec& foe) {
  ZoneWork.fill(0);
  MarkAttackZone(game, foe);
  return ZoneWork[Destination] != 0;
}

int DravelPlayer::PickStrongest(Game& game, int u) {
  const GameState& s = game.S;
  if (BestTarget(game, u) == 0) return 0;
  const UnitRec& unit = s.Units[MySide][u];
  double top = 0;
  return BestCandidate(s, MySide, false, top, [&](const UnitRec& foe) -> std::optional<double> {
    return ExpectedDamage(s, unit, foe);
  });
}

int DravelPlayer::PickSafeValue(Game& game, int u) {
  const GameState& s = game.S;
  if (BestTarget(game, u) == 0) return 0;
  const UnitRec& unit = s.Units[MySide][u];
  double top = 0;
  return BestCandidate(s, MySide, false, top, [&](const UnitRec& foe) -> std::optional<double> {
    if (CanFireBack(game, foe)) return std::nullopt;  // only targets that cannot answer
    return static_cast<double>(CappedDamage(s, unit, foe, 2)) * s.UnitTypes[foe.Type].Price;
  });
}

int DravelPlayer::PickNetDamage(Game& game, int u) {
  const GameState& s = game.S;
  if (BestTarget(game, u) == 0) return 0;
  const UnitRec& unit = s.Units[MySide][u];
  double top = 0;
  return BestCandidate(s, MySide, false, top, [&](const UnitRec& foe) -> std::optional<double> {
    const double d = CappedDamage(s, unit, foe, 0);
    return d - (CanFireBack(game, foe) ? RoundToLong(ExpectedDamage(s, foe, unit)) : 0);
  });
}

int DravelPlayer::PickNetValue(Game& game, int u) {
  const GameState& s = game.S;
  // Far ahead in places, the general trades freely.
  if (Holdings(s, 1 - MySide) < Holdings(s, MySide) / 2.0) return PickValueNear(game, u);
  if (BestTarget(game, u) == 0) return 0;
  const UnitRec& unit = s.Units[MySide][u];
  const double ownPrice = s.UnitTypes[unit.Type].Price;
  double top = 0;
  return BestCandidate(s, MySide, false, top, [&](const UnitRec& foe) -> std::optional<double> {
    const double d = CappedDamage(s, unit, foe, 0);
    const int answer = CanFireBack(game, foe) ? RoundToLong(ExpectedDamage(s, foe, unit)) : 0;
    return d * s.UnitTypes[foe.Type].Price - answer * ownPrice;
  });
}

int DravelPlayer::PickHalfRisk(Game& game, int u) {
  const GameState& s = game.S;
  if (Holdings(s, 1 - MySide) < Holdings(s, MySide) / 3.0) return PickStrongest(game, u);
  if (BestTarget(game, u) == 0) return 0;
  const UnitRec& unit = s.Units[MySide][u];
  double top = 0;
  return BestCandidate(s, MySide, false, top, [&](const UnitRec& foe) -> std::optional<double> {
    const double d = CappedDamage(s, unit, foe, 0);
    const int answer = CanFireBack(game, foe) ? RoundToLong(ExpectedDamage(s, foe, unit)) : 0;
    return RoundToLong(d - answer / 2.0);
  });
}

int DravelPlayer::PickValueNear(Game& game, int u) {
  const GameState& s = game.S;
  const UnitRec& unit = s.Units[MySide][u];
  const UnitTypeRec& type = s.UnitTypes[unit.Type];
  auto value = [&](const UnitRec& foe) -> std::optional<double> {
    float tenth =
        (static_cast<float>(type.Attack[foe.Type]) + static_cast<float>(unit.Experience) * 0.5f) *
        static_cast<float>(unit.Strength) / 1000.0f;
    if (tenth > foe.Strength) tenth = static_cast<float>(foe.Strength + 3);
    return static_cast<double>(tenth) * s.UnitTypes[foe.Type].Price;
  };
  // First the enemies next to the destination, then all in range with the best value so far
  // carried over; a neighbour wins once it has any value at all.
  double top = 0;
  int nearBest = 0;
  if (BestTargetFrom(game, Destination, kInfantry) != -1) {
    nearBest = BestCandidate(s, MySide, true, top, value);
  }
  int rangeBest = 0;
  if (BestTarget(game, u) != 0) rangeBest = BestCandidate(s, MySide, false, top, value);
  return nearBest != 0 ? nearBest : rangeBest;
}

}  // namespace vorq
