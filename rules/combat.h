#pragma once

// Combat: whether the defender strikes back, the losses of both units from the unit table,
// their strength, experience, the cover of the struck unit's terrain and three random draws
// per striking unit, the battle screen's stages and falling figures, and the loss statistics.

#include <array>

#include "core/game.h"
#include "core/random.h"

namespace vorq {

// The defender strikes back only when the distance (its Acted) lies in its own range.
bool CanStrikeBack(const GameState& s, int defenderSide, int defenderIndex);
// The same test for a unit of a type struck from a distance.
bool StrikesBackAt(const UnitTypeRec& defenderType, int distance);

// What a striking unit brings to its strike: its attack against the other type, its
// experience and strength, and the cover the struck unit has on its own cell.
struct Strike {
  int Attack = 0;
  int Experience = 0;
  int Strength = 0;
  int Cover = 0;
};

// The strike of unit own against unit other, which stands on otherCell (a unit that waits
// to attack has not taken its new cell yet).
Strike StrikeOf(const GameState& s, const UnitRec& own, const UnitRec& other, int otherCell);

// Three draws of 0 to 3 each make the random factor of a strike 14 - k1 - k2 - k3.
inline constexpr int kLowestFactor = 5;
inline constexpr int kHighestFactor = 14;
// In how many of the 64 equally likely draws the factor is f.
int FactorWays(int factor);

// The strength points a strike with random factor factor takes off the struck unit.
int StrikeDamage(const Strike& k, int factor);

// The random part of a battle and what it costs both units, worked out without showing or
// changing anything.
struct BattleDraws {
  std::array<int, 2> Damage{};                       // points side i takes off its opponent
  std::array<std::array<int, 10>, 2> FigureOrder{};  // which figure falls k-th from the top
  std::array<int, 2> StrengthAfter{};                // a unit loses at most what it had
};

// Draws the battle between the units of s.BattlePair: first both strikes (three draws per
// striking side, BLUE first) from the strengths before the battle, so a defender destroyed
// by the attack still answers with its full strength; then which figures fall (42 draws per
// side, BLUE first). strikes tells which sides strike. Touches nothing but rng, so it
// serves a copy of the game as well as the battle screen.
BattleDraws DrawBattle(const GameState& s, const std::array<bool, 2>& strikes, Random& rng);

// The units of s.BattlePair take the strengths drawn; BattleStats count the points lost.
void ApplyLosses(GameState& s, const BattleDraws& draws);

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
