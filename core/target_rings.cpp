/*
 * Memoizes the attack walk per cell and distance in one flat table: Ring fills a slot the first
 * time it is asked for, and Rings ORs the slots of a clamped range.
 */
#include "core/target_rings.h"

#include <algorithm>

namespace vorq {

RingTable::RingTable()
    : m_rings(static_cast<size_t>(kCells * (kMaxDistance + 1))),
      m_known(static_cast<size_t>(kCells * (kMaxDistance + 1)), false) {}

const CellSet& RingTable::Ring(int cell, int d) {
  const auto k = static_cast<size_t>(cell * (kMaxDistance + 1) + d);
  if (!m_known[k]) {
    CellSet ring;
    WalkRings(cell, d, d, [&](int c, int) { ring.set(static_cast<size_t>(c)); });
    m_rings[k] = ring;
    m_known[k] = true;
  }
  return m_rings[k];
}

CellSet RingTable::Rings(int cell, int minRange, int maxRange) {
  CellSet all;
  // A cell off the board gives the empty set instead of indexing outside the table.
  if (cell < 0 || cell >= kCells) return all;
  const int from = std::max(0, minRange), to = std::min(kMaxDistance, maxRange);
  for (int d = from; d <= to; ++d) all |= Ring(cell, d);
  return all;
}

}  // namespace vorq
