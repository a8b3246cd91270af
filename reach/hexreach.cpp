#include "reach/hexreach.h"

#include <stdint.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// Both searches are Dijkstra's: every cell is settled once, at its cheapest cost, so the
// answer is exact whatever the costs (zero included) and no pending step is ever lost. Move
// costs are small whole numbers, so the pending cells are kept in buckets by cost (Dial's
// queue, a ring as long as the dearest usable step); boards with dearer steps fall back to a
// binary heap. Costs above the limit can never be paid and do not count.

namespace {

constexpr int32_t kBlockedCost = 2147483647;
constexpr int32_t kMaxBucketStep = 255;  // dearer usable steps go to the heap

enum : uint8_t { kUnseen = 0, kQueued = 1, kSettled = 2 };

// Working storage, one set per thread, reused from call to call (never read before it is set
// up again, so nothing carries over).
struct Work {
  std::vector<int32_t> dist;
  std::vector<uint8_t> state;
  std::vector<int32_t> next;
  std::vector<int32_t> prev;
  std::vector<int32_t> heads;
  std::vector<std::pair<int32_t, int32_t>> heap;
};

thread_local Work t_work;

// A cost below 0 is not allowed; it counts as 0 rather than send the search astray.
inline int32_t StepCost(int32_t c) {
  return c < 0 ? 0 : c;
}

// The neighbours of g, in the order down, lower left, upper left, up, upper right, lower
// right. Odd columns stand half a tile higher.
inline int Neighbours(int32_t g, int32_t w, int32_t h, int32_t* out) {
  const int32_t c = g % w;
  const int32_t r = g / w;
  const bool odd = (c & 1) != 0;
  const bool down = r > 0;
  const bool up = r < h - 1;
  int k = 0;
  if (down) out[k++] = g - w;
  if (c < w - 1) {
    if (odd) {
      out[k++] = g + 1;
      if (up) out[k++] = g + w + 1;
    } else {
      if (down) out[k++] = g - w + 1;
      out[k++] = g + 1;
    }
  }
  if (up) out[k++] = g + w;
  if (c > 0) {
    if (odd) {
      if (up) out[k++] = g + w - 1;
      out[k++] = g - 1;
    } else {
      out[k++] = g - 1;
      if (down) out[k++] = g - w - 1;
    }
  }
  return k;
}

// Dial's queue: one doubly linked list of cells per cost, in a ring of buckets at least one
// longer than the dearest step, so the pending costs (all within one step of the cheapest)
// never share a bucket with another cost.
class BucketQueue {
 public:
  BucketQueue(Work& work, int32_t dearestStep) : m_w(work) {
    int32_t size = 1;
    while (size <= dearestStep) size <<= 1;
    m_mask = size - 1;
    if (static_cast<int32_t>(m_w.heads.size()) < size) m_w.heads.resize(size);
    std::fill_n(m_w.heads.begin(), size, -1);
  }
  void Push(int32_t cell, int32_t d) {
    Link(cell, d);
    ++m_pending;
  }
  void Lower(int32_t cell, int32_t oldD, int32_t newD) {
    const int32_t p = m_w.prev[cell];
    const int32_t n = m_w.next[cell];
    if (p >= 0) {
      m_w.next[p] = n;
    } else {
      m_w.heads[oldD & m_mask] = n;
    }
    if (n >= 0) m_w.prev[n] = p;
    Link(cell, newD);
  }
  int32_t Pop() {
    if (m_pending == 0) return -1;
    while (m_w.heads[m_cursor & m_mask] < 0) ++m_cursor;
    int32_t& head = m_w.heads[m_cursor & m_mask];
    const int32_t cell = head;
    head = m_w.next[cell];
    if (head >= 0) m_w.prev[head] = -1;
    --m_pending;
    return cell;
  }

 private:
  void Link(int32_t cell, int32_t d) {
    int32_t& head = m_w.heads[d & m_mask];
    m_w.prev[cell] = -1;
    m_w.next[cell] = head;
    if (head >= 0) m_w.prev[head] = cell;
    head = cell;
  }

  Work& m_w;
  int32_t m_mask = 0;
  int64_t m_cursor = 0;
  int32_t m_pending = 0;
};

// Binary heap of (cost, cell); a cell lowered again leaves its old entry behind, which is
// skipped when it comes up.
class HeapQueue {
 public:
  explicit HeapQueue(Work& work) : m_w(work) { m_w.heap.clear(); }
  void Push(int32_t cell, int32_t d) {
    m_w.heap.emplace_back(d, cell);
    std::push_heap(m_w.heap.begin(), m_w.heap.end(), std::greater<>());
  }
  void Lower(int32_t cell, int32_t, int32_t newD) { Push(cell, newD); }
  int32_t Pop() {
    while (!m_w.heap.empty()) {
      std::pop_heap(m_w.heap.begin(), m_w.heap.end(), std::greater<>());
      const auto [d, cell] = m_w.heap.back();
      m_w.heap.pop_back();
      if (m_w.state[cell] == kQueued && m_w.dist[cell] == d) return cell;
    }
    return -1;
  }

