// The orders of one unit: every cell of the board is scored by the rule of the unit's type,
// the action interface moves the unit to the best reachable cell, and a unit that can then
// attack decides whether and whom it attacks. This file holds the common frame and the
// rules of the ground troops (infantry, tanks, armoured cars, assault troops); the fire
// support types are in unit_orders_fire_support.cpp.

#include <string>

#include "actions/action_interface.h"
#include "players/dravel/board_terms.h"
#include "players/dravel/dravel_player.h"

namespace vorq {

using dravel::Ground;

namespace {

// The mark as the debug line shows it: " 0", " 1", or the stored fraction.
std::string MarkText(float mark) {
  // Whole values print as plain integers, so a mark of 1 reads "1".
  if (mark == static_cast<float>(static_cast<int>(mark)))
    return std::to_string(static_cast<int>(mark));
  // Other values come from std::to_string with six decimals, and the trailing zeros are cut: 0.25
  // gives "0.250000" and then "0.25".
  std::string text = std::to_string(mark);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

// MapPressure sets pressure 2 on the first ring around a pressing enemy and 1 on the second, so
// the floor for a pressed cell is 88 or 44.
constexpr double kPressureStep = 44;  // half the approach limit: the pull of a pressed cell

}  // namespace

// The type's rule fills CellScore, the score is shown, and then the unit moves and may attack; an
// unknown type returns before anything is shown or moved.
void DravelPlayer::OrderUnit(Game& game, int t, int u) {
  GameState& s = game.S;
  UnitRec& unit = s.Units[MySide][u];
  bool stays = false;
  switch (t) {
    case kInfantry:
      ScoreInfantry(game, unit);
      break;
    case kTank:
      ScoreTank(game, unit);
      break;
    case kArmouredCar:
      ScoreArmouredCar(game, unit);
      break;
    case kAssaultTroops:
      ScoreAssaultTroops(game, unit);
      break;
    case kHelicopter:
      ScoreHelicopter(game, unit);
      break;
    case kAntiAircraft:
      ScoreAntiAircraft(game, unit);
      break;
    case kArtillery:
      // When ScoreArtillery returns true, BestMoveCell is skipped and the move goes to whatever
      // Destination already holds.
      stays = ScoreArtillery(game, u, unit);
      break;
    default:
      return;
  }
  std::string task = s.UnitTypes[t].Name;
  if (s.DebugVisible) {
    task += " " + MarkText(unit.Mark);
    if (unit.Feint != 0) task += "陽動";
  }
  m_view->SetTask(task);
  DrawScoreView(game);
  // A stop raised while scoring or drawing leaves this unit unmoved; the turn loop sees the same
  // flag afterwards.
  if (Stopped(game)) return;
  if (!stays) Destination = BestMoveCell(game, u);
  // The choice of target is made only after a move that ends with kAttackWait.
  if (MoveUnit(game, Destination, u) != kAttackWait) return;
  ChooseAttack(game, t, u);
}

// The caller must clear ZoneWork first, because any cell already nonzero there counts as a ring
// cell. The rings of enemy artillery stronger than 3 are left in ZoneWork afterwards.
std::array<float, kCells> DravelPlayer::ArtilleryBonus(Game& game, float ring, float centre) {
  const GameState& s = game.S;
  const int enemy = 1 - MySide;
  std::array<float, kCells> bonus{};
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Type == kArtillery && e.Strength > 3) MarkDistances(game, e.Cell, 1);
  }
  for (int x = 0; x < kCells; ++x) bonus[x] = ZoneWork[x] > 0 ? ring : 0;
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Type == kArtillery && e.Strength > 3 && e.Cell >= 0 && e.Cell < kCells) {
      // The gun's own cell overrides its ring value, so for a tank the gun scores 60 and the cells
      // around it 50.
      bonus[e.Cell] = centre;
    }
  }
  return bonus;
}

