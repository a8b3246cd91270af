#pragma once

// Fingerprints a replay checks itself by: the whole game at a turn end, and the unit table
// the game was played with.

#include <array>
#include <cstdint>

#include "core/game_state.h"

namespace vorq::replay {

// A hash (FNV-1a, 64 bits) of the position and the random generator's state: side and turn,
// every unit of both sides, money, the places, terrain and occupants, the selection, the
// battle counts and the end flag. What follows from the rest is left out (the places' cell
// lists; the pending cell while nothing is selected), and so are General ドラベル's marks on
// the units, which only he reads: a replay, which never runs him, could not repeat them.
// Recorded replays hold these hashes, so what goes in stays as it is.
uint64_t StateHash(const Position& s, uint64_t rngState);

// A hash of the unit table: names, move powers and costs, attacks, terrain effects, prices
// and ranges.
uint64_t UnitTableSum(const std::array<UnitTypeRec, kUnitTypeCount>& types);

// kBlue or kRed once a side holds no city, else -1.
int WinnerOf(const GameState& s);

}  // namespace vorq::replay
