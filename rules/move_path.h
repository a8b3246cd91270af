#pragma once

// The way a unit takes through its move area, cell by cell: what the board shows when a
// computer player's unit glides to its new cell. The path only follows the area the move
// rules filled, so it goes round mountains, sea and enemy units exactly as the move could.

#include <array>
#include <cstdint>
#include <vector>

#include "core/game_state.h"

namespace vorq {

// The cells from `from` to `to` (both included, in that order) through a move area filled from
// `from` for a unit of `type` (area holds the points left + 1 on every cell reached, 0 elsewhere,
// as the move-area fill leaves it). Each step goes to a neighbour the fill reached the cell from
// with the most points left, so the path is one the move could really take and no longer than
// it must be. Empty when `to` is not in the area (or the area is not one filled from `from`);
// {from} when both are the same cell.
std::vector<int> MovePath(const GameState& s, const std::array<int32_t, kCells>& area, int from,
                          int to, int type);

}  // namespace vorq
