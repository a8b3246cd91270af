#pragma once

// The battle forecast: what an attack may cost both units, worked out by the combat rules
// over all 64 equally likely draws of each strike, without drawing from the game's
// generator. It shows the person what the rules already know; it changes nothing.

#include <array>

#include "core/game_state.h"

namespace vorq {

// The strength points one unit may lose in the battle.
struct LossForecast {
  int Lowest = 0;
  int MostLikely = 0;  // the smallest of equally likely losses
  int Highest = 0;
  // Chance of losing exactly n points, n = 0..10.
  std::array<double, 11> Chance{};
};

struct BattleForecast {
  LossForecast Attacker;
  LossForecast Defender;
  bool StrikesBack = false;  // the defender answers the attack
};

// The attack of unit attackerIndex of attackerSide, standing on attackerCell (where its
// picture waits, not yet its own cell), against unit defenderIndex of the other side at
// the given hex distance.
BattleForecast ForecastBattle(const GameState& s, int attackerSide, int attackerIndex,
                              int attackerCell, int defenderIndex, int distance);

}  // namespace vorq
