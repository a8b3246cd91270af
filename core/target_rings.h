#pragma once

// The attack rings around a cell: for each distance d from minRange to maxRange, the cells
// reached by k steps one way and d - k steps the next way round, in both turning senses.
// A path that leaves the board misses its cell, so a ring cell near the edge is missed when
// both of its paths leave the board: such a cell cannot be attacked from here.

#include <bitset>
#include <vector>

#include "core/game_state.h"

namespace vorq {

// Calls test(c, d) for every cell c the walk reaches, in the order of the walk; a cell may
// be reached more than once.
template <class Test>
void WalkRings(int cell, int minRange, int maxRange, Test&& test) {
  auto walk = [&](int d, int dirA, int k, int dirB) {
    int c = cell;
    for (int n = 0; n < k && c != -1; ++n) c = HexStep(c, dirA);
    for (int n = 0; n < d - k && c != -1; ++n) c = HexStep(c, dirB);
    if (c != -1) test(c, d);
  };
  for (int d = minRange; d <= maxRange; ++d) {
    for (int j = 0; j <= 5; ++j)
      for (int k = d; k >= 0; --k) walk(d, j, k, (j + 1) % 6);
    for (int j = 5; j >= 0; --j)
      for (int k = d; k >= 0; --k) walk(d, j, k, (j + 5) % 6);
  }
}

using CellSet = std::bitset<kCells>;

// The cells of the attack walk at each distance from each cell, worked out on first use and
// kept. One table per user; not for several threads at once.
class RingTable {
 public:
  static constexpr int kMaxDistance = 40;  // beyond any two cells of the board
  RingTable();
  // The cells the attack walk reaches from cell at distance minRange to maxRange (ranges are
  // clamped to 0..kMaxDistance).
  CellSet Rings(int cell, int minRange, int maxRange);

 private:
  const CellSet& Ring(int cell, int d);
  std::vector<CellSet> m_rings;
  std::vector<bool> m_known;
};

}  // namespace vorq
