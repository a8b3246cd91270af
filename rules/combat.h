#pragma once

// Combat: whether the defender strikes back, the losses of both units from the unit table,
// their strength, experience, the cover of the struck unit's terrain and three random draws
// per striking unit, the battle screen's stages and falling figures, and the loss statistics.

#include <array>

#include "core/game.h"

namespace vorq {

// The defender strikes back only when the distance (its Acted) lies in its own range.
bool CanStrikeBack(const GameState& s, int defenderSide, int defenderIndex);

// What RunBattle computed, kept for tests and for the screen.
struct BattleOutcome {
  bool Abandoned = false;
  std::array<bool, 2> Strikes{};  // per side
  std::array<int, 2> Damage{};    // points side i takes off its opponent
  std::array<std::array<int, 10>, 2> FigureOrder{};
  std::array<int, 2> StrengthBefore{};
};

// Prepares a battle between BLUE unit blueIndex and RED unit redIndex: fills the battle
// screen when the window and the battle display are on (BattleOpen).
void SetUpBattle(Game& game, int blueIndex, int redIndex);

// Resolves the battle prepared by SetUpBattle: stages, draws, falling figures, losses and
// BattleStats. Returns what happened.
BattleOutcome RunBattle(Game& game);

}  // namespace vorq
