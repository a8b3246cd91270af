#pragma once

// Fingerprints a replay checks itself by: the whole game at a turn end, and the unit table
// the game was played with.

#include <array>
#include <cstdint>

#include "core/game_state.h"

namespace vorq::replay {

// A hash (FNV-1a, 64 bits) of everything the rules read and write: side and turn, every
// unit of both sides, money, the places, terrain and occupants, the selection, the battle
// counts, the end flag and the random generator's state. The computer players' own marks
// and work arrays, and the window's switches, are left out: they never change a battle.
uint64_t StateHash(const GameState& s, uint64_t rngState);

// A hash of the unit table: names, move powers and costs, attacks, terrain effects, prices
// and ranges.
uint64_t UnitTableSum(const std::array<UnitTypeRec, kUnitTypeCount>& types);

// kBlue or kRed once a side holds no city, else -1.
int WinnerOf(const GameState& s);

}  // namespace vorq::replay
