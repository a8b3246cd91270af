#pragma once

// What the unit data panel (性能) shows of one unit: the unit table's numbers for its type as
// texts, its figures, experience and side. Worked out without a window, like the results
// report, so the panel only puts it on screen.

#include <array>
#include <optional>
#include <string>

#include "core/game_state.h"

namespace vorq {

// The terrain codes of the panel's eight columns of move costs and cover.
inline constexpr std::array<int, 8> kUnitDataTerrains{0, 1, 2, 3, 4, 5, 8, 11};

struct UnitDataContent {
  int Type = 0;
  int Side = 0;     // whose figures: BLUE or RED
  int Figures = 0;  // 0 to 10 figures, the first one big
  std::string Name;
  std::string Experience;
  std::string MovePower;
  // Per terrain column: the move cost and the cover, both "X" where the unit cannot go.
  std::array<std::string, 8> MoveCost{};
  std::array<std::string, 8> Cover{};
  // The side whose pictures head the columns of types: the one not to move.
  int OpponentSide = 0;
  // Per unit type: the unit's attack on it and its attack on the unit.
  std::array<std::string, kUnitTypeCount> AttackOn{};
  std::array<std::string, kUnitTypeCount> AttackedBy{};
  std::string MinRange;
  std::string MaxRange;
  bool RangeSpan = false;  // "2 - 4" rather than one number
};

// The panel's content for a unit of type with strength figures, of side, with experience,
// while currentSide is to move; nothing for a type the table does not have.
std::optional<UnitDataContent> BuildUnitData(const std::array<UnitTypeRec, kUnitTypeCount>& types,
                                             int type, int strength, int side, int experience,
                                             int currentSide);

}  // namespace vorq
