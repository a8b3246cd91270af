/*
 * Two reach searches over a w by h hex grid with one cost per cell, both driven by a
 * first-in-first-out ring of (cell, value) pairs and the same neighbour walk. FifoToGoArea carries
 * a remaining budget outward from the start and keeps the highest budget seen per cell.
 * FifoToComeArea carries the cost spent so far and keeps the lowest per cell, then turns it into a
 * score. Both write 2147483647 into the caller's cost array for blocked cells. Both keep their
 * list in statics reused on every call.
 */
#pragma once

// The reach search as first written: a label-correcting search with a first-in-first-out
// list of pending (cell, value) pairs and static working storage. Kept here only as the
// yardstick the library is measured against.

#include <cstdint>
#include <vector>

namespace vorq::bench {

// The pending list: a ring of 3 * N pairs that grows (keeping its order) rather than lose a
// pair.
class FifoList {
 public:
  // The ring only grows, to at least 3 * cells. Emptying it just zeroes the head and count; old
  // pairs stay in memory but are never read.
  void Reset(int32_t cells) {
    if (m_ring.size() < static_cast<size_t>(3 * cells)) m_ring.resize(3 * cells);
    m_head = m_count = 0;
  }
  bool Empty() const { return m_count == 0; }
  void Put(int32_t cell, int64_t value) {
    // A full ring is doubled before the write, so no pair is dropped. The slot index wraps modulo
    // the ring size.
    if (m_count == m_ring.size()) Grow();
    m_ring[(m_head + m_count) % m_ring.size()] = {cell, value};
    ++m_count;
  }
  // The caller must check Empty first.
  void Take(int32_t* cell, int64_t* value) {
    *cell = m_ring[m_head].cell;
    *value = m_ring[m_head].value;
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
  }

 private:
  struct Pair {
    int32_t cell;
    int64_t value;
  };
  // Copies the live pairs in queue order to the front of a ring twice the size, so the head
  // becomes 0 and the next free slot is m_count.
  void Grow() {
    std::vector<Pair> bigger(2 * m_ring.size());
    for (size_t k = 0; k < m_count; ++k) bigger[k] = m_ring[(m_head + k) % m_ring.size()];
    m_ring.swap(bigger);
    m_head = 0;
  }
  std::vector<Pair> m_ring;
  size_t m_head = 0;
  size_t m_count = 0;
};

// Neighbours in the order down, lower left, upper left, up, upper right, lower right.
inline int FifoNeighbours(int32_t g, int32_t w, int32_t h, int32_t* out) {
  const int32_t c = g % w;
  const int32_t r = g / w;
  // Parity comes from the cell index, which equals column parity when w is even. Odd cells reach
  // sideways into their own row and the next one; even cells reach into the previous row and their
  // own. Example with w = 20 and g = 21 (row 1, column 1, odd): the walk writes 1, 22, 42, 41, 40,
  // 20, for k = 6.
  const bool odd = g % 2 != 0;
  int k = 0;
  if (r > 0) out[k++] = g - w;
  if (c < w - 1 && (odd || r > 0)) out[k++] = odd ? g + 1 : g - w + 1;
  if (c < w - 1 && (!odd || r < h - 1)) out[k++] = odd ? g + w + 1 : g + 1;
  if (r < h - 1) out[k++] = g + w;
  if (c > 0 && (!odd || r < h - 1)) out[k++] = odd ? g + w - 1 : g - 1;
  if (c > 0 && (odd || r > 0)) out[k++] = odd ? g - 1 : g - w - 1;
  return k;
}

// A cell's budget is the budget of the cell it came from minus the cost of entering it. Duplicates
// in the list are allowed; stale ones are dropped when taken. Example with maxCost 25: the start
// gets 26, and a neighbour costing 2 gets 24.
inline void FifoToGoArea(int32_t* cost, int32_t* result, const int32_t* block,
                         const int32_t* exclude, int32_t w, int32_t h, int32_t start,
                         int32_t maxCost) {
  static FifoList list;
  const int32_t n = w * h;
  for (int32_t i = 0; i < n; ++i) {
    result[i] = 0;
    if (block[i] > 0) cost[i] = 2147483647;
  }
  list.Reset(n);
  // The start is charged nothing, so it always scores at least 1. The int64 keeps maxCost + 1 from
  // overflowing.
  list.Put(start, int64_t{maxCost} + 1);
  int32_t nb[6];
  while (!list.Empty()) {
    int32_t g;
    int64_t v;
    list.Take(&g, &v);
    // Result starts at 0, so only budgets that improve a cell are stored and spread.
    if (v <= result[g]) continue;
    result[g] = static_cast<int32_t>(v);
    if (v <= 0) continue;
    const int m = FifoNeighbours(g, w, h, nb);
    for (int k = 0; k < m; ++k) {
      // Computed in int64, so subtracting a blocked cell's 2147483647 cannot overflow; the result
      // is negative and is never queued.
      const int64_t left = v - cost[nb[k]];
      if (left > result[nb[k]]) list.Put(nb[k], left);
    }
  }
  // Excluded cells are cleared only after the search, so budget still passes through them.
  for (int32_t i = 0; i < n; ++i) {
    if (exclude[i] != 0) result[i] = 0;
  }
}

// Unlike FifoToGoArea, a cell's own cost is charged when leaving it, not when entering it.
inline void FifoToComeArea(int32_t* cost, int32_t* result, const int32_t* block,
                           const int32_t* exclude, int32_t w, int32_t h, int32_t start,
                           int32_t maxCost) {
  static FifoList list;
  static std::vector<int64_t> dist;
  const int32_t n = w * h;
  dist.assign(n, 2147483647);
  for (int32_t i = 0; i < n; ++i) {
    if (block[i] > 0) cost[i] = 2147483647;
  }
  list.Reset(n);
  list.Put(start, 0);
  int32_t nb[6];
  while (!list.Empty()) {
    int32_t g;
    int64_t d;
    list.Take(&g, &d);
    if (d >= dist[g]) continue;
    dist[g] = d;
    const int64_t e = d + cost[g];
    // Blocked cells, and cells whose exit cost exceeds maxCost, still get a distance but do not
    // spread further.
    if (block[g] > 0 || e > maxCost) continue;
    const int m = FifoNeighbours(g, w, h, nb);
    for (int k = 0; k < m; ++k) {
      if (e < dist[nb[k]]) list.Put(nb[k], e);
    }
  }
  // The score is maxCost - dist + 1. Example with maxCost 25: the start scores 26, and a neighbour
  // of a start costing 1 has dist 1 and scores 25. Unreached and excluded cells score 0.
  for (int32_t i = 0; i < n; ++i) {
    result[i] = (dist[i] < 2147483647 && exclude[i] == 0)
                    ? static_cast<int32_t>(int64_t{maxCost} - dist[i] + 1)
                    : 0;
  }
}

}  // namespace vorq::bench
