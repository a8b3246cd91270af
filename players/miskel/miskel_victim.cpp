// Which enemy the Miskel player attacks: every enemy gets a score by its type, its strength
// and the attacker's; the best target in range is hit unless its score is exactly 0.

#include "actions/action_interface.h"
#include "players/miskel/miskel_player.h"

namespace vorq {

namespace {

int Cover(const GameState& s, int type, int cell) {
  return s.UnitTypes[type].TerrainEffect[s.Terrain[cell]];
}

}  // namespace

float VictimScore(const GameState& s, int kind, int ownStrength, int attackerCell,
                  const UnitRec& victim) {
  const int v = victim.Strength;
  const bool artillery = kind == kArtillery;
  switch (victim.Type) {
    case kInfantry:
      if (artillery) return static_cast<float>(v);
      // Worth it when not much weaker, or when the infantry has less cover than the attacker.
      if (ownStrength + 2 >= v ||
          Cover(s, kInfantry, victim.Cell) < Cover(s, kInfantry, attackerCell)) {
        return static_cast<float>(25 - v);
      }
      return 0;
    case kTank: {
      if (!artillery) return ownStrength >= v + 6 ? static_cast<float>(10 - v) : 0.0f;
      // Artillery shells a tank from afar; at two cells only a weak one, since the tank
      // answers (the score turns negative for strong tanks, which does not stop the attack).
      const int d = HexDistance(attackerCell, victim.Cell);
      if (d >= 3) return static_cast<float>(10 * v);
      if (d == 2) return static_cast<float>(50 - 10 * v);
      return 0;
    }
    case kArmouredCar:
      if (artillery) return static_cast<float>(5 * v);
      return ownStrength >= v + 1 ? static_cast<float>(20 - v) : 0.0f;
    case kAssaultTroops:
    case kHelicopter:
    case kAntiAircraft:
      return static_cast<float>(artillery ? 3 * v : 20 - v);
    case kArtillery:
      if (!artillery) return static_cast<float>(v + 30);
      if (ownStrength >= v + 5) return static_cast<float>(20 - 2 * v);
      if (Cover(s, kArtillery, attackerCell) >= Cover(s, kArtillery, victim.Cell) &&
          ownStrength >= v) {
        return static_cast<float>(10 - v);
      }
      return 0;
    default:
      return 0;
  }
}

void MiskelPlayer::ChooseVictim(Game& game, int kind, int index) {
  GameState& s = game.S;
  const int side = MySide, enemy = 1 - MySide;
  const UnitRec& own = s.Units[side][index % 100];
  // Waiting to attack, the unit stands where its picture went (PendingCell); its record
  // keeps the old cell until the attack commits the move.
  const int from = AttackWaiting(s) ? s.PendingCell : own.Cell;
  s.CellScore.fill(0);
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Cell < 0 || e.Cell >= kCells) continue;
    s.CellScore[e.Cell] = VictimScore(s, kind, own.Strength, from, e);
  }
  const int v = BestTarget(game, index);
  if (v <= 0 || s.CellScore[s.Units[enemy][v].Cell] == 0) {
    EndAttackWait(game);
    return;
  }
  AttackUnit(game, v);
  if (s.Units[enemy][v].Strength <= 0) {
    BuildSideReach(game);
    BuildPlacePull(game);
    BuildEnemyNear(game);
  }
}

}  // namespace vorq
