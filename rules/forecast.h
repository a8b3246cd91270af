#pragma once

// The battle forecast: what an attack may cost both units, worked out by the combat rules
// over all 64 equally likely draws of each strike, without drawing from the game's
// generator. It shows the person what the rules already know; it changes nothing.

#include <array>

#include "core/game_state.h"
#include "core/target_rings.h"

namespace vorq {

// The strength points one unit may lose in the battle.
struct LossForecast {
  int Lowest = 0;
  int MostLikely = 0;  // the smallest of equally likely losses
  int Highest = 0;
  // Chance of losing exactly n points, n = 0..10.
  std::array<double, 11> Chance{};
  bool operator==(const LossForecast&) const = default;
};

struct BattleForecast {
  LossForecast Attacker;
  LossForecast Defender;
  bool StrikesBack = false;  // the defender answers the attack
  bool operator==(const BattleForecast&) const = default;
};

// The attack of unit attackerIndex of attackerSide, standing on attackerCell (where its
// picture waits, not yet its own cell), against unit defenderIndex of the other side at
// the given hex distance.
BattleForecast ForecastBattle(const GameState& s, int attackerSide, int attackerIndex,
                              int attackerCell, int defenderIndex, int distance);

// What the side panel tells while the mouse or the keyboard cursor rests on an enemy unit
// during a person's turn.
struct HoverForecast {
  enum class Kind {
    None,        // nothing to tell: no unit of the side to move selected, or not an enemy
    Attack,      // the selected unit can attack it from where its picture stands
    OutOfReach,  // it cannot, from there
  };
  Kind What = Kind::None;
  BattleForecast Battle;           // for Attack
  bool BeforeMoving = false;       // the unit is selected and has not chosen its cell yet
  bool ReachableByMoving = false;  // for OutOfReach before moving: another cell of the move
                                   // area reaches it
};

// While a unit waits to attack, a target (its Acted holds the distance) gets the forecast
// of the attack; while a unit is selected, an enemy gets the forecast of an attack from the
// cell under the unit's picture if the attack rings reach it from there.
HoverForecast ForecastOnHover(const GameState& s, int hoveredId, RingTable& rings);

}  // namespace vorq