void DravelPlayer::ScoreInfantry(Game& game, UnitRec& unit) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int here = unit.Cell, S = unit.Strength;
  const int enemy = 1 - MySide;
  const auto& te = s.UnitTypes[kInfantry].TerrainEffect;
  s.CellScore.fill(1);
  // Pressure is recomputed from the current positions, so moves made earlier this turn count.
  MapPressure(game);
  // A city holder under threat drops its role and guards the city; a feint runs no further
  // once enemy ground units are close.
  if (g.OwnCity(here) && ThreatFlags[here] != 0) unit.Mark = 0;
  if (ThreatFlags[here] & 1) unit.Feint = 0;
  // Bit 1 of ThreatFlags marks cells within four rings of a living enemy unit that is not a
  // helicopter.
  const float M = unit.Mark, Fe = unit.Feint;
  // Neutral cities and neutral factories both count here.
  const bool neutralLeft = s.CityCount[kNeutral] + s.FactoryCount[kNeutral] != 0;
  const float tpHere = TargetPull[here];

  for (int x = 0; x < kCells; ++x) {
    const float A0 = Attraction[MySide][x], A1 = Attraction[enemy][x];
    const float A2 = Attraction[kNeutral][x], TP = TargetPull[x];
    const int P = Pressure[x], CR = CaptureReach[x], F = ThreatFlags[x];
    const double TE = te[s.Terrain[x]];
    float v;
    double score;
    // There are three rules: a marked unit once no neutral place is left, a marked unit while some
    // remain, and an unmarked unit.
    if (M != 0 && !neutralLeft) {
      v = A2 + A1 + A0 / 2;
      if (g.OwnFactory(x) && g.FreeOrOwn(x)) v = 0;
      // The terrain effect over 1000 only breaks ties between cells in enemy reach; for example,
      // an effect of 20 adds 0.02.
      if (F & 1) v += TE / 1000;
      if (g.OwnCity(x)) {
        if (CR > 0 && x == here) {
          if (P == 0 || S < 8) v -= 50;
        } else {
          v += A0 / 2;
        }
      }
      // Every cell gains 15 except an own city in capture reach when the unit is weaker than 5, so
      // that city falls 65 below the rest.
      if (g.OwnCity(x) && CR > 0 && S < 5) {
        v -= 50;
      } else {
        v += 15;
      }
      if (g.FreeEnemyCity(x)) v += 20;
      // TargetPull is the approach value over 100. Weighting it by 100 lets the pull toward the
      // enemy's main target outweigh most attraction for a feint.
      score = Fe == 1 ? v + 100.0 * TP : v + TP;
    } else if (M != 0) {
      v = A2;
      if (F & 1) v += TE / 1000;
      if (x != here && g.OwnFactory(x) && g.FreeOrOwn(x)) v = 0;
      if (g.OwnCity(x)) {
        if (CR > 0 && x == here) {
          v -= 20;
        } else {
          v += 15;
        }
      }
      if (g.FreeEnemyCity(x)) v += 20;
      // Each level of pressure costs 2. The pull is weighted by 100 unless the unit is no feint
      // and its own cell already has some pull.
      score = (Fe != 1 && tpHere != 0) ? v + TP - 2.0 * P : v + 100.0 * TP - 2.0 * P;
    } else {
      v = 1.2 * A2 + A1 + 1.2 * A0;
      // Close ranks next to enemy ground units that press on own units.
      if (P > 0 && kPressureStep * P > v) v = kPressureStep * P - 2.0 * TP;
      if (g.OwnFactory(x) && g.FreeOrOwn(x)) v = 0;
      // Staying on a reachable own city costs 45 unless the cell is pressed and the unit has
      // strength 8 or more.
      if (g.OwnCity(x) && CR > 0 && x == here && (P == 0 || S < 8)) v -= 45;
      if (g.OwnCity(x) && CR > 0 && S < 5) {
        v -= 50;
      } else {
        v += 15;
      }
      if (g.FreeEnemyCity(x)) v += 20;
      if (F & 1) v += TE / 1000;
      score = Fe == 1 ? v + 100.0 * TP : v + TP;
    }
    s.CellScore[x] = static_cast<float>(score);
  }
}

void DravelPlayer::ScoreTank(Game& game, UnitRec& unit) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int here = unit.Cell;
  const int enemy = 1 - MySide;
  const auto& te = s.UnitTypes[kTank].TerrainEffect;
  // A worn tank takes the careful role for good.
  if (unit.Strength < 6) unit.Mark = 1;
  s.CellWork.fill(0);
  MapPressure(game);
  // The feint is dropped when the tank stands on pressure or when the enemy lists fewer than 8
  // units.
  if (Pressure[here] != 0 || s.UnitCount[enemy] < 8) unit.Feint = 0;
  s.CellScore.fill(1);
  // MapPressure leaves its rings in ZoneWork; clearing them keeps the bonus to the artillery rings
  // alone.
  ZoneWork.fill(0);
  const auto B = ArtilleryBonus(game, 50, 60);
  const float M = unit.Mark, Fe = unit.Feint;
  const float tpHere = TargetPull[here];
  const float L = static_cast<float>(ApproachLimit);

  for (int x = 0; x < kCells; ++x) {
    const float A0 = Attraction[MySide][x], A1 = Attraction[enemy][x];
    const float A2 = Attraction[kNeutral][x], TP = TargetPull[x];
    const int P = Pressure[x], CR = CaptureReach[x], F = ThreatFlags[x];
    // A feint counts own attraction at 90 percent.
    float v = A2 + A1 + A0 * (1 - 0.1 * Fe) + B[x];
    if (M != 0 && P > 0 && kPressureStep * P > v) v = kPressureStep * P - 2.0 * TP;
    if (g.Capturable(x)) {
      // Hold a place no capturing infantry can reach; leave a reachable free one to them.
      if (g.EnemyHeld(x) || CR < 1) {
        // With the ApproachLimit of 88 set at load, a tank on such a place scores 138 there and
        // stays; other such places keep their value.
        if (x == here) v = L + 50;
      } else {
        v = -1;
      }
    }
    // Own factories score -1, which keeps the units built at the end of the turn from finding them
    // occupied.
    if (g.OwnFactory(x)) v = -1;
    if (F & 1) v += te[s.Terrain[x]] / 1000.0;
    if (v == 0 && TP == 0) v = A2;
    const double score =
        (Fe == 1 && tpHere != 0 && v >= 0) ? v / 2.0 + 100.0 * TP : static_cast<double>(v) + TP;
    s.CellScore[x] = static_cast<float>(score);
  }
}