 private:
  Work& m_w;
};

struct Board {
  const int32_t* cost;
  const int32_t* block;
  int32_t w;
  int32_t h;
  int32_t start;
  int32_t maxCost;
};

// Cheapest costs from (toGo) or to (!toGo) Start into work.dist for every cell whose state
// ends up settled; only costs up to maxCost are followed.
template <bool toGo, class Queue>
void Search(const Board& b, Work& work, Queue& queue) {
  int32_t* dist = work.dist.data();
  uint8_t* state = work.state.data();
  const int64_t limit = b.maxCost;
  auto relax = [&](int32_t n, int64_t d) {
    if (d > limit) return;
    if (state[n] == kUnseen) {
      state[n] = kQueued;
      dist[n] = static_cast<int32_t>(d);
      queue.Push(n, dist[n]);
    } else if (state[n] == kQueued && d < dist[n]) {
      queue.Lower(n, dist[n], static_cast<int32_t>(d));
      dist[n] = static_cast<int32_t>(d);
    }
  };

  state[b.start] = kQueued;
  dist[b.start] = 0;
  queue.Push(b.start, 0);
  int32_t nb[6];
  for (int32_t g = queue.Pop(); g >= 0; g = queue.Pop()) {
    state[g] = kSettled;
    const int64_t dg = dist[g];
    if constexpr (toGo) {
      // Each step pays the cost of the cell it enters; blocked cells are never entered.
      const int m = Neighbours(g, b.w, b.h, nb);
      for (int k = 0; k < m; ++k) {
        const int32_t n = nb[k];
        if (state[n] == kSettled || b.block[n] > 0) continue;
        relax(n, dg + StepCost(b.cost[n]));
      }
    } else {
      // Searching backwards from Start: a neighbour reaches Start through g by paying g's
      // cost on top of g's own cost to Start. Nothing passes through a blocked cell.
      if (b.block[g] > 0) continue;
      const int64_t e = dg + StepCost(b.cost[g]);
      if (e > limit) continue;
      const int m = Neighbours(g, b.w, b.h, nb);
      for (int k = 0; k < m; ++k) {
        if (state[nb[k]] != kSettled) relax(nb[k], e);
      }
    }
  }
}

template <bool toGo>
void Reach(int32_t* cost, int32_t* result, const int32_t* block, const int32_t* exclude, int32_t w,
           int32_t h, int32_t start, int32_t maxCost) {
  if (w <= 0 || h <= 0) return;
  const int64_t cells64 = static_cast<int64_t>(w) * h;
  if (cells64 > 2147483647) return;
  const int32_t cells = static_cast<int32_t>(cells64);

  // A blocked cell costs more than any limit; the caller sees its Cost changed.
  int32_t dearest = 0;
  for (int32_t i = 0; i < cells; ++i) {
    if (block[i] > 0) {
      cost[i] = kBlockedCost;
    } else {
      const int32_t c = StepCost(cost[i]);
      if (c <= maxCost && c > dearest) dearest = c;
    }
  }

  // Nothing is in reach with a negative limit, and no start outside the board reaches
  // anything.
  if (maxCost < 0 || start < 0 || start >= cells) {
    std::fill_n(result, cells, 0);
    return;
  }

  Work& work = t_work;
  if (static_cast<int32_t>(work.dist.size()) < cells) {
    work.dist.resize(cells);
    work.state.resize(cells);
    work.next.resize(cells);
    work.prev.resize(cells);
  }
  std::fill_n(work.state.begin(), cells, kUnseen);

  const Board b{cost, block, w, h, start, maxCost};
  if (dearest <= kMaxBucketStep) {
    BucketQueue queue(work, dearest);
    Search<toGo>(b, work, queue);
  } else {
    HeapQueue queue(work);
    Search<toGo>(b, work, queue);
  }

  // Points left plus 1; with the whole 32-bit range as the limit a free path would leave one
  // more than a 32-bit number holds, so it stays at the largest.
  const int32_t* dist = work.dist.data();
  const uint8_t* state = work.state.data();
  for (int32_t i = 0; i < cells; ++i) {
    int32_t r = 0;
    if (state[i] == kSettled && exclude[i] == 0) {
      const int64_t v = static_cast<int64_t>(maxCost) + 1 - dist[i];
      r = v > 2147483647 ? 2147483647 : static_cast<int32_t>(v);
    }
    result[i] = r;
  }
}

}  // namespace

extern "C" {

HEXREACH_API void HEXREACH_CALL ToGoArea(int32_t* Cost, int32_t* Result, const int32_t* Block,
                                         const int32_t* Exclude, int32_t W, int32_t H,
                                         int32_t Start, int32_t MaxCost) {
  Reach<true>(Cost, Result, Block, Exclude, W, H, Start, MaxCost);
}

HEXREACH_API void HEXREACH_CALL ToComeArea(int32_t* Cost, int32_t* Result, const int32_t* Block,
                                           const int32_t* Exclude, int32_t W, int32_t H,
                                           int32_t Start, int32_t MaxCost) {
  Reach<false>(Cost, Result, Block, Exclude, W, H, Start, MaxCost);
}

}  // extern "C"
