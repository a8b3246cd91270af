#include "core/reach_from.h"

#include <array>
#include <cstdint>

#include "core/reach_library.h"

namespace vorq {

void ReachFrom(Game& game, int cell, int type, int maxCost) {
  // The no-cell value (or any cell off the board) reaches nothing and changes nothing.
  if (cell < 0 || cell >= kCells) return;
  GameState& s = game.S;
  const auto& moveCost = s.UnitTypes[type].MoveCost;
  std::array<int32_t, kCells> cost;
  std::array<int32_t, kCells> result;
  const std::array<int32_t, kCells> none{};
  for (int i = 0; i < kCells; ++i) cost[i] = moveCost[s.Terrain[i]];
  ReachOf(game).ToComeArea(cost.data(), result.data(), none.data(), none.data(), kColumns, kRows,
                           cell, maxCost);
  for (int i = 0; i < kCells; ++i) {
    const float r = static_cast<float>(result[i]);
    if (r > s.CellWork[i]) s.CellWork[i] = r;
  }
}

}  // namespace vorq
