#pragma once

#include "core/game.h"

namespace vorq {

// Reach values from the hexreach library into CellWork: for every cell, how many of maxCost
// move points a unit of type starting there would have left on reaching cell, plus 1 (0 out
// of reach). Takes the element-wise maximum with what CellWork holds; units never block.
void ReachFrom(Game& game, int cell, int type, int maxCost);

}  // namespace vorq