void DravelPlayer::ScoreArmouredCar(Game& game, UnitRec& unit) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int here = unit.Cell;
  const int enemy = 1 - MySide;
  const auto& te = s.UnitTypes[kArmouredCar].TerrainEffect;
  MapPressure(game);
  if (Pressure[here] != 0) unit.Feint = 0;
  s.CellScore.fill(1);
  ZoneWork.fill(0);
  const auto B2 = ArtilleryBonus(game, 10, 10);
  const float M = unit.Mark, Fe = unit.Feint;
  const float tpHere = TargetPull[here];
  const float L = static_cast<float>(ApproachLimit);
  const bool neutralCitiesLeft = s.CityCount[kNeutral] >= 1;

  for (int x = 0; x < kCells; ++x) {
    const float A0 = Attraction[MySide][x], A1 = Attraction[enemy][x];
    const float A2 = Attraction[kNeutral][x], TP = TargetPull[x];
    const int P = Pressure[x], CR = CaptureReach[x], F = ThreatFlags[x];
    float v;
    // Mark 0 is the fighting car; any other mark is the scout.
    if (M == 0) {
      v = A1 + A0 * (1 - 0.1 * Fe) + B2[x];
      if (kPressureStep * P > v && P != 0) v = kPressureStep * P - 2.0 * TP;
      if (g.Capturable(x) && g.FreeOrOwn(x) && CR > 0) v = -1;
      if (g.OwnFactory(x)) v = -1;
      if (F & 1) v += te[s.Terrain[x]] / 1000.0;
      // A cell with neither value nor pull keeps a faint neutral pull of A2 over 50.
      if (v == 0 && TP == 0) v = A2 / 50.0;
    } else {
      // The scout: neutral places while there are any, then the enemy's.
      v = neutralCitiesLeft ? A2 : A1 + B2[x];
      if (A0 > L) v += A0;
      if (g.Capturable(x) && g.FreeOrOwn(x) && CR > 0) v = -1;
      if (g.OwnFactory(x)) v = -1;
      // Scouts weigh terrain far more than the fighters' thousandth: an effect of 30 adds 1.
      if (F & 1) v += te[s.Terrain[x]] / 30.0;
    }
    const double score =
        (Fe == 1 && tpHere != 0 && v >= 0) ? v + 100.0 * TP : static_cast<double>(v) + TP;
    s.CellScore[x] = static_cast<float>(score);
  }
}

void DravelPlayer::ScoreAssaultTroops(Game& game, UnitRec& unit) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int here = unit.Cell;
  const int enemy = 1 - MySide;
  const auto& te = s.UnitTypes[kAssaultTroops].TerrainEffect;
  s.CellScore.fill(1);
  ZoneWork.fill(0);
  // The bonus is read before MapPressure, which clears ZoneWork itself.
  const auto B3 = ArtilleryBonus(game, 50, 50);
  MapPressure(game);
  if (Pressure[here] != 0) unit.Feint = 0;
  const float M = unit.Mark, Fe = unit.Feint;
  const float tpHere = TargetPull[here];

  for (int x = 0; x < kCells; ++x) {
    const float A0 = Attraction[MySide][x], A1 = Attraction[enemy][x];
    const float A2 = Attraction[kNeutral][x], TP = TargetPull[x];
    const int P = Pressure[x], CR = CaptureReach[x], F = ThreatFlags[x];
    float v = A2 + A1 + A0 * (1 - 0.1 * Fe) + B3[x];
    if (M != 0 && P > 0 && kPressureStep * P > v) v = kPressureStep * P - 2.0 * TP;
    if (g.Capturable(x)) {
      if (g.EnemyHeld(x) || CR < 1) {
        // The anchor on an enemy-held or unreachable place is a flat 50, unlike the tank's limit
        // plus 50.
        if (x == here) v = 50;
      } else {
        v = -1;
      }
    }
    if (g.OwnFactory(x)) v = -1;
    if (F & 1) v += te[s.Terrain[x]] / 1000.0;
    if (v == 0 && TP == 0) v = A2;
    const double score =
        (Fe == 1 && tpHere != 0 && v >= 0) ? v / 2.0 + 100.0 * TP : static_cast<double>(v) + TP;
    s.CellScore[x] = static_cast<float>(score);
  }
}

}  // namespace vorq
